/*
 * Keeps one playback position in step between a reviewed take or the master sequence, the editor's
 * Sequencer and the core library. Update runs the clock: it picks the sequence to play, advances
 * ReviewTime or MasterFrameTime, and opens the Sequencer when it shows something else. Changes
 * made in the Sequencer come back through callbacks bound in InitializeSequencer, while changes
 * made here go out through SetSequencerTime, whose flag stops them from coming back as new input.
 * Review positions are counted from the take's start, Sequencer times include the review start
 * offset, and ClearMasterSequence must unbind the callbacks before the Sequencer is dropped.
 */
#include "Playback/VantorPlayback.h"

#include "Components/SkeletalMeshComponent.h"
#include "Converters/SceneConverters.h"
#include "Editor.h"
#include "Framework/Docking/TabManager.h"
#include "GameFramework/Actor.h"
#include "ILevelSequenceEditorToolkit.h"
#include "LevelEditor.h"
#include "Misc/Timecode.h"
#include "Modules/ModuleManager.h"
#include "MovieScene.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "Widgets/Docking/SDockTab.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

#include <cmath>

namespace
{
	// Path prefix by which the time-change handler recognises a review sequence and keeps its
	// settings from being sent as master sequence settings.
	const TCHAR* const PlaybackReviewSequencePrefix = TEXT("/Engine/Transient._VantorReviewSequence_");
	constexpr uint8 CorePlaybackForward = 0;
	constexpr uint8 CorePlaybackPaused = 2;

	// Dereferences the instance without a check, so the runtime behaviour must exist before a
	// method here that uses it is called.
	FVantorRuntimeBehaviour& PlaybackBehaviour() { return *FVantorRuntimeBehaviour::GetInstance(); }

	bool HasPluginViewports() { return PlaybackBehaviour().HasActiveViewports(); }

	// Identifier 0 means that no take is displayed; the mode checks below rely on this.
	uint32 PlaybackDisplayedRecording() { return UVantorFunctions::GetCurrentDisplayedRecording().Identifier; }

	FVantorIdentifier PlaybackRecordingIdentifier(uint32 Recording)
	{
		FVantorIdentifier Id;
		Id.Identifier = Recording;
		return Id;
	}

	// A preset with a zero or negative part falls back to the default rate, which keeps the
	// divisions by numerator and denominator in the conversions valid.
	FFrameRate PlaybackRecordingFrameRate(uint32 Recording)
	{
		FFrameRatePreset Preset;
		UVantorFunctions::GetRecordingFrameRateSetting(PlaybackRecordingIdentifier(Recording), Preset);
		if (Preset.Numerator <= 0 || Preset.Denominator <= 0) return FFrameRatePreset::DefaultRate();
		return FFrameRate(Preset.Numerator, Preset.Denominator);
	}

	// Review seconds as frames at Rate. The seconds of frame k (k x D / N) give back k a hair
	// below or above it: within a millionth of a frame, a time is that frame.
	double PlaybackFramesOfSeconds(double Seconds, FFrameRate Rate)
	{
		// At 24/1, 0.5 seconds is frame 12. A result such as 11.9999999 snaps to 12, so a later
		// floor does not land one frame early, while 12.4 stays fractional.
		const double Frames = Seconds * Rate.Numerator / Rate.Denominator;
		const double Nearest = std::round(Frames);
		return std::abs(Frames - Nearest) < 1e-6 ? Nearest : Frames;
	}

	// The timecode of a frame number at Rate, counted from midnight: a take that runs past
	// midnight goes on at 00:00:00:00.
	FTimecode PlaybackTimecodeOfDay(int64 Frame, FFrameRate Rate)
	{
		const int64 FramesPerDay = int64(FTimecode(24, 0, 0, 0, false).ToFrameNumber(Rate).Value);
		// The remainder is taken twice because % keeps the sign of a negative frame. At 24 fps a
		// day has 2,073,600 frames: frame 2,073,605 becomes 5, and frame -1 becomes 2,073,599. A
		// day length of zero skips the wrap and the division by zero with it.
		const int64 OfDay = FramesPerDay > 0 ? ((Frame % FramesPerDay) + FramesPerDay) % FramesPerDay : Frame;
		return FTimecode::FromFrameNumber(FFrameNumber(static_cast<int32>(OfDay)), Rate, false);
	}

	FFrameTime PlaybackSecondsToFrameTime(double Seconds, FFrameRate Rate)
	{
		return FFrameTime::FromDecimal(PlaybackFramesOfSeconds(Seconds, Rate));
	}

	// Inverse of PlaybackSecondsToFrameTime apart from its snapping. The subframe counts too:
	// frame 36.5 at 24/1 is 36.5 / 24, about 1.52 seconds.
	double PlaybackFrameTimeToSeconds(FFrameTime Time, FFrameRate Rate)
	{
		return (double(Rate.Denominator) * Time.FrameNumber.Value + double(Rate.Denominator) * Time.GetSubFrame()) / Rate.Numerator;
	}

	// Falls back to 30/1 without a sequence or movie scene, so callers always have a rate to
	// divide by.
	FFrameRate PlaybackDisplayRateOf(const UMovieSceneSequence* Sequence)
	{
		const UMovieScene* MovieScene = Sequence ? Sequence->GetMovieScene() : nullptr;
		return MovieScene ? MovieScene->GetDisplayRate() : FFrameRate(30, 1);
	}

	FFrameTime PlaybackLowerOrZero(const TRange<FFrameTime>& Range)
	{
		return Range.HasLowerBound() ? Range.GetLowerBoundValue() : FFrameTime(0);
	}

