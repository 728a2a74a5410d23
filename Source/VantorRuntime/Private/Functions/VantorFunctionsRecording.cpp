/*
 * Starts and stops takes and moves recording, video and timebase settings between the engine's
 * records and the core, which holds them. Starting a take applies the project timebase, checks the
 * playhead, then starts the core and after it the video capture; stopping ends the capture,
 * restores the time step and last of all stops the core. While Take Recorder sync is on, a start
 * or stop that did not come from Take Recorder just triggers it and returns. Partial changes are
 * made by reading the whole core record, altering a field and writing it back.
 */
#include "VantorFunctions.h"

#include "Converters/EquipmentConverters.h"
#include "Converters/SettingsConverters.h"
#include "Engine/Engine.h"
#include "Options/VantorOptionTables.h"
#include "Playback/VantorPlayback.h"
#include "VantorLog.h"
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
	// The defaults go in before the call, so a record the core leaves untouched still reads as an
	// animation sequence, that is, with video off.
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

	// Video has no flag of its own: any type other than ANIMATION_SEQUENCE counts as video being
	// on.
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

	// The core's settings of the next take, over the core record's own defaults.
	Tessaly::RecordingSettings ReadRecordingSettings()
	{
		Tessaly::RecordingSettings Settings;
		REC_GetRecordingSettings(&Settings);
		return Settings;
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
			// The fractions are compared as written, not by value: 60/2 does not match a preset of
			// 30/1. Name and Value play no part.
			if (Converted.Numerator == Rate.Numerator && Converted.Denominator == Rate.Denominator) return Id;
		}
		const Tessaly::FrameRatePreset Created = FFrameRatePresetToFrameRatePreset(Rate);
		return PKG_SetFrameRatePreset(0, &Created);
	}

	// A take follows the master sequence only from inside its playback range: the last frame
	// (upper bound - 1) is already outside, as a take needs at least one frame. Without a
	// Sequencer on the master sequence the playhead is not known, so it counts as inside.
	bool IsPlayheadInsideMasterSequence(const FVantorPlayback& Playback)
	{
		if (!UVantorFunctions::GetActiveViewportSequencerFromMasterSequence()) return true;
		// An open bound (a Sequencer's range may have one) limits nothing.
		const TRange<FFrameTime> Range = Playback.GetCurrentRange(true);
		const FFrameTime Current = Playback.GetCurrentFrameTime();
		// A playhead exactly on the lower bound is inside: with a range from frame 10, 9.75 fails
		// and 10 passes.
		if (Range.HasLowerBound() && Current < FFrameTime(Range.GetLowerBoundValue().RoundToFrame())) return false;
		if (!Range.HasUpperBound()) return true;
		// For a range of [0, 100) Last is 99, so a playhead at 98.5 passes and one at 99 does not.
		const FFrameTime Last(FFrameNumber(Range.GetUpperBoundValue().RoundToFrame().Value - 1));
		// An upper bound of 0 gives a Last of -1; a negative Last is not used as a limit, so the
		// playhead then counts as inside.
		return Last.FrameNumber.Value < 0 || Current < Last;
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

// This is the mode kept by the behaviour, whereas IsAdditivelyRecording() asks the core about the
// recording itself, so one cannot replace the other.
bool UVantorFunctions::IsAdditiveRecordingMode()
{
	return FVantorRuntimeBehaviour::GetInstance()->IsInAdditiveRecordingMode();
}

EUProjectTimebase UVantorFunctions::GetProjectTimebase()
{
	return static_cast<EUProjectTimebase>(MAIN_GetProjectTimebase());
}

// The timebase's number is the row in both option tables, so the enum's order and the rows' order
// must change together.
FFrameRatePreset UVantorFunctions::ProjectTimebaseToFrameRatePreset(EUProjectTimebase InTimebase)
{
	// The core's value is cast to the enum unchecked, so it is held to the table here: -1 gives
	// the first row, a number past the end the last.
	const int32 Row = FMath::Clamp(static_cast<int32>(InTimebase), 0, ProjectTimebaseFrameRates.Num() - 1);
	FFrameRatePreset Preset;
	Preset.Name = ProjectTimebaseOptions[Row];
	Preset.Numerator = ProjectTimebaseFrameRates[Row].Key;
	Preset.Denominator = ProjectTimebaseFrameRates[Row].Value;
	// Value is the rounded quotient, about 29.97 for 30000/1001; the exact rate stays in Numerator
	// and Denominator.
	Preset.Value = static_cast<float>(Preset.Numerator) / static_cast<float>(Preset.Denominator);
	return Preset;
}

// Without bApplyForRecording the timebase is just stored. With it, the rate also goes to the time
// step, the open sequence, the recording settings and the video settings. False means either that
// video recording is off, where nothing was changed and the timebase was not stored, or that the
// core refused the preset, where the other settings have still been applied.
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
	// With a custom time step in place, MatchGenlock takes its rate from there and leaves the time
	// step alone. Without one it falls to the branch below and uses its own table row.
	if (Timebase == EUProjectTimebase::MatchGenlock && GEngine && GEngine->GetCustomTimeStep())
	{
		SyncManager.GetTimeStepFrameRate(Rate);
	}
	else
	{
		Rate = ProjectTimebaseToFrameRatePreset(Timebase);
		// The old time step has to be saved before the new rate replaces it, since StopRecording()
		// asks for it back.
		SyncManager.SavePreviousTimestep();
		SyncManager.SetTimeStepFrameRate(Rate);
	}

	const uint32 PresetId = FindOrCreateFrameRatePreset(Rate);
	// No Sequencer, root sequence or movie scene is a normal case: the display rate is skipped and
	// the remaining settings are still applied.
	const ISequencer* Sequencer = FVantorRuntimeBehaviour::GetInstance()->Playback.GetSequencer();
	const UMovieSceneSequence* Root = Sequencer ? Sequencer->GetRootMovieSceneSequence() : nullptr;
	if (UMovieScene* MovieScene = Root ? Root->GetMovieScene() : nullptr)
	{
		MovieScene->SetDisplayRate(FFrameRate(Rate.Numerator, Rate.Denominator));
	}
	// The core refuses a new rate while it records; the rate it already has is no change.
	bool bRateTaken = true;
	// Under Take Recorder sync the recording settings are not touched, and the result stays true.
	if (!IsTakeRecorderSyncOn())
	{
		Tessaly::RecordingSettings Recording;
		REC_GetRecordingSettings(&Recording);
		if (Recording.FrameRatePreset != PresetId)
		{
			Recording.FrameRatePreset = PresetId;
			bRateTaken = REC_SetRecordingSettings(&Recording, 0);
		}
	}

	Tessaly::VideoRecordingSettings Video = ReadVideoRecordingSettings();
	if (Video.Type != static_cast<uint8>(ERecordingType::ANIMATION_SEQUENCE))
	{
		FVantorRuntimeDelegates::OnExitFrameRatePresetWindow.Broadcast();
	}
	// The settings hold a whole rate, the nearest one; the take's video keeps the take's own
	// (30000/1001) and falls back to this one only when it cannot hold that.
	Video.FrameRate = static_cast<int32>(std::lround(Rate.Value));
	VIDEO_SetVideoRecordingSettings(&Video);
	MAIN_SetProjectTimebase(static_cast<uint8>(Timebase));
	return bRateTaken;
}

