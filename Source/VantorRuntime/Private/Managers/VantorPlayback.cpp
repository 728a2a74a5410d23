/*
 * Supplies the range, time and frame rate of whatever is on display, and moves that time on a
 * jump. A recording under review takes precedence over the master sequence, and the two keep
 * separate clocks: CurrentReviewTime in seconds, MasterSequenceFrameTime in display frames. Update
 * keeps MasterSequence and Sequencer in step with the core's settings, and the other methods read
 * them. Range and time are empty or zero without a plug-in viewport.
 */
#include "Playback/VantorPlayback.h"

#include "Converters/CoreTextConverters.h"
#include "Editor.h"
#include "ILevelSequenceEditorToolkit.h"
#include "MovieScene.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

namespace
{
	bool HasPluginViewport()
	{
		const FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
		return Behaviour && Behaviour->HasActiveViewports();
	}

	FFrameRate RecordingFrameRate(uint32 Recording)
	{
		FFrameRatePreset Preset;
		FVantorIdentifier Id;
		Id.Identifier = Recording;
		UVantorFunctions::GetRecordingFrameRateSetting(Id, Preset);
		return FFrameRate(Preset.Numerator, Preset.Denominator);
	}

	ULevelSequence* FindMasterSequenceInMemory()
	{
		Tessaly::MasterSequenceSettings Settings;
		Tessaly::API::REC_GetMasterSequenceSettings(&Settings);
		const FString Path = CoreStringToFString(Settings.MasterSequence.Asset);
		if (Settings.bHasMasterSequence == 0 || Path.IsEmpty()) return nullptr;
		// Finds the sequence only if it is already loaded; null otherwise.
		return Cast<ULevelSequence>(StaticFindObject(ULevelSequence::StaticClass(), nullptr, *Path));
	}

	// Converts one end of a range from ticks to display frames and keeps its kind. At 24000 ticks
	// and 24 frames per second, tick 48000 becomes frame 48. An open bound has no value to read,
	// so it is returned first.
	TRangeBound<FFrameTime> ToDisplayRate(const TRangeBound<FFrameNumber>& Bound, FFrameRate TickResolution, FFrameRate DisplayRate)
	{
		if (Bound.IsOpen()) return TRangeBound<FFrameTime>::Open();
		const FFrameTime Time = ConvertFrameTime(FFrameTime(Bound.GetValue()), TickResolution, DisplayRate);
		return Bound.IsInclusive() ? TRangeBound<FFrameTime>::Inclusive(Time) : TRangeBound<FFrameTime>::Exclusive(Time);
	}
}

uint32 FVantorPlayback::DisplayedRecording() const
{
	const FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
	// Zero stands for no recording under review; callers test for it to choose between review and
	// sequence.
	return Behaviour ? Behaviour->ReviewTools.GetReviewSequence().Identifier : 0;
}

UMovieScene* FVantorPlayback::SequencerMovieScene() const
{
	const ISequencer* Current = GetSequencer();
	const UMovieSceneSequence* Root = Current ? Current->GetRootMovieSceneSequence() : nullptr;
	return Root ? Root->GetMovieScene() : nullptr;
}

FFrameRate FVantorPlayback::CurrentDisplayRate() const
{
	if (const uint32 Recording = DisplayedRecording()) return RecordingFrameRate(Recording);
	if (const UMovieScene* MovieScene = SequencerMovieScene()) return MovieScene->GetDisplayRate();
	// The rate when there is neither a recording nor an open Sequencer, so a conversion still has
	// a valid rate.
	return FFrameRate(30, 1);
}