	// Moves a bound from ticks to display frames: at 24000 ticks per second and 24 fps, tick 48000
	// becomes frame 48. Open bounds stay open. Closed ones come out inclusive at the start and
	// exclusive at the end, whichever kind they were before.
	TRangeBound<FFrameTime> PlaybackToDisplayBound(const TRangeBound<FFrameNumber>& Bound, FFrameRate TickResolution, FFrameRate DisplayRate, bool bLower)
	{
		if (Bound.IsOpen()) return TRangeBound<FFrameTime>::Open();
		const FFrameTime Time = ConvertFrameTime(FFrameTime(Bound.GetValue()), TickResolution, DisplayRate);
		return bLower ? TRangeBound<FFrameTime>::Inclusive(Time) : TRangeBound<FFrameTime>::Exclusive(Time);
	}

	UAssetEditorSubsystem* PlaybackAssetEditors() { return GEditor ? GEditor->GetEditorSubsystem<UAssetEditorSubsystem>() : nullptr; }
}

// A displayed take wins over the master sequence, and without active viewports neither counts.
// Exporting is not looked at here, so during an export this mode and SequenceForPlaybackMode can
// disagree.
FVantorPlayback::EMode FVantorPlayback::GetPlaybackMode() const
{
	if (!HasPluginViewports()) return EMode::None;
	if (PlaybackDisplayedRecording() != 0) return EMode::Review;
	return UVantorFunctions::GetMasterSequence() ? EMode::Master : EMode::None;
}

bool FVantorPlayback::IsActive() const
{
	return GetPlaybackMode() != EMode::None;
}

ULevelSequence* FVantorPlayback::GetSequenceForPlaybackMode() const
{
	return SequenceForPlaybackMode(PlaybackDisplayedRecording());
}

// An export comes first and is served even without active viewports. The displayed take is passed
// in so that Update can choose the sequence and detect a change of take from the same reading.
ULevelSequence* FVantorPlayback::SequenceForPlaybackMode(uint32 DisplayedRecording) const
{
	const FVantorExportStatus Export = PlaybackBehaviour().Export.GetExportingStatus();
	if (Export.bIsExporting) return UVantorFunctions::GetRecordingMasterSequence(Export.RecordingId);
	if (!HasPluginViewports()) return nullptr;
	if (DisplayedRecording != 0) return UVantorFunctions::GetReviewMasterSequence();
	return UVantorFunctions::GetMasterSequence();
}

// Offset of the take inside the played sequence, in that sequence's display-rate frames.
// SetSequencerTime adds it and SetCurrentFrameTime subtracts it. It is zero in master mode,
// without a sequence, or when the core reports no start time, so the same arithmetic works in
// those cases.
FFrameTime FVantorPlayback::GetReviewStartFrameTime() const
{
	const FVantorExportStatus Export = PlaybackBehaviour().Export.GetExportingStatus();
	const ULevelSequence* Played = GetSequenceForPlaybackMode();
	if (Export.bIsExporting)
	{
		if (!Played) return FFrameTime(0);
		return PlaybackSecondsToFrameTime(Tessaly::API::REV_GetMasterSequenceStartTime(static_cast<int32>(Export.RecordingId.Identifier)), PlaybackDisplayRateOf(Played));
	}
	if (!HasPluginViewports() || PlaybackDisplayedRecording() == 0 || !Played) return FFrameTime(0);
	double Seconds = 0.0;
	return Tessaly::API::REV_GetReviewMasterSequenceStartTime(&Seconds) ? PlaybackSecondsToFrameTime(Seconds, PlaybackDisplayRateOf(Played)) : FFrameTime(0);
}

// Runs one step and returns the position in seconds at the played sequence's display rate, or 0
// when there is no sequence. The clock advances before the Sequencer is checked, so a newly opened
// Sequencer is set up after that step.
double FVantorPlayback::Update(double DeltaSeconds)
{
	const uint32 Recording = PlaybackDisplayedRecording();
	ULevelSequence* Played = SequenceForPlaybackMode(Recording);
	// Another take or sequence makes the old position meaningless, so playback pauses and goes to
	// the start of the new range. Both values are remembered so that this happens once per change.
	if (Played != LastPlayedSequence.Get() || Recording != LastDisplayedRecording)
	{
		JumpToFrameTime(PlaybackLowerOrZero(GetCurrentRange(true)));
		LastDisplayedRecording = Recording;
		LastPlayedSequence = Played;
	}
	if (UVantorFunctions::IsAdditiveRecordingMode() && ReviewTime != 0.0)
	{
		JumpToFrameTime(PlaybackLowerOrZero(GetCurrentRange(true)));
	}
	if (HasPluginViewports())
	{
		if (Recording != 0) AdvanceReviewTime(Played, DeltaSeconds);
		else if (UVantorFunctions::GetMasterSequence()) AdvanceMasterSequenceTime(Played, DeltaSeconds);
	}
	if (!Played) return 0.0;
	const ISequencer* Current = GetSequencer();
	// Compares the root sequence, so a Sequencer that is open on a different asset is switched
	// over too.
	if (!Current || Current->GetRootMovieSceneSequence() != Played) InitializeSequencer(Played);
	return PlaybackFrameTimeToSeconds(MasterFrameTime, PlaybackDisplayRateOf(Played));
}