// Asks for the earlier time step and nothing else: the display rate, the recording's preset and
// the stored timebase that SetProjectTimebase() wrote are not put back here.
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

// A false result does not always mean a failed take: under Take Recorder sync it is also returned
// when the start was handed over, and the take then begins through the later call with
// bCalledFromTakeRecorder set.
bool UVantorFunctions::StartRecording(bool bCalledFromTakeRecorder)
{
	if (IsTakeRecorderSyncOn() && !bCalledFromTakeRecorder)
	{
		// Take Recorder starts its own take and calls back.
		FVantorRuntimeDelegates::OnTriggerTakeRecorder.ExecuteIfBound();
		return false;
	}
	FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
	// The result is ignored on purpose of flow: with video off the call returns false at once, and
	// the take must still go ahead.
	SetProjectTimebase(GetProjectTimebase(), true);
	if (GetMasterSequence() && !IsPlayheadInsideMasterSequence(Behaviour->Playback))
	{
		UE_LOG(VantorLog, Error, TEXT("Unable to start recording when outside of sequencer bounds!"));
		return false;
	}
	if (Behaviour->IsInAdditiveRecordingMode())
	{
		// The take under review is recorded over from its start.
		Behaviour->Playback.JumpToTime(0.0);
	}
	const bool bStarted = REC_StartRecording();
	// The capture is created after the core has accepted the take, so a refused start leaves no
	// capture running.
	if (bStarted && IsVideoRecordingOn()) Behaviour->CreateVideoCapture();
	// This has to follow the additive test above, because the event's listener sets the very mode
	// that test reads.
	if (!IsTakeRecorderSyncOn()) FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.Broadcast(false);
	return bStarted;
}

