/*
 * Starts and stops the companion app server, and converts its settings and the HUD flags between
 * the core's types and Unreal's. Starting reads the stored settings first, because they decide
 * whether the NDI sender has to run before the server. Stopping goes in the same order, sender
 * first and then server.
 */
#include "Converters/CoreTextConverters.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/MainApi.h"

#include <algorithm>

using namespace Tessaly::API;

namespace
{
	Tessaly::CompanionAppSettings ReadCoreCompanionAppSettings()
	{
		Tessaly::CompanionAppSettings Settings;
		// The defaults go in before the call, so a field the library does not write still has a
		// value.
		Settings.Port = 8888;
		Settings.ServerName = String("Vantor Server");
		Settings.Mode = 0;
		Settings.StreamMode = 0;
		MAIN_GetCompanionAppSettings(&Settings);
		return Settings;
	}
}

bool UVantorFunctions::StartCompanionAppServer()
{
	const FCompanionAppSettings Settings = GetCompanionAppSettings();
	// Only the NDI stream needs the viewport sender; a WebRTC stream has its own.
	if (Settings.Mode == EUCompanionAppMode::ViewportAndControl && Settings.StreamMode == EUStreamMode::NDI
		&& !FVantorRuntimeBehaviour::GetInstance()->NDIService.Start())
	{
		// A failed sender ends the start here, so the server is not asked to run without its
		// viewport stream.
		return false;
	}
	return MAIN_StartupCompanionApp();
}

void UVantorFunctions::ShutdownCompanionAppServer()
{
	// Whatever the mode is now: it may have changed since the server started. Safe when stopped.
	FVantorRuntimeBehaviour::GetInstance()->NDIService.Shutdown();
	MAIN_ShutdownCompanionApp();
}

EUCompanionAppConnectionState UVantorFunctions::GetCompanionAppConnectionState()
{
	switch (MAIN_GetCompanionAppConnectionState())
	{
	case 2: return EUCompanionAppConnectionState::Connected;
	case 1: return EUCompanionAppConnectionState::Running;
	// Any state other than 1 or 2 reads as stopped.
	default: return EUCompanionAppConnectionState::Stopped;
	}
}

FCompanionAppSettings UVantorFunctions::GetCompanionAppSettings()
{
	const Tessaly::CompanionAppSettings Core = ReadCoreCompanionAppSettings();
	FCompanionAppSettings Settings;
	Settings.Port = Core.Port;
	Settings.ServerName = CoreStringToFString(Core.ServerName);
	// The cast goes by number, so the values of EUStreamMode must match the core's stream modes.
	Settings.StreamMode = static_cast<EUStreamMode>(static_cast<uint8>(Core.StreamMode));
	// Every nonzero mode reads as control only: a stored 2 would come back as ControlOnly and be
	// written as 1.
	Settings.Mode = Core.Mode != 0 ? EUCompanionAppMode::ControlOnly : EUCompanionAppMode::ViewportAndControl;
	return Settings;
}

bool UVantorFunctions::SetCompanionAppSettings(const FCompanionAppSettings& Settings)
{
	// Starting from the stored settings keeps any core field that the Unreal struct does not
	// carry.
	Tessaly::CompanionAppSettings Core = ReadCoreCompanionAppSettings();
	// The clamp must come before the narrowing: 70000 becomes 65535, where a bare cast would wrap
	// it to 4464, and -1 becomes 0.
	Core.Port = static_cast<uint16>(std::clamp<int32>(Settings.Port, 0, 65535));
	Core.ServerName = FStringToCoreString(Settings.ServerName);
	Core.Mode = Settings.Mode != EUCompanionAppMode::ViewportAndControl ? 1 : 0;
	Core.StreamMode = static_cast<int32>(Settings.StreamMode);
	return MAIN_SetCompanionAppSettings(&Core);
}

FVantorHUDSettings UVantorFunctions::GetHUDSettings()
{
	Tessaly::HUDSettings Core{};
	MAIN_GetHUDSettings(&Core);
	FVantorHUDSettings Settings;
	Settings.bUseTimecode = Core.UseTimecode != 0;
	Settings.bOverrideVantorViewport = Core.OverrideVantorViewport != 0;
	Settings.bSyncWithTakeRecorder = Core.SyncWithTakeRecorder != 0;
	return Settings;
}

// Replaces the three flags together, so a caller that changes one should start from
// GetHUDSettings.
void UVantorFunctions::SetHUDSettings(FVantorHUDSettings Settings)
{
	Tessaly::HUDSettings Core;
	Core.UseTimecode = Settings.bUseTimecode ? 1 : 0;
	Core.OverrideVantorViewport = Settings.bOverrideVantorViewport ? 1 : 0;
	Core.SyncWithTakeRecorder = Settings.bSyncWithTakeRecorder ? 1 : 0;
	MAIN_SetHUDSettings(&Core);
}
