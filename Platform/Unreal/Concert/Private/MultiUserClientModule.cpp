/*
 * Keeps one multi-user client from module startup to shutdown and hands it out by shared pointer.
 * That client pairs the session client, made once at construction, with the Sequencer options,
 * which start switched off.
 */
#include "IMultiUserClientModule.h"

namespace
{
	class FConcertClientSequencerManager final : public IConcertClientSequencerManager
	{
	public:
		bool IsSequencerPlaybackSyncEnabled() const override { return bPlaybackSync; }
		void SetSequencerPlaybackSync(bool bEnable) override { bPlaybackSync = bEnable; }
		bool IsSequencerRemoteOpenEnabled() const override { return bRemoteOpen; }
		void SetSequencerRemoteOpen(bool bEnable) override { bRemoteOpen = bEnable; }

	private:
		bool bPlaybackSync = false;
		bool bRemoteOpen = false;
	};

	class FConcertSyncClient final : public IConcertSyncClient
	{
	public:
		// Every editor of one user on one machine shows the same client info, as the engine's do.
		FConcertSyncClient() : ConcertClient(UE::StandIn::MakeConcertClient(TEXT("Editor"))) {}
		TSharedRef<IConcertClient> GetConcertClient() const override { return ConcertClient; }
		IConcertClientSequencerManager* GetSequencerManager() const override { return &SequencerManager; }

	private:
		TSharedRef<IConcertClient> ConcertClient;
		// Mutable because the const getter hands out a pointer through which the options are
		// changed; the pointer lasts as long as this object.
		mutable FConcertClientSequencerManager SequencerManager;
	};

	class FMultiUserClientModule final : public IMultiUserClientModule
	{
	public:
		void StartupModule() override { Client = MakeShared<FConcertSyncClient>(); }
		// Drops the module's own reference; a caller still holding the pointer keeps the client
		// alive.
		void ShutdownModule() override { Client.Reset(); }
		TSharedPtr<IConcertSyncClient> GetClient() const override { return Client; }

	private:
		TSharedPtr<IConcertSyncClient> Client;
	};
}

IMPLEMENT_MODULE(FMultiUserClientModule, MultiUserClient)