// Moves the review time, holds it between 0 and the take's duration, and derives MasterFrameTime
// from the sample found there. Going past either end pauses playback.
void FVantorPlayback::AdvanceReviewTime(ULevelSequence* Sequence, double DeltaSeconds)
{
	const uint32 Recording = PlaybackDisplayedRecording();
	const FVantorIdentifier Id = PlaybackRecordingIdentifier(Recording);
	// A take with a sequence is played by the Sequencer, whose time changes move the review time.
	if (PlaybackState != EPlaybackState::Paused && !UVantorFunctions::GetRecordingMasterSequence(Id))
	{
		ReviewTime += PlaybackState == EPlaybackState::Forward ? DeltaSeconds : -DeltaSeconds;
	}
	const double Duration = Tessaly::API::REV_GetDuration(static_cast<int32>(Recording));
	if (ReviewTime < 0.0)
	{
		ReviewTime = 0.0;
		// Zero here is a position relative to the review start, which SetSequencerTime adds
		// itself.
		SetSequencerTime(FFrameTime(0));
		Pause();
	}
	if (ReviewTime > Duration)
	{
		SetSequencerTime(PlaybackSecondsToFrameTime(Duration, PlaybackRecordingFrameRate(Recording)));
		Pause();
		// Set after the Sequencer calls, so a value that a callback writes while pausing does not
		// survive. With a duration of 10.0, a step to 10.02 ends paused at exactly 10.0.
		ReviewTime = Duration;
	}
	double SampleTime = 0.0;
	FVector Location;
	FQuat Rotation;
	float FocalLength = 0.0f, FStop = 0.0f, FocusDistance = 0.0f;
	// Of the sampled values, SampleTime alone is used here. MasterFrameTime therefore follows the
	// time reported for the sample and can differ from ReviewTime.
	UVantorFunctions::SampleRecording(Id, ReviewTime, SampleTime, Location, Rotation, FocalLength, FStop, FocusDistance);
	MasterFrameTime = Sequence ? PlaybackSecondsToFrameTime(SampleTime, PlaybackDisplayRateOf(Sequence)) : FFrameTime(0);
}

// Advances the master sequence and ties it to recording: a recording that starts begins forward
// playback, and one that ends pauses it. A step that reaches a bound of the playback range stops
// there and also ends a running recording.
void FVantorPlayback::AdvanceMasterSequenceTime(ULevelSequence* Sequence, double DeltaSeconds)
{
	if (!Sequence)
	{
		MasterFrameTime = FFrameTime(0);
		return;
	}
	const bool bRecording = UVantorFunctions::IsRecording();
	if (!bWasRecording && bRecording) PlayForward();
	if (bWasRecording && !bRecording)
	{
		Pause();
		// Refreshes the Sequencer after the recording has ended, before the stop event is sent to
		// other users.
		if (ISequencer* Current = GetSequencer()) Current->NotifyMovieSceneDataChanged(EMovieSceneDataChangeType::RefreshAllImmediately);
		PlaybackBehaviour().MultiUser.SendVantorStopRecordingEvent();
	}
	// Stored before the early return below; otherwise the same start or stop would be handled
	// again on the next call. While recording, time advances even if the state is Paused.
	bWasRecording = bRecording;
	if (PlaybackState == EPlaybackState::Paused && !bRecording) return;

	// The core keeps only speeds above 0.
	const float Speed = UVantorFunctions::GetRecordingSettings().RecordingSpeed;
	// A higher recording speed moves the sequence more slowly. With a delta of 0.04 seconds, speed
	// 2 and 25 fps, the step is 0.02 seconds, or half a frame.
	const FFrameTime Step = PlaybackSecondsToFrameTime(DeltaSeconds / Speed, PlaybackDisplayRateOf(Sequence));
	const bool bBackwards = PlaybackState == EPlaybackState::Backwards;
	const FFrameTime Next = MasterFrameTime + FFrameTime::FromDecimal(Step.AsDecimal() * (bBackwards ? -1.0 : 1.0));

	// Only a playback that started inside the range stops at the bound it reaches; one that
	// started outside it (or on a bound) runs on. An open bound limits nothing.
	const TRange<FFrameTime> Range = GetPlaybackRangeHelper(Sequence);
	const FFrameTime Current = MasterFrameTime;
	// With a range of 0 to 100, a forward step of one frame from 99.5 would reach 100.5 and stops
	// at 100. The same step from 100 counts as started outside and goes on to 101.
	const bool bStartedOutside = (Range.HasLowerBound() && Current <= Range.GetLowerBoundValue())
		|| (Range.HasUpperBound() && Current >= Range.GetUpperBoundValue());
	const bool bPastStart = Range.HasLowerBound() && Next <= Range.GetLowerBoundValue();
	const bool bPastEnd = Range.HasUpperBound() && Next >= Range.GetUpperBoundValue();
	if (bStartedOutside || (!bPastStart && !bPastEnd))
	{
		MasterFrameTime = Next;
		return;
	}
	const FFrameTime Target = bPastStart ? Range.GetLowerBoundValue() : Range.GetUpperBoundValue();
	Pause();
	SetSequencerTime(Target);
	// SetSequencerTime mutes the handler that would copy the new time back, so the position is
	// stored here by hand.
	MasterFrameTime = Target;
	if (UVantorFunctions::IsRecording()) UVantorFunctions::StopRecording(false);
}

// Gives the signed Sequencer speed that matches the recording speed: speed 2 gives 0.5 forwards
// and -0.5 backwards. Reviewing uses 1, as a take plays back in real time. The sign comes from the
// Sequencer's present speed, and without a Sequencer the result is -1.
float FVantorPlayback::ConvertRecordingSpeedToPlaybackRate() const
{
	const ISequencer* Current = GetSequencer();
	if (!Current) return -1.0f;
	const float Speed = HasPluginViewports() && PlaybackDisplayedRecording() != 0 ? 1.0f : UVantorFunctions::GetRecordingSettings().RecordingSpeed;
	const float Sign = Current->GetPlaybackSpeed() > 0.0f ? 1.0f : -1.0f;
	return Sign / Speed;
}

void FVantorPlayback::PlayForward()
{
	if (PlaybackState == EPlaybackState::Forward) return;
	const uint32 Recording = PlaybackDisplayedRecording();
	if (HasPluginViewports() && Recording != 0 && Tessaly::API::REV_GetDuration(static_cast<int32>(Recording)) <= ReviewTime)
	{
		// A take that is at its end starts again from the beginning. The jump pauses playback, so
		// it has to come before the state is set to Forward.
		JumpToFrameTime(PlaybackLowerOrZero(GetCurrentRange(true)));
	}
	PlaybackState = EPlaybackState::Forward;
	if (ISequencer* Current = GetSequencer())
	{
		// The sign must be right before OnPlay, because the play callback reads the direction back
		// from the speed and would otherwise set the state to Backwards. Passing false to OnPlay
		// keeps it from acting as a toggle that stops a running Sequencer.
		if (Current->GetPlaybackSpeed() < 0.0f) Current->SetPlaybackSpeed(-Current->GetPlaybackSpeed());
		Current->OnPlay(false);
	}
	Tessaly::API::REV_SetPlaybackState(CorePlaybackForward);
}