TRange<FFrameTime> FVantorPlayback::GetCurrentRange(bool bPlaybackRange) const
{
	// The lower end is included and the upper is not, so equal ends make a range that contains
	// nothing.
	const TRange<FFrameTime> Empty(FFrameTime(0), FFrameTime(0));
	if (!HasPluginViewport()) return Empty;
	if (const uint32 Recording = DisplayedRecording())
	{
		const double Duration = Tessaly::API::REV_GetDuration(static_cast<int32>(Recording));
		// The duration is in seconds: 2.5 seconds at 24 frames per second gives frames 0 to 60,
		// with 60 excluded.
		return TRange<FFrameTime>(FFrameTime(0), Duration * RecordingFrameRate(Recording));
	}
	const UMovieScene* MovieScene = MasterSequence.IsValid() ? SequencerMovieScene() : nullptr;
	if (!MovieScene) return Empty;
	const FFrameRate DisplayRate = MovieScene->GetDisplayRate();
	if (!bPlaybackRange)
	{
		const FMovieSceneEditorData& EditorData = MovieScene->GetEditorData();
		// The working range is stored in seconds, while the playback range below is in ticks,
		// hence the two conversions.
		return TRange<FFrameTime>(EditorData.WorkStart * DisplayRate, EditorData.WorkEnd * DisplayRate);
	}
	const TRange<FFrameNumber> Ticks = MovieScene->GetPlaybackRange();
	const FFrameRate TickResolution = MovieScene->GetTickResolution();
	return TRange<FFrameTime>(ToDisplayRate(Ticks.GetLowerBound(), TickResolution, DisplayRate), ToDisplayRate(Ticks.GetUpperBound(), TickResolution, DisplayRate));
}

FFrameTime FVantorPlayback::GetCurrentFrameTime() const
{
	if (!HasPluginViewport()) return FFrameTime(0);
	if (const uint32 Recording = DisplayedRecording())
	{
		// The sub-frame stays below 1, as frame times keep it.
		return CurrentReviewTime * RecordingFrameRate(Recording);
	}
	return MasterSequence.IsValid() ? MasterSequenceFrameTime : FFrameTime(0);
}

double FVantorPlayback::Update(double)
{
	// The Sequencer of a level sequence editor open on the master sequence is the one played. An
	// open sequence is in memory, so a missing one is not loaded again on every tick.
	ULevelSequence* Master = FindMasterSequenceInMemory();
	// The time and the Sequencer belong to the former sequence, so both are dropped with it. The
	// search for an editor below then starts afresh.
	if (Master != MasterSequence.Get())
	{
		MasterSequence = Master;
		MasterSequenceFrameTime = FFrameTime(0);
		Sequencer.Reset();
	}
	if (Master && !Sequencer.IsValid() && GEditor)
	{
		// The false keeps the editor window from being brought to the front, as this can run on
		// each tick until an editor is found.
		IAssetEditorInstance* Editor = GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->FindEditorForAsset(Master, false);
		// The cast relies on the asset being a level sequence, whose editor is the level sequence
		// toolkit.
		if (Editor) Sequencer = static_cast<ILevelSequenceEditorToolkit*>(Editor)->GetSequencer();
	}
	// Review and sequence time advance only while a take or a master sequence plays, which needs
	// a plug-in viewport; without viewports nothing is played, and the time of nothing is 0.
	return 0.0;
}

void FVantorPlayback::JumpToTime(double Seconds)
{
	// A jump is ignored while recording.
	if (Tessaly::API::REC_IsRecording()) return;
	const FFrameRate Rate = CurrentDisplayRate();
	const TRange<FFrameTime> Range = GetCurrentRange(true);
	FFrameTime Time = Seconds * Rate;
	if (Range.HasLowerBound() && Time < Range.GetLowerBoundValue()) Time = Range.GetLowerBoundValue();
	// The clamp lands on the upper bound itself, even where the range excludes it: in a range of 0
	// to 60 at 24 frames per second, a jump to 10 seconds is frame 240 and ends at 60. Without a
	// plug-in viewport the range is empty at 0, so the jump goes to 0.
	if (Range.HasUpperBound() && Time > Range.GetUpperBoundValue()) Time = Range.GetUpperBoundValue();
	PlaybackState = EPlaybackState::Paused;
	if (DisplayedRecording() == 0 && MasterSequence.IsValid())
	{
		MasterSequenceFrameTime = Time;
		if (ISequencer* Current = GetSequencer())
		{
			// Sequencer counts in ticks of its root resolution, not display frames: frame 48 at 24
			// per second is tick 48000 at a resolution of 24000.
			Current->SetGlobalTime(ConvertFrameTime(Time, Rate, Current->GetRootTickResolution()));
		}
	}
	else
	{
		// Converted back from the clamped frames, so the review time respects the range too.
		CurrentReviewTime = Rate.AsSeconds(Time);
	}
	// Sent last, so a listener reads the new time and the paused state.
	FVantorRuntimeDelegates::OnSequenceTimeChanged.ExecuteIfBound();
}
