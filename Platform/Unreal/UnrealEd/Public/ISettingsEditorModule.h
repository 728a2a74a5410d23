// ISettingsEditorModule: the editor's settings editor ("SettingsEditor"), which tells the user
// when a changed setting takes effect only after a restart.
#pragma once

#include "Modules/ModuleInterface.h"

class ISettingsEditorModule : public IModuleInterface
{
public:
	// Shows the notice that the application must restart; the stand-in records it.
	virtual void OnApplicationRestartRequired() = 0;
};

namespace UE::StandIn
{
	// How often the settings editor was told a restart is required since the last call.
	UNREALED_API int32 TakeApplicationRestartNotices();
}