// Mirrors PlayForward by making the speed negative before OnPlay, for the same callback. It does
// not jump first, so it starts from the current position.
void FVantorPlayback::PlayReverse()
{
	if (PlaybackState == EPlaybackState::Backwards) return;
	PlaybackState = EPlaybackState::Backwards;
	if (ISequencer* Current = GetSequencer())
	{
		if (Current->GetPlaybackSpeed() > 0.0f) Current->SetPlaybackSpeed(-Current->GetPlaybackSpeed());
		Current->OnPlay(false);
	}
}

// The state changes before the Sequencer is paused, so callbacks raised by that pause already see
// Paused.
void FVantorPlayback::Pause()
{
	PlaybackState = EPlaybackState::Paused;
	Tessaly::API::REV_SetPlaybackState(CorePlaybackPaused);
	if (ISequencer* Current = GetSequencer()) Current->Pause();
}

// Also has an effect: when the state here is Paused but the Sequencer is still playing, scrubbing
// or otherwise moving, it pauses the Sequencer. The state kept here decides the result.
bool FVantorPlayback::IsPlaying()
{
	if (PlaybackState != EPlaybackState::Paused) return true;
	ISequencer* Current = GetSequencer();
	if (Current && Current->GetPlaybackStatus() != EMovieScenePlayerStatus::Stopped && Current->GetPlaybackStatus() != EMovieScenePlayerStatus::Paused)
	{
		Current->Pause();
	}
	return false;
}

// Uses exact equality, so a position a fraction of a frame from a bound is InRange, and so is one
// outside the range. An open bound gives InRange as well. When both bounds are equal, the start is
// tested first and wins.
EPlayheadPosition FVantorPlayback::GetPlayheadPosition() const
{
	const TRange<FFrameTime> Range = GetCurrentRange(true);
	if (!Range.HasLowerBound() || !Range.HasUpperBound()) return EPlayheadPosition::InRange;
	const FFrameTime Current = GetCurrentFrameTime();
	if (Current == Range.GetLowerBoundValue()) return EPlayheadPosition::AtStart;
	if (Current == Range.GetUpperBoundValue()) return EPlayheadPosition::AtEnd;
	return EPlayheadPosition::InRange;
}

// Review positions are frames at the take's rate counted from its start; master positions are
// display-rate frames of the sequence.
FFrameTime FVantorPlayback::GetCurrentFrameTime() const
{
	switch (GetPlaybackMode())
	{
	case EMode::Review: return PlaybackSecondsToFrameTime(ReviewTime, PlaybackRecordingFrameRate(PlaybackDisplayedRecording()));
	case EMode::Master: return MasterFrameTime;
	default: return FFrameTime(0);
	}
}

// Takes a sequence position that includes the review start offset, unlike GetCurrentFrameTime,
// which returns a review position without it.
void FVantorPlayback::SetCurrentFrameTime(FFrameTime Time)
{
	switch (GetPlaybackMode())
	{
	case EMode::Review:
	{
		const FFrameRate Rate = PlaybackRecordingFrameRate(PlaybackDisplayedRecording());
		// Review time lands on whole frames. At 24 fps with a review start of 100, time 112.4 is
		// 12.4 frames in, rounds to 12 and gives 0.5 seconds. Master mode keeps the fraction.
		const FFrameNumber Frames = (Time - GetReviewStartFrameTime()).RoundToFrame();
		ReviewTime = double(Frames.Value) * Rate.Denominator / Rate.Numerator;
		break;
	}
	case EMode::Master: MasterFrameTime = Time; break;
	default: break;
	}
}

// A review range runs from 0 to the take's duration and ignores bPlaybackRange. Master mode reads
// the Sequencer's root sequence, not the project setting, so it needs an open Sequencer. The
// fallback has both bounds at 0 rather than open ones, which makes callers that read its lower
// bound get 0.
TRange<FFrameTime> FVantorPlayback::GetCurrentRange(bool bPlaybackRange) const
{
	const TRange<FFrameTime> Empty(FFrameTime(0), FFrameTime(0));
	switch (GetPlaybackMode())
	{
	case EMode::Review:
	{
		const uint32 Recording = PlaybackDisplayedRecording();
		const double Duration = Tessaly::API::REV_GetDuration(static_cast<int32>(Recording));
		return TRange<FFrameTime>(FFrameTime(0), PlaybackSecondsToFrameTime(Duration, PlaybackRecordingFrameRate(Recording)));
	}
	case EMode::Master:
	{
		const ISequencer* Current = GetSequencer();
		if (!Current) return Empty;
		const UMovieSceneSequence* Root = Current->GetRootMovieSceneSequence();
		return bPlaybackRange ? GetPlaybackRangeHelper(Root) : GetWorkingRangeHelper(Root);
	}
	default: return Empty;
	}
}

// Reads the range in ticks and returns it in display-rate frames, the unit of MasterFrameTime, so
// the two can be compared directly.
TRange<FFrameTime> FVantorPlayback::GetPlaybackRangeHelper(const UMovieSceneSequence* Sequence)
{
	const UMovieScene* MovieScene = Sequence ? Sequence->GetMovieScene() : nullptr;
	if (!MovieScene) return TRange<FFrameTime>(FFrameTime(0), FFrameTime(0));
	const TRange<FFrameNumber> Ticks = MovieScene->GetPlaybackRange();
	const FFrameRate TickResolution = MovieScene->GetTickResolution();
	const FFrameRate DisplayRate = MovieScene->GetDisplayRate();
	return TRange<FFrameTime>(PlaybackToDisplayBound(Ticks.GetLowerBound(), TickResolution, DisplayRate, true), PlaybackToDisplayBound(Ticks.GetUpperBound(), TickResolution, DisplayRate, false));
}