// When the stop is handed to Take Recorder, the returned identifier keeps its default value; the
// take's id comes from the call Take Recorder makes.
FVantorIdentifier UVantorFunctions::StopRecording(bool bCalledFromTakeRecorder)
{
	FVantorIdentifier Take;
	if (IsTakeRecorderSyncOn() && !bCalledFromTakeRecorder)
	{
		FVantorRuntimeDelegates::OnTriggerTakeRecorder.ExecuteIfBound();
		return Take;
	}
	FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
	// The capture stops before the take, so the take's video writer is never used twice at once.
	if (IsVideoRecordingOn()) Behaviour->StopVideoCapture();
	// Undoes the time step that SetProjectTimebase() set when the take was started.
	if (IsVideoRecordingOn()) Behaviour->SyncManager.RestorePreviousTimestep();
	Take.Identifier = REC_StopRecording();
	return Take;
}

void UVantorFunctions::AbortPreRoll()
{
	REC_AbortPreRoll();
}

bool UVantorFunctions::IsPreRolling()
{
	float Seconds = 0.0f;
	return REC_IsPreRolling(&Seconds);
}

float UVantorFunctions::GetPreRollSeconds()
{
	float Seconds = 0.0f;
	REC_IsPreRolling(&Seconds);
	// A negative count is reported as 0, so 0 alone does not tell whether a pre-roll is running;
	// IsPreRolling() does.
	return Seconds > 0.0f ? Seconds : 0.0f;
}

// Enabling needs a recording under review, with identifier 0 standing for none. Disabling has no
// such condition.
bool UVantorFunctions::SetAdditiveRecordingMode(bool bEnable)
{
	FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
	if (bEnable && Behaviour->ReviewTools.GetReviewSequence().Identifier == 0)
	{
		UE_LOG(VantorLog, Warning, TEXT("Trying to enable additive recording mode when no recording is selected."));
		return false;
	}
	const TCHAR* const Asked = bEnable ? TEXT("enabled") : TEXT("disabled");
	// Only a plug-in viewport switches the mode: without one the refusal comes before the review
	// moves or the core's preview changes the camera, neither of which a refusal could undo.
	if (IsAdditiveRecordingMode() != bEnable && !FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.IsBound())
	{
		UE_LOG(VantorLog, Warning, TEXT("Additive recording mode was not %s: no Vantor viewport is open to switch it."), Asked);
		return false;
	}
	// Asking for the mode that is already set also gets this far, so enabling it again still sends
	// the review back to the start.
	if (bEnable) Behaviour->Playback.JumpToTime(0.0);
	MAIN_SetAdditiveRecordingInPreview(bEnable, 1);
	// The editor module's listener, the plug-in viewport, sets the behaviour's additive mode.
	FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.Broadcast(bEnable);
	// A broadcast returns nothing, so the mode is read again to learn whether a listener acted.
	if (IsAdditiveRecordingMode() == bEnable) return true;
	UE_LOG(VantorLog, Warning, TEXT("Additive recording mode was not %s: no listener of the additive recording HUD switched it."), Asked);
	return false;
}

