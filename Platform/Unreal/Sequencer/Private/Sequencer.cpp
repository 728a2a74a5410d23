/*
 * Moves a sequence's time and evaluates the sequence over each move. Tick and SetGlobalTime both
 * store the new time, hand the old one to EvaluateFrom and raise the time event last, so listeners
 * run after the evaluation and read the new time. Play, pause and scrubbing all go through
 * SetPlaybackStatus, which decides whether the play or stop event is due. The free functions drive
 * scrubbing or read what the Sequencer has recorded.
 */
#include "Sequencer.h"

#include "Editor.h"
#include "Engine/World.h"
#include "ISequencerModule.h"
#include "Modules/ModuleManager.h"
#include "MovieScene.h"
#include "MovieSceneSequence.h"

namespace
{
	// A Sequencer whose sequence is gone counts in the engine's defaults.
	const UMovieScene* RootMovieScene(const UMovieSceneSequence* Sequence)
	{
		return Sequence ? Sequence->GetMovieScene() : nullptr;
	}
}

FFrameRate FSequencer::GetRootTickResolution() const
{
	const UMovieScene* MovieScene = RootMovieScene(GetRootMovieSceneSequence());
	return MovieScene ? MovieScene->GetTickResolution() : FFrameRate(24000, 1);
}

FFrameRate FSequencer::GetFocusedDisplayRate() const
{
	const UMovieScene* MovieScene = RootMovieScene(GetRootMovieSceneSequence());
	return MovieScene ? MovieScene->GetDisplayRate() : FFrameRate(30, 1);
}

// Setting the current status again raises nothing. The status is stored before the events, so a
// listener that asks for it gets the new one.
void FSequencer::SetPlaybackStatus(EMovieScenePlayerStatus::Type InPlaybackStatus)
{
	if (InPlaybackStatus == Status) return;
	const bool bWasPlaying = Status == EMovieScenePlayerStatus::Playing;
	Status = InPlaybackStatus;
	if (bWasPlaying) StopEvent.Broadcast();
	if (Status == EMovieScenePlayerStatus::Playing) PlayEvent.Broadcast();
}

void FSequencer::OnPlay(bool bTogglePlay)
{
	if (bTogglePlay && Status == EMovieScenePlayerStatus::Playing)
	{
		Pause();
		return;
	}
	SetPlaybackStatus(EMovieScenePlayerStatus::Playing);
}

// A changed time is evaluated whatever bEvaluateImmediately says. The flag matters when the time
// stays the same: it then forces an evaluation, without the time event.
void FSequencer::SetGlobalTime(FFrameTime InFrameTime, bool bEvaluateImmediately)
{
	if (bEvaluateImmediately) ++ImmediateEvaluations;
	if (InFrameTime == GlobalTime)
	{
		// Previous and current time are equal here, so the evaluated range has no length.
		if (bEvaluateImmediately) EvaluateFrom(GlobalTime);
		return;
	}
	const FFrameTime PreviousTime = GlobalTime;
	GlobalTime = InFrameTime;
	EvaluateFrom(PreviousTime);
	GlobalTimeChanged.Broadcast();
}

// Sub-sequences are not entered here, so only the root's bindings are found.
TArrayView<TWeakObjectPtr<UObject>> FSequencer::FindBoundObjects(const FGuid& ObjectBindingID, FMovieSceneSequenceIDRef SequenceID)
{
	return IMovieScenePlayer::FindBoundObjects(ObjectBindingID, SequenceID);
}

UObject* FSequencer::GetPlaybackContext() const
{
	return GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
}

void FSequencer::EvaluateFrom(FFrameTime PreviousTime)
{
	UMovieSceneSequence* Root = GetRootMovieSceneSequence();
	if (!Root) return;
	// The template instance is set up on the first evaluation, not in the constructor, and again
	// if it holds a different sequence.
	if (RootTemplateInstance.GetSequence() != Root) RootTemplateInstance.Initialize(*Root, *this);
	RootTemplateInstance.Evaluate(FMovieSceneContext(FMovieSceneEvaluationRange(GlobalTime, PreviousTime, GetRootTickResolution())), *this);
}

void FSequencer::Tick(float DeltaTime)
{
	if (Status != EMovieScenePlayerStatus::Playing || !RootSequence.IsValid()) return;
	// Seconds become ticks: 0.5 s at speed 2 and 24000 ticks a second is a step of 24000. A
	// negative speed steps backwards.
	const FFrameTime Step = FFrameTime::FromDecimal(double(DeltaTime) * PlaybackSpeed * GetRootTickResolution().AsDecimal());
	// Without movement, as at speed 0, there is neither an evaluation nor a time event.
	if (Step == FFrameTime(0)) return;
	const FFrameTime PreviousTime = GlobalTime;
	GlobalTime = GlobalTime + Step;
	EvaluateFrom(PreviousTime);
	GlobalTimeChanged.Broadcast();
}

namespace UE::StandIn
{
	void BeginScrubbing(ISequencer& Sequencer)
	{
		// The status changes first, so a playing Sequencer raises its stop event before the
		// scrubbing one.
		Sequencer.SetPlaybackStatus(EMovieScenePlayerStatus::Scrubbing);
		Sequencer.OnBeginScrubbingEvent().Broadcast();
	}

	void EndScrubbing(ISequencer& Sequencer)
	{
		// Ends in Stopped even if the Sequencer was playing before the scrub; playback does not
		// resume.
		Sequencer.SetPlaybackStatus(EMovieScenePlayerStatus::Stopped);
		Sequencer.OnEndScrubbingEvent().Broadcast();
	}

	TArray<EMovieSceneDataChangeType> GetNotifiedDataChanges(const ISequencer& Sequencer)
	{
		// The cast is unchecked, here and in the two readers below: the Sequencer passed in must
		// be an FSequencer.
		return static_cast<const FSequencer&>(Sequencer).NotifiedDataChanges;
	}

	int32 GetNumImmediateEvaluations(const ISequencer& Sequencer)
	{
		return static_cast<const FSequencer&>(Sequencer).ImmediateEvaluations;
	}

	TArray<TWeakObjectPtr<UObject>> GetCameraCutUpdates(const ISequencer& Sequencer)
	{
		return static_cast<const FSequencer&>(Sequencer).CameraCutUpdates;
	}
}

void FSequencer::MakeTrackEditors(const TSharedRef<ISequencer>& Self)
{
	// Without the module the list stays as it was. Factories registered after this call give this
	// Sequencer no editor.
	if (const ISequencerModule* Module = FModuleManager::GetModulePtr<ISequencerModule>(TEXT("Sequencer"))) TrackEditors = UE::StandIn::CreateTrackEditors(*Module, Self);
}

TSharedPtr<ISequencerTrackEditor> FSequencer::FindTrackEditor(const UMovieSceneTrack& Track) const
{
	for (const TSharedRef<ISequencerTrackEditor>& Editor : TrackEditors)
	{
		// The first match wins, so when several editors support a class, the one whose factory was
		// registered earliest is used.
		if (Editor->SupportsType(Track.GetClass())) return Editor;
	}
	return nullptr;
}