TRange<FFrameTime> FVantorPlayback::GetWorkingRangeHelper(const UMovieSceneSequence* Sequence)
{
	const UMovieScene* MovieScene = Sequence ? Sequence->GetMovieScene() : nullptr;
	if (!MovieScene) return TRange<FFrameTime>(FFrameTime(0), FFrameTime(0));
	const FFrameRate DisplayRate = MovieScene->GetDisplayRate();
	const FMovieSceneEditorData& EditorData = MovieScene->GetEditorData();
	// The editor stores the working range in seconds, and multiplying by the rate turns it into
	// frames: 2.5 seconds at 24 fps is frame 60.
	return TRange<FFrameTime>(EditorData.WorkStart * DisplayRate, EditorData.WorkEnd * DisplayRate);
}

// Adds the elapsed review frames to the take's starting timecode. With a start of 01:00:00:00 at
// 24 fps and 1.5 seconds of review, 86400 + 36 frames give 01:00:01:12.
FVantorTimecode FVantorPlayback::GetCurrentReviewTimeTimecode() const
{
	FFrameRate Rate = FFrameRatePreset::DefaultRate();
	Tessaly::Timecode Start;
	const uint32 Recording = PlaybackDisplayedRecording();
	if (Recording != 0 && Tessaly::API::REC_GetStartingTimecode(static_cast<int32>(Recording), &Start))
	{
		Rate = PlaybackRecordingFrameRate(Recording);
	}
	else
	{
		// Resets the start in case the failed call wrote part of it; the count then begins at zero
		// at the default rate.
		Start = Tessaly::Timecode();
	}
	const FTimecode StartTimecode(Start.Hours, Start.Minutes, Start.Seconds, Start.Frames, Start.DropFrameFormat);
	// Floor keeps a frame's number on display until the next frame begins. The sum is 64-bit, and
	// the wrap at midnight brings it back into range before it is narrowed.
	const int64 Frame = int64(StartTimecode.ToFrameNumber(Rate).Value) + int64(std::floor(PlaybackFramesOfSeconds(ReviewTime, Rate)));
	const FTimecode Result = PlaybackTimecodeOfDay(Frame, Rate);
	FVantorTimecode Timecode;
	Timecode.Hours = Result.Hours;
	Timecode.Minutes = Result.Minutes;
	Timecode.Seconds = Result.Seconds;
	Timecode.Frames = Result.Frames;
	return Timecode;
}

double FVantorPlayback::GetMasterSequenceTimeSeconds() const
{
	if (GetPlaybackMode() != EMode::Master)
	{
		UE_LOG(VantorLog, Error, TEXT("Querying mastersequence time while not controlling a mastersequence! Returns 0!"));
		return 0.0;
	}
	if (!UVantorFunctions::GetMasterSequence())
	{
		UE_LOG(VantorLog, Error, TEXT("Querying mastersequence time with invalid mastersequence! Returns 0"));
		return 0.0;
	}
	return GetSequenceSecondsFromFrameTime(MasterFrameTime);
}

// Needs a take with its own sequence; a take without one logs an error and returns 0.
// MasterFrameTime holds the sampled time that AdvanceReviewTime last stored.
double FVantorPlayback::GetReviewMasterSequenceTime() const
{
	if (!HasPluginViewports() || PlaybackDisplayedRecording() == 0)
	{
		UE_LOG(VantorLog, Error, TEXT("Querying review mastersequence time while not reviewing! Returns 0!"));
		return 0.0;
	}
	if (!UVantorFunctions::GetRecordingMasterSequence(PlaybackRecordingIdentifier(PlaybackDisplayedRecording())))
	{
		UE_LOG(VantorLog, Error, TEXT("Querying review mastersequence time with invalid mastersequence! Returns 0"));
		return 0.0;
	}
	return GetSequenceSecondsFromFrameTime(MasterFrameTime);
}

// Returns display-rate frames, or root ticks when bTickResolution is set. Half a second is 12 at
// 24 fps but 12000 at 24000 ticks per second. Only the tick form needs an open Sequencer.
FFrameTime FVantorPlayback::GetSequenceFrameTimeFromSeconds(double Seconds, bool bTickResolution) const
{
	const ULevelSequence* Played = GetSequenceForPlaybackMode();
	if (!Played) return FFrameTime(0);
	if (!bTickResolution) return PlaybackSecondsToFrameTime(Seconds, PlaybackDisplayRateOf(Played));
	const ISequencer* Current = GetSequencer();
	return Current ? PlaybackSecondsToFrameTime(Seconds, Current->GetRootTickResolution()) : FFrameTime(0);
}

// Expects display-rate frames; a time in ticks must go through GetTimeAsDisplayRateTime first.
// Returns 0 without a Sequencer.
double FVantorPlayback::GetSequenceSecondsFromFrameTime(FFrameTime Time) const
{
	const ULevelSequence* Played = GetSequenceForPlaybackMode();
	return GetSequencer() && Played ? PlaybackFrameTimeToSeconds(Time, PlaybackDisplayRateOf(Played)) : 0.0;
}

// Ticks to display frames, as for times read from the Sequencer. GetTimeAsRootTickRateTime is the
// way back, for times written to it. Both return 0 without a Sequencer or a played sequence.
FFrameTime FVantorPlayback::GetTimeAsDisplayRateTime(FFrameTime Time) const
{
	const ISequencer* Current = GetSequencer();
	const ULevelSequence* Played = GetSequenceForPlaybackMode();
	return Current && Played ? ConvertFrameTime(Time, Current->GetRootTickResolution(), PlaybackDisplayRateOf(Played)) : FFrameTime(0);
}

FFrameTime FVantorPlayback::GetTimeAsRootTickRateTime(FFrameTime Time) const
{
	const ISequencer* Current = GetSequencer();
	const ULevelSequence* Played = GetSequenceForPlaybackMode();
	return Current && Played ? ConvertFrameTime(Time, PlaybackDisplayRateOf(Played), Current->GetRootTickResolution()) : FFrameTime(0);
}

