#include "VantorFunctions.h"

#include "Converters/EquipmentConverters.h"
#include "Engine/Engine.h"
#include "Options/VantorOptionTables.h"
#include "Playback/VantorPlayback.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/VideoApi.h"

#include <cmath>

using namespace Tessaly::API;

namespace
{
	Tessaly::VideoRecordingSettings ReadVideoRecordingSettings()
	{
		Tessaly::VideoRecordingSettings Settings;
		Settings.Type = static_cast<uint8>(ERecordingType::ANIMATION_SEQUENCE);
		Settings.FrameRate = 60;
		Settings.Format = static_cast<uint8>(EOpenCvVideoFormat::MP4);
		Settings.VideoResolution = static_cast<uint8>(EVideoResolution::_1920x1080);
		VIDEO_GetVideoRecordingSettings(&Settings);
		return Settings;
	}

	bool IsVideoRecordingOn()
	{
		return ReadVideoRecordingSettings().Type != static_cast<uint8>(ERecordingType::ANIMATION_SEQUENCE);
	}

	bool IsTakeRecorderSyncOn()
	{
		Tessaly::HUDSettings Hud;
		MAIN_GetHUDSettings(&Hud);
		return Hud.SyncWithTakeRecorder != 0;
	}

	// The id of a core preset of Rate's numerator and denominator, made when there is none.
	uint32 FindOrCreateFrameRatePreset(const FFrameRatePreset& Rate)
	{
		const uint32 Count = PKG_GetNumFrameRatePresets();
		for (uint32 Index = 0; Index < Count; ++Index)
		{
			const uint32 Id = PKG_GetFrameRateIDByIndex(static_cast<int32>(Index));
			Tessaly::FrameRatePreset Preset;
			PKG_GetFrameRatePreset(Id, &Preset);
			const FFrameRatePreset Converted = FrameRatePresetToFFrameRatePreset(Preset);
			if (Converted.Numerator == Rate.Numerator && Converted.Denominator == Rate.Denominator) return Id;
		}
		const Tessaly::FrameRatePreset Created = FFrameRatePresetToFrameRatePreset(Rate);
		return PKG_SetFrameRatePreset(0, &Created);
	}
}

bool UVantorFunctions::IsRecording()
{
	return REC_IsRecording();
}

bool UVantorFunctions::IsAdditivelyRecording()
{
	return REC_IsAdditivelyRecording();
}

bool UVantorFunctions::IsAdditiveRecordingMode()
{
	return FVantorRuntimeBehaviour::GetInstance()->IsInAdditiveRecordingMode();
}

EUProjectTimebase UVantorFunctions::GetProjectTimebase()
{
	return static_cast<EUProjectTimebase>(MAIN_GetProjectTimebase());
}

FFrameRatePreset UVantorFunctions::ProjectTimebaseToFrameRatePreset(EUProjectTimebase InTimebase)
{
	const int32 Row = FMath::Clamp(static_cast<int32>(InTimebase), 0, ProjectTimebaseFrameRates.Num() - 1);
	FFrameRatePreset Preset;
	Preset.Name = ProjectTimebaseOptions[Row];
	Preset.Numerator = ProjectTimebaseFrameRates[Row].Key;
	Preset.Denominator = ProjectTimebaseFrameRates[Row].Value;
	Preset.Value = static_cast<float>(Preset.Numerator) / static_cast<float>(Preset.Denominator);
	return Preset;
}

bool UVantorFunctions::SetProjectTimebase(EUProjectTimebase Timebase, bool bApplyForRecording)
{
	if (!bApplyForRecording)
	{
		MAIN_SetProjectTimebase(static_cast<uint8>(Timebase));
		return true;
	}
	if (!IsVideoRecordingOn()) return false;

	FVantorSyncManager& SyncManager = FVantorRuntimeBehaviour::GetInstance()->SyncManager;
	FFrameRatePreset Rate;
	if (Timebase == EUProjectTimebase::MatchGenlock && GEngine && GEngine->GetCustomTimeStep())
	{
		SyncManager.GetTimeStepFrameRate(Rate);
	}
	else
	{
		Rate = ProjectTimebaseToFrameRatePreset(Timebase);
		SyncManager.SavePreviousTimestep();
		SyncManager.SetTimeStepFrameRate(Rate);
	}

	const uint32 PresetId = FindOrCreateFrameRatePreset(Rate);
	if (!IsTakeRecorderSyncOn())
	{
		Tessaly::RecordingSettings Recording;
		REC_GetRecordingSettings(&Recording);
		Recording.FrameRatePreset = PresetId;
		REC_SetRecordingSettings(&Recording, 0);
	}

	Tessaly::VideoRecordingSettings Video = ReadVideoRecordingSettings();
	if (Video.Type != static_cast<uint8>(ERecordingType::ANIMATION_SEQUENCE))
	{
		FVantorRuntimeDelegates::OnExitFrameRatePresetWindow.Broadcast();
	}
	// Rounded, not cut: 29.97 as 29 would make the take's video 3% longer than the take.
	Video.FrameRate = static_cast<int32>(std::lround(Rate.Value));
	VIDEO_SetVideoRecordingSettings(&Video);
	MAIN_SetProjectTimebase(static_cast<uint8>(Timebase));
	return true;
}

bool UVantorFunctions::RestoreSettingsChangedViaProjectTimebase()
{
	if (!IsVideoRecordingOn()) return false;
	FVantorRuntimeBehaviour::GetInstance()->SyncManager.RestorePreviousTimestep();
	return true;
}

FVideoRecordingSettings UVantorFunctions::GetVideoRecordingSettings()
{
	const Tessaly::VideoRecordingSettings Core = ReadVideoRecordingSettings();
	FVideoRecordingSettings Settings;
	Settings.Type = static_cast<ERecordingType>(Core.Type);
	Settings.FrameRate = Core.FrameRate;
	Settings.Format = static_cast<EOpenCvVideoFormat>(Core.Format);
	Settings.VideoResolution = static_cast<EVideoResolution>(Core.VideoResolution);
	return Settings;
}
