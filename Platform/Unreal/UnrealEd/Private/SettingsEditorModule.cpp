#include "ISettingsEditorModule.h"

#include "Modules/ModuleManager.h"

namespace
{
	int32 RestartNotices = 0;

	class FSettingsEditorModule final : public ISettingsEditorModule
	{
	public:
		void OnApplicationRestartRequired() override { ++RestartNotices; }
	};
}

int32 UE::StandIn::TakeApplicationRestartNotices()
{
	return std::exchange(RestartNotices, 0);
}

IMPLEMENT_MODULE(FSettingsEditorModule, SettingsEditor)
