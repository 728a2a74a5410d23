/*
 * Gives the engine side access to the recorded takes: counting, finding, deleting, filtering, and
 * reading or changing their settings. Identifiers are converted by two small helpers, then most
 * calls go to the core's REV and REC functions, while filtering and selection go to the runtime
 * behaviour singleton. The settings getters share one pattern: read into a core struct, convert it
 * into the caller's output, and return whether the read worked. The output is written in either
 * case, so callers must check the result before using it.
 */
#include "VantorFunctions.h"

#include "Converters/CoreTextConverters.h"
#include "Converters/EquipmentConverters.h"
#include "Converters/SceneConverters.h"
#include "Converters/SettingsConverters.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

#include <cmath>

using namespace Tessaly::API;

namespace
{
	// Recording ids are handed to the core as signed numbers, while the snapshot functions pass
	// the identifier on unchanged. Recording calls that take an id should go through this cast.
	int32 TakeCoreId(const FVantorIdentifier& ID)
	{
		return static_cast<int32>(ID.Identifier);
	}

	FVantorIdentifier Identifier(uint32 Id)
	{
		FVantorIdentifier Result;
		Result.Identifier = Id;
		return Result;
	}
}

int32 UVantorFunctions::GetNumRecordings()
{
	return static_cast<int32>(REV_GetNumRecordings());
}

FVantorIdentifier UVantorFunctions::GetRecordingIDFromIndex(int32 Index)
{
	return Identifier(REV_GetRecordingIDFromIndex(Index));
}

FVantorIdentifier UVantorFunctions::GetLastRecordingID()
{
	return Identifier(REC_GetLastRecordingID());
}

bool UVantorFunctions::DeleteRecording(FVantorIdentifier ID)
{
	return REV_DeleteRecording(TakeCoreId(ID));
}

void UVantorFunctions::ReloadRecordings()
{
	REC_ReloadRecordings();
}

bool UVantorFunctions::ShouldFilterRecordings()
{
	return FVantorRuntimeBehaviour::GetInstance()->ReviewTools.ShouldFilterRecordings();
}

void UVantorFunctions::ToggleRecordingsFilter()
{
	FVantorRuntimeBehaviour::GetInstance()->ReviewTools.ToggleRecordingsFilter();
}

bool UVantorFunctions::ShouldRecordingBeVisible(FVantorIdentifier ID)
{
	return FVantorRuntimeBehaviour::GetInstance()->ReviewTools.ShouldRecordingBeVisible(ID);
}

bool UVantorFunctions::CheckForSelectedRecordings(FVantorIdentifier& SelectedRecording)
{
	return FVantorRuntimeBehaviour::GetInstance()->MultiUser.RecordingSelected(SelectedRecording);
}

bool UVantorFunctions::RecordingsHaveBeenModifiedMU()
{
	return FVantorRuntimeBehaviour::GetInstance()->MultiUser.TakeRecordingsModified();
}

bool UVantorFunctions::GetRecordingConfiguration(FVantorIdentifier ID, FRecordingSettings& RecSettings)
{
	Tessaly::RecordingSettings Settings;
	const bool bRead = REV_GetRecordingSettings(TakeCoreId(ID), &Settings);
	RecSettings = RecordingSettingsToFRecordingSettings(Settings);
	return bRead;
}

float UVantorFunctions::GetRecordingDurationAsFloat(FVantorIdentifier ID)
{
	return static_cast<float>(REV_GetDuration(TakeCoreId(ID)));
}

FFrameNumber UVantorFunctions::GetRecordingDurationFrames(FVantorIdentifier ID)
{
	FFrameRatePreset Preset;
	// The core gives the duration in seconds, so the take's own frame rate is needed to count
	// frames. At 24 frames per second, 2.5 seconds gives 60 frames, and 1.02 seconds gives 24.48,
	// which rounds to 24.
	GetRecordingFrameRateSetting(ID, Preset);
	// Halves round up, also below zero (-2.5 frames gives -2).
	return FFrameNumber(static_cast<int32>(std::floor(REV_GetDuration(TakeCoreId(ID)) * static_cast<double>(Preset.Value) + 0.5)));
}

bool UVantorFunctions::GetRecordingPlatformSettings(FVantorIdentifier ID, FPlatformTarget& Target, EUPlatformMode& Mode)
{
	Tessaly::PlatformSettings Platform;
	const bool bRead = REV_GetPlatformingSettings(TakeCoreId(ID), &Platform);
	Target = SceneObjectToPlatformTarget(Platform.PlatformTarget);
	// A value that is neither NoPlatform nor FollowLocation ends up as LocationAndRotation, the
	// same fallback GetPlatformMode uses for the live camera.
	Mode = Platform.PlatformMode == Tessaly::PlatformSettings::NoPlatform       ? EUPlatformMode::None
	       : Platform.PlatformMode == Tessaly::PlatformSettings::FollowLocation ? EUPlatformMode::Location
	                                                                           : EUPlatformMode::LocationAndRotation;
	return bRead;
}

bool UVantorFunctions::GetRecordingFrameRateSetting(FVantorIdentifier ID, FFrameRatePreset& FrameRate)
{
	Tessaly::FrameRatePreset Preset;
	const bool bRead = REC_GetFrameRatePreset(TakeCoreId(ID), &Preset);
	FrameRate = FrameRatePresetToFFrameRatePreset(Preset);
	return bRead;
}

bool UVantorFunctions::GetRecordingSmoothSetting(FVantorIdentifier ID, FSmoothingSettings& Settings)
{
	Tessaly::SmoothingSettings Smoothing;
	const bool bRead = REV_GetSmoothing(TakeCoreId(ID), &Smoothing);
	// The fields are copied one by one, so a smoothing field added to the structs must be added
	// here and in the setter.
	Settings.Position = Smoothing.Position;
	Settings.Rotation = Smoothing.Rotation;
	Settings.FocalLength = Smoothing.FocalLength;
	Settings.FocusDistance = Smoothing.FocusDistance;
	Settings.FStop = Smoothing.FStop;
	return bRead;
}

bool UVantorFunctions::SetRecordingSmoothSetting(FVantorIdentifier ID, const FSmoothingSettings& Settings)
{
	// The braces match values by position and not by name, so this order must follow the core
	// struct: position, rotation, focal length, focus distance, f-stop.
	const Tessaly::SmoothingSettings Smoothing{Settings.Position, Settings.Rotation, Settings.FocalLength, Settings.FocusDistance, Settings.FStop};
	return REV_SetSmoothing(TakeCoreId(ID), &Smoothing);
}

bool UVantorFunctions::SetRecordingName(FVantorIdentifier ID, FString Name, int32 Version)
{
	return REV_SetRecordingName(TakeCoreId(ID), FStringToCoreString(Name), static_cast<uint16>(Version));
}