// Takes a position relative to the review start. With a start of 100, position 12, 24 fps and
// 24000 ticks per second, the Sequencer is set to tick 112000.
void FVantorPlayback::SetSequencerTime(FFrameTime Time)
{
	// While this is set, OnGlobalTimeChanged still refreshes the camera state but does not take
	// the new time as input, which would overwrite or round the position the caller is setting.
	bSettingSequencerTime = true;
	ISequencer* Current = GetSequencer();
	if (Current && GetSequenceForPlaybackMode())
	{
		const EMovieScenePlayerStatus::Type Status = Current->GetPlaybackStatus();
		// The Sequencer is stopped for the change and then given its earlier status back, so a
		// seek does not end running playback.
		Current->SetPlaybackStatus(EMovieScenePlayerStatus::Stopped);
		const FFrameTime Global = GetTimeAsRootTickRateTime(GetReviewStartFrameTime()) + GetTimeAsRootTickRateTime(Time);
		Current->SetGlobalTime(Global, true);
		Current->SetPlaybackStatus(Status);
	}
	bSettingSequencerTime = false;
}

// Pauses and moves to a position relative to the review start. During a recording, or without a
// Sequencer, only the stored position changes. Otherwise the position is held to the range, the
// Sequencer follows and listeners are told.
void FVantorPlayback::JumpToFrameTime(FFrameTime Time)
{
	Pause();
	SetCurrentFrameTime(GetReviewStartFrameTime() + Time);
	if (!GetSequencer() || UVantorFunctions::IsRecording()) return;
	const TRange<FFrameTime> Range = GetCurrentRange(true);
	const bool bClosed = Range.HasLowerBound() && Range.HasUpperBound();
	// Empty and open ranges do not limit the jump. In a range of 0 to 100, position 120 goes to
	// JumpToEnd, which calls back with 100; the strict comparison lets that through, so the
	// recursion ends after one round.
	if (bClosed && Range.GetLowerBoundValue() < Range.GetUpperBoundValue())
	{
		if (Time < Range.GetLowerBoundValue())
		{
			JumpToStart();
			return;
		}
		if (Time > Range.GetUpperBoundValue())
		{
			JumpToEnd();
			return;
		}
	}
	SetSequencerTime(Time);
	OnSequenceStateChanged();
	FVantorRuntimeDelegates::OnSequenceTimeChanged.ExecuteIfBound();
}

// Does nothing while recording. A time outside the range goes to the nearer bound through
// JumpToFrameTime. Inside the range, review time keeps the exact seconds, where JumpToFrameTime
// would round them to a whole frame.
void FVantorPlayback::JumpToTime(double Seconds)
{
	if (UVantorFunctions::IsRecording()) return;
	const ULevelSequence* Played = GetSequenceForPlaybackMode();
	const uint32 Recording = PlaybackDisplayedRecording();
	// Without a sequence the take's own rate is used, and 30/1 if there is no take either.
	const FFrameRate Rate = Played ? PlaybackDisplayRateOf(Played) : Recording != 0 ? PlaybackRecordingFrameRate(Recording) : FFrameRate(30, 1);
	const FFrameTime Time = PlaybackSecondsToFrameTime(Seconds, Rate);
	const TRange<FFrameTime> Range = GetCurrentRange(true);
	if (Range.HasLowerBound() && Range.GetLowerBoundValue().AsDecimal() > Time.AsDecimal())
	{
		JumpToFrameTime(Range.GetLowerBoundValue());
		return;
	}
	if (Range.HasUpperBound() && Time.AsDecimal() > Range.GetUpperBoundValue().AsDecimal())
	{
		JumpToFrameTime(Range.GetUpperBoundValue());
		return;
	}
	// Comes before the position is stored, because callbacks raised by the pause may write a
	// position themselves.
	Pause();
	const bool bCanSetSequencer = GetSequencer() && Played;
	switch (GetPlaybackMode())
	{
	case EMode::Master:
		if (!bCanSetSequencer) return;
		MasterFrameTime = Time;
		break;
	case EMode::Review: ReviewTime = Seconds; break;
	default: return;
	}
	// A take without a sequence or Sequencer has its review time moved all the same, but no
	// time-change notice is sent.
	if (!bCanSetSequencer) return;
	SetSequencerTime(Time);
	FVantorRuntimeDelegates::OnSequenceTimeChanged.ExecuteIfBound();
}

void FVantorPlayback::JumpToStart()
{
	const TRange<FFrameTime> Range = GetCurrentRange(true);
	if (Range.HasLowerBound()) JumpToFrameTime(Range.GetLowerBoundValue());
}

void FVantorPlayback::JumpToEnd()
{
	const TRange<FFrameTime> Range = GetCurrentRange(true);
	if (Range.HasUpperBound()) JumpToFrameTime(Range.GetUpperBoundValue());
}

// Delta is in the units of GetCurrentFrameTime: frames of the take in review, display-rate frames
// in master mode. A skip past a bound is handled by JumpToFrameTime.
void FVantorPlayback::FrameSkip(FFrameTime Delta)
{
	JumpToFrameTime(GetCurrentFrameTime() + Delta);
}

// Shows the given time in the level at once instead of waiting for Update. The Sequencer is opened
// first, then moved, and the bound actors are ticked last so that they see the new time.
void FVantorPlayback::ForceUpdateToLevelTo(ULevelSequence* Sequence, double Seconds)
{
	const ISequencer* Current = GetSequencer();
	if (Sequence && (!Current || Current->GetRootMovieSceneSequence() != Sequence)) InitializeSequencer(Sequence);
	MasterFrameTime = PlaybackSecondsToFrameTime(Seconds, PlaybackDisplayRateOf(GetSequenceForPlaybackMode()));
	SetSequencerTime(MasterFrameTime);
	OnSequenceStateChanged();
	UpdateSequenceForActors(PlaybackBehaviour().GetRuntimeCurrentDelta(), true, TArray<AActor*>());
}

