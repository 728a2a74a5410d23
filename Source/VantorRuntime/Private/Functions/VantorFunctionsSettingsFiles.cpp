/*
 * Loads, saves and resets the core's configuration for callers on the engine side and exposes the
 * plug-in's settings object; loads and resets end with a broadcast so that listeners can refresh.
 */
#include "Converters/CoreTextConverters.h"
#include "Misc/Paths.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/CfgApi.h"

using namespace Tessaly::API;

namespace
{
	String CoreConfigPath(const FString& Path)
	{
		return FStringToCoreString(FPaths::ConvertRelativePathToFull(Path));
	}

	// Listeners refresh from whatever the core holds now, whether the load worked or not.
	bool BroadcastAfterLoad(bool bLoaded)
	{
		FVantorRuntimeDelegates::OnLoadConfig.Broadcast();
		return bLoaded;
	}
}

bool UVantorFunctions::LoadGlobalConfigFrom(const FString& Path)
{
	// The load is an argument, so it has finished before the helper broadcasts.
	return BroadcastAfterLoad(CFG_LoadConfigFrom(CoreConfigPath(Path)));
}

bool UVantorFunctions::SaveGlobalConfigTo(const FString& Path)
{
	return CFG_SaveConfigTo(CoreConfigPath(Path));
}

bool UVantorFunctions::LoadProjectSettingsFrom(const FString& Path)
{
	return BroadcastAfterLoad(CFG_LoadProjectSettingsFrom(CoreConfigPath(Path)));
}

bool UVantorFunctions::ResetAllSettingsToDefault()
{
	// The result is kept so that the broadcast can follow the reset, even a failed one.
	const bool bReset = CFG_ResetAllSettingsToDefault();
	FVantorRuntimeDelegates::OnResetAllSettingsBP.Broadcast();
	return bReset;
}

UVirtualCameraPluginSettings* UVantorFunctions::Get()
{
	// This is the class default object, shared by all callers, so a write through it shows in the
	// getters below.
	return GetMutableDefault<UVirtualCameraPluginSettings>();
}

bool UVantorFunctions::GetShowFocalPlane()
{
	return Get()->ShowFocalPlane;
}

bool UVantorFunctions::IsUIInReviewMode()
{
	return Get()->bUIInReview;
}
