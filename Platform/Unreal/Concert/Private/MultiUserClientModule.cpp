#include "IMultiUserClientModule.h"

namespace
{
	class FMultiUserClientModule final : public IMultiUserClientModule
	{
	public:
		void StartupModule() override { Client = MakeShared<IConcertSyncClient>(); }
		void ShutdownModule() override { Client.Reset(); }
		TSharedPtr<IConcertSyncClient> GetClient() const override { return Client; }

	private:
		TSharedPtr<IConcertSyncClient> Client;
	};
}

IMPLEMENT_MODULE(FMultiUserClientModule, MultiUserClient)