// Ticks the given actors directly; with bForce, actors bound to the master sequence's possessables
// are added. The array is a copy, so the caller's list stays as it was. Duplicates are not
// filtered, so an actor listed twice is ticked twice.
void FVantorPlayback::UpdateSequenceForActors(double DeltaSeconds, bool bForce, TArray<AActor*> Actors)
{
	ISequencer* Current = GetSequencer();
	UMovieScene* MovieScene = MasterSequence.IsValid() ? MasterSequence->GetMovieScene() : nullptr;
	if (bForce && Current && MovieScene)
	{
		for (int32 Index = 0; Index < MovieScene->GetPossessableCount(); ++Index)
		{
			for (const TWeakObjectPtr<UObject>& Bound : Current->FindBoundObjects(MovieScene->GetPossessable(Index).GetGuid(), Current->GetFocusedTemplateID()))
			{
				if (AActor* Actor = Cast<AActor>(Bound.Get())) Actors.Add(Actor);
			}
		}
	}
	const bool bExporting = PlaybackBehaviour().Export.GetExportingStatus().bIsExporting;
	for (AActor* Actor : Actors)
	{
		if (!IsValid(Actor)) continue;
		if (bExporting)
		{
			// Rendered frames need the meshes posed at the exported time, not at the last tick's.
			TArray<USkeletalMeshComponent*> Meshes;
			Actor->GetComponents(Meshes, false);
			for (USkeletalMeshComponent* Mesh : Meshes)
			{
				// The order matters: animation advances first, bones and follower meshes are then
				// refreshed from it, and the render state is marked dirty last so that the
				// renderer picks up the finished pose.
				Mesh->TickAnimation(static_cast<float>(DeltaSeconds), false);
				Mesh->RefreshBoneTransforms();
				Mesh->RefreshFollowerComponents();
				Mesh->UpdateComponentToWorld();
				Mesh->FinalizeBoneTransform();
				Mesh->MarkRenderTransformDirty();
				Mesh->MarkRenderDynamicDataDirty();
			}
		}
		Actor->Tick(static_cast<float>(DeltaSeconds));
	}
}

// Opens the sequence in its editor, takes over that editor's Sequencer and binds the callbacks.
// Returns whether a Sequencer with a root sequence is held afterwards.
bool FVantorPlayback::InitializeSequencer(ULevelSequence* Sequence)
{
	bOpeningAssetEditor = true;
	if (Sequence) UVantorFunctions::AddRemoveMuteNodeForMetadataTrackInSequence(Sequence, false);
	UAssetEditorSubsystem* Editors = PlaybackAssetEditors();
	if (Editors && Editors->OpenEditorForAsset(Sequence, EToolkitMode::Standalone, TSharedPtr<IToolkitHost>(), true, EAssetTypeActivationOpenedMethod::Edit))
	{
		if (IAssetEditorInstance* Editor = Editors->FindEditorForAsset(Sequence, false))
		{
			// The cast is unchecked and relies on the editor of a level sequence being a level
			// sequence toolkit.
			const TSharedPtr<ISequencer> Opened = static_cast<ILevelSequenceEditorToolkit*>(Editor)->GetSequencer();
			// The Sequencer of another sequence stops calling this playback.
			if (Opened.Get() != GetSequencer()) ClearMasterSequence();
			Sequencer = Opened;
		}
		MasterSequence = Sequence;
	}
	bOpeningAssetEditor = false;

	ISequencer* Current = GetSequencer();
	// Binds once per Sequencer, so opening the same one again neither doubles the callbacks nor
	// resets the position. AddRaw does not keep this object alive, so ClearMasterSequence has to
	// run before it is destroyed.
	if (Current && !Current->OnPlayEvent().IsBoundToObject(this))
	{
		PlayEventHandle = Current->OnPlayEvent().AddRaw(this, &FVantorPlayback::OnSequenceStateChanged);
		StopEventHandle = Current->OnStopEvent().AddRaw(this, &FVantorPlayback::OnSequenceStateChanged);
		BeginScrubbingHandle = Current->OnBeginScrubbingEvent().AddRaw(this, &FVantorPlayback::OnBeginScrubbing);
		EndScrubbingHandle = Current->OnEndScrubbingEvent().AddRaw(this, &FVantorPlayback::OnEndScrubbing);
		GlobalTimeChangedHandle = Current->OnGlobalTimeChanged().AddRaw(this, &FVantorPlayback::OnGlobalTimeChanged);
		const uint32 Recording = PlaybackDisplayedRecording();
		if (Recording != 0 && MasterSequence.IsValid() && MasterSequence->GetMovieScene())
		{
			// Gives the sequence the take's rate, so that sequence frames and review frames have
			// the same length.
			MasterSequence->GetMovieScene()->SetDisplayRate(PlaybackRecordingFrameRate(Recording));
		}
		const FFrameTime Start = PlaybackLowerOrZero(GetCurrentRange(true));
		// The Sequencer starts on a whole frame, while master mode stores the unrounded lower
		// bound. In review the stored review time is left as it is.
		SetSequencerTime(FFrameTime(Start.RoundToFrame()));
		if (GetPlaybackMode() == EMode::Master) SetCurrentFrameTime(Start);
		Current->NotifyMovieSceneDataChanged(EMovieSceneDataChangeType::RefreshAllImmediately);
	}
	return Current && Current->GetRootMovieSceneSequence();
}

// Unbinds the callbacks and drops the Sequencer, but leaves MasterSequence set. The handles belong
// to the Sequencer held now, so this must run before another one is assigned.
void FVantorPlayback::ClearMasterSequence()
{
	if (ISequencer* Current = GetSequencer())
	{
		Current->OnPlayEvent().Remove(PlayEventHandle);
		Current->OnStopEvent().Remove(StopEventHandle);
		Current->OnBeginScrubbingEvent().Remove(BeginScrubbingHandle);
		Current->OnEndScrubbingEvent().Remove(EndScrubbingHandle);
		Current->OnGlobalTimeChanged().Remove(GlobalTimeChangedHandle);
	}
	Sequencer.Reset();
}