FAdditiveRecordingSettings UVantorFunctions::GetAdditiveRecordingSettings()
{
	Tessaly::AdditiveRecordingSettings Core;
	MAIN_GetAdditiveRecordingSettings(&Core);
	FAdditiveRecordingSettings Settings;
	Settings.Location = Core.Location;
	Settings.Rotation = Core.Rotation;
	Settings.FocusDistance = Core.FocusDistance;
	Settings.FocalLength = Core.FocalLength;
	Settings.FStop = Core.FStop;
	Settings.PreRollSeconds = Core.PreRollSeconds;
	return Settings;
}

void UVantorFunctions::SetAdditiveRecordingSettings(FAdditiveRecordingSettings Settings)
{
	// The values are matched to the core record by position, so their order must follow its field
	// order; swapping two floats would still compile.
	const Tessaly::AdditiveRecordingSettings Core{Settings.Location, Settings.Rotation, Settings.FocusDistance, Settings.FocalLength, Settings.FStop, Settings.PreRollSeconds};
	MAIN_SetAdditiveRecordingSettings(&Core, 1);
}

FRecordingSettings UVantorFunctions::GetRecordingSettings()
{
	return RecordingSettingsToFRecordingSettings(ReadRecordingSettings());
}

// With a master sequence the frame-rate preset is pinned to the one the core has, while the other
// fields go through. If the core has preset 3 and the caller passes 5, the record is stored with
// 3, and the result is still the core's answer to that store.
bool UVantorFunctions::SetRecordingSettings(const FRecordingSettings& Settings, bool bForceUpdateVersion)
{
	FRecordingSettings Copy = Settings;
	if (GetMasterSequence())
	{
		const uint32 CurrentPreset = ReadRecordingSettings().FrameRatePreset;
		if (Copy.FrameRatePreset.Identifier != CurrentPreset)
		{
			UE_LOG(VantorLog, Warning, TEXT("Attempting to set a frame rate that is different from master sequence. Forcing frame rate to match master sequence."));
			Copy.FrameRatePreset.Identifier = CurrentPreset;
		}
	}
	const Tessaly::RecordingSettings Core = FRecordingSettingsToRecordingSettings(Copy);
	return REC_SetRecordingSettings(&Core, bForceUpdateVersion ? 1 : 0);
}

// Reads the full settings first so that the name changes and the rest is written back as it was.
// The preset is the one just read, so the master-sequence check in SetRecordingSettings() is not
// needed.
bool UVantorFunctions::SetShotName(FString Shotname)
{
	FRecordingSettings Settings = GetRecordingSettings();
	Settings.RecordingName = Shotname;
	const Tessaly::RecordingSettings Core = FRecordingSettingsToRecordingSettings(Settings);
	return REC_SetRecordingSettings(&Core, 0);
}

// Works like SetShotName(). The version is passed on without a range check, so the result is the
// core's verdict on it.
bool UVantorFunctions::SetShotVersion(int32 Version)
{
	FRecordingSettings Settings = GetRecordingSettings();
	Settings.Version = Version;
	const Tessaly::RecordingSettings Core = FRecordingSettingsToRecordingSettings(Settings);
	return REC_SetRecordingSettings(&Core, 0);
}

// Writes the caller's fields without reading the current record, so a caller that wants to change
// one of them should start from GetVideoRecordingSettings().
void UVantorFunctions::SetVideoRecordingSettings(FVideoRecordingSettings RecordingSettings)
{
	if (RecordingSettings.Type != ERecordingType::ANIMATION_SEQUENCE)
	{
		// An open frame-rate preset window closes.
		FVantorRuntimeDelegates::OnExitFrameRatePresetWindow.Broadcast();
	}
	Tessaly::VideoRecordingSettings Core;
	Core.Type = static_cast<uint8>(RecordingSettings.Type);
	Core.FrameRate = RecordingSettings.FrameRate;
	Core.Format = static_cast<uint8>(RecordingSettings.Format);
	Core.VideoResolution = static_cast<uint8>(RecordingSettings.VideoResolution);
	VIDEO_SetVideoRecordingSettings(&Core);
}