// Rewinds to the start while the Sequencer is still held, then lets go of it and closes its editor
// and tab. A null Sequence stops after the rewind unless bForce is set, in which case the
// callbacks and the tab still go.
void FVantorPlayback::CloseSequenceAssetOpenedInEditor(ULevelSequence* Sequence, bool bForce)
{
	const FFrameTime Start = PlaybackLowerOrZero(GetCurrentRange(true));
	SetSequencerTime(FFrameTime(Start.RoundToFrame()));
	if (GetPlaybackMode() == EMode::Master) SetCurrentFrameTime(Start);
	if (Sequence) UVantorFunctions::AddRemoveMuteNodeForMetadataTrackInSequence(Sequence, true);
	else if (!bForce) return;
	// The bindings go before the reference, so a Sequencer someone else holds calls nothing here.
	ClearMasterSequence();
	UAssetEditorSubsystem* Editors = PlaybackAssetEditors();
	if (Editors && Editors->FindEditorForAsset(Sequence, false)) Editors->CloseAllEditorsForAsset(Sequence);
	FLevelEditorModule* LevelEditor = FModuleManager::GetModulePtr<FLevelEditorModule>(TEXT("LevelEditor"));
	const TSharedPtr<FTabManager> Tabs = LevelEditor ? LevelEditor->GetLevelEditorTabManager() : nullptr;
	if (const TSharedPtr<SDockTab> Tab = Tabs ? Tabs->FindExistingLiveTab(FTabId(TEXT("Sequencer"))) : nullptr) Tab->RequestCloseTab();
}

// Copies the Sequencer's status into PlaybackState, so that playing or stopping in the editor has
// the same result as the methods here.
void FVantorPlayback::OnSequenceStateChanged()
{
	ISequencer* Current = GetSequencer();
	if (!Current) return;
	switch (Current->GetPlaybackStatus())
	{
	case EMovieScenePlayerStatus::Playing:
	{
		PlaybackState = Current->GetPlaybackSpeed() < 0.0f ? EPlaybackState::Backwards : EPlaybackState::Forward;
		const float Rate = ConvertRecordingSpeedToPlaybackRate();
		// Sets the speed only if it differs. At recording speed 2, a Sequencer started at 1 is
		// corrected to 0.5, and the sign is kept, so the direction does not change.
		if (Current->GetPlaybackSpeed() != Rate) Current->SetPlaybackSpeed(Rate);
		break;
	}
	case EMovieScenePlayerStatus::Stopped:
	{
		PlaybackState = EPlaybackState::Paused;
		const ULevelSequence* Master = UVantorFunctions::GetMasterSequence();
		if (!Master || !UVantorFunctions::IsRecording()) break;
		const FFrameTime Time = ConvertFrameTime(Current->GetGlobalTime().Time, Current->GetRootTickResolution(), Current->GetFocusedDisplayRate());
		const TRange<FFrameTime> Range = GetPlaybackRangeHelper(Master);
		// A stop beyond the range ends the recording. A stop inside it or exactly on a bound does
		// not, since the comparisons are strict.
		const bool bBefore = Range.HasLowerBound() && Time < Range.GetLowerBoundValue();
		const bool bAfter = Range.HasUpperBound() && Time > Range.GetUpperBoundValue();
		if (bBefore || bAfter) UVantorFunctions::StopRecording(false);
		break;
	}
	default:
		// The remaining statuses, such as scrubbing or stepping, count as paused.
		Pause();
		break;
	}
}

// Brings a time change made in the Sequencer into the stored position. The camera state is
// refreshed before the checks, so it also follows changes made through SetSequencerTime.
void FVantorPlayback::OnGlobalTimeChanged()
{
	PlaybackBehaviour().SetCameraState();
	ISequencer* Current = GetSequencer();
	ULevelSequence* Played = GetSequenceForPlaybackMode();
	if (bSettingSequencerTime || !Current || !Played) return;
	SetCurrentFrameTime(GetTimeAsDisplayRateTime(Current->GetGlobalTime().Time));
	OnSequenceStateChanged();
	// Reviewing a take plays that take's sequence, which is not the project's master sequence.
	if (UVantorFunctions::IsRecording() || GetPlaybackMode() != EMode::Master) return;
	if (Played->GetPathName().StartsWith(PlaybackReviewSequencePrefix, ESearchCase::IgnoreCase)) return;
	// Sends the core the settings of the sequence after a move in master mode; during a recording
	// they are left alone.
	const Tessaly::MasterSequenceSettings Settings = MakeMasterSequenceSettings(Played, Tessaly::MasterSequenceSettings());
	Tessaly::API::REC_SetMasterSequenceSequenceSettings(&Settings);
}

// The Sequencer's time is at its tick resolution; positions are display-rate frames after the
// review start, as the time-change handler converts them.
void FVantorPlayback::OnBeginScrubbing()
{
	bIsScrubbing = true;
	// SetSequencerTime adds the review start, so it is subtracted first. Tick 112000 at 24000
	// ticks per second and 24 fps is frame 112; less a start of 100 it is 12, which maps back to
	// tick 112000.
	if (const ISequencer* Current = GetSequencer()) SetSequencerTime(GetTimeAsDisplayRateTime(Current->GetGlobalTime().Time) - GetReviewStartFrameTime());
}

void FVantorPlayback::OnEndScrubbing()
{
	// An end without a matching begin is ignored. The flag is cleared last, so it still reads as
	// scrubbing while the state and time are updated.
	if (!bIsScrubbing) return;
	OnSequenceStateChanged();
	if (const ISequencer* Current = GetSequencer()) SetSequencerTime(GetTimeAsDisplayRateTime(Current->GetGlobalTime().Time) - GetReviewStartFrameTime());
	bIsScrubbing = false;
}
