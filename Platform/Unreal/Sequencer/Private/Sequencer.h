// FSequencer: the Sequencer of one open level sequence editor.
#pragma once

#include "ISequencer.h"
#include "LevelSequenceSpawnRegister.h"
#include "MovieSceneSequence.h"
#include "TickableEditorObject.h"
#include "UObject/WeakObjectPtr.h"

// Holds the playback state of one root sequence and is itself the player that the sequence is
// evaluated with. It must be owned by a shared pointer, and MakeTrackEditors is a separate step
// after construction because the editors need a shared reference to the finished object.
class FSequencer : public ISequencer, public FTickableEditorObject
{
public:
	explicit FSequencer(UMovieSceneSequence* InRootSequence) : RootSequence(InRootSequence) {}
	// What the sequence spawned goes with its editor.
	~FSequencer() override { RootTemplateInstance.Finish(*this); }

	UMovieSceneSequence* GetRootMovieSceneSequence() const override { return RootSequence.Get(); }
	// Focus never leaves the root, so the focused sequence, local time and template ID below are
	// all the root's.
	UMovieSceneSequence* GetFocusedMovieSceneSequence() const override { return RootSequence.Get(); }
	FFrameRate GetRootTickResolution() const override;
	FFrameRate GetFocusedDisplayRate() const override;

	EMovieScenePlayerStatus::Type GetPlaybackStatus() const override { return Status; }
	void SetPlaybackStatus(EMovieScenePlayerStatus::Type InPlaybackStatus) override;
	void Pause() override { SetPlaybackStatus(EMovieScenePlayerStatus::Stopped); }
	void OnPlay(bool bTogglePlay = true) override;
	float GetPlaybackSpeed() const override { return PlaybackSpeed; }
	// Takes effect at the next Tick. Zero holds the time still while the status remains Playing.
	void SetPlaybackSpeed(float InPlaybackSpeed) override { PlaybackSpeed = InPlaybackSpeed; }

	FQualifiedFrameTime GetGlobalTime() const override { return FQualifiedFrameTime(GlobalTime, GetRootTickResolution()); }
	FQualifiedFrameTime GetLocalTime() const override { return GetGlobalTime(); }
	void SetGlobalTime(FFrameTime InFrameTime, bool bEvaluateImmediately = false) override;

	// Only records the change: the refresh kinds evaluate nothing here either.
	void NotifyMovieSceneDataChanged(EMovieSceneDataChangeType DataChangeType) override { NotifiedDataChanges.Add(DataChangeType); }
	void OnAddTrack(const TWeakObjectPtr<UMovieSceneTrack>& InTrack, const FGuid& ObjectBinding) override { AddedTracks.Add({InTrack, ObjectBinding}); }

	// One editor per track editor factory registered now, as an opening Sequencer makes them.
	void MakeTrackEditors(const TSharedRef<ISequencer>& Self);
	// The editor that shows tracks of that class; null when none does.
	TSharedPtr<ISequencerTrackEditor> FindTrackEditor(const UMovieSceneTrack& Track) const;

	FMovieSceneSequenceIDRef GetFocusedTemplateID() const override { return MovieSceneSequenceID::Root; }
	TArrayView<TWeakObjectPtr<UObject>> FindBoundObjects(const FGuid& ObjectBindingID, FMovieSceneSequenceIDRef SequenceID) override;

	FMovieSceneRootEvaluationTemplateInstance& GetEvaluationTemplate() override { return RootTemplateInstance; }
	UObject* GetPlaybackContext() const override;
	FMovieSceneSpawnRegister& GetSpawnRegister() override { return SpawnRegister; }
	// Records the camera, null included, whether or not camera cuts are enabled for the viewport;
	// no viewport is touched here.
	void UpdateCameraCut(UObject* CameraObject, const EMovieSceneCameraCutParams& /*CameraCutParams*/) override { CameraCutUpdates.Add(CameraObject); }
	bool IsPerspectiveViewportCameraCutEnabled() const override { return bPerspectiveViewportCameraCutEnabled; }
	void SetPerspectiveViewportCameraCutEnabled(bool bEnabled) override { bPerspectiveViewportCameraCutEnabled = bEnabled; }

	FOnGlobalTimeChanged& OnGlobalTimeChanged() override { return GlobalTimeChanged; }
	FOnPlayEvent& OnPlayEvent() override { return PlayEvent; }
	FOnStopEvent& OnStopEvent() override { return StopEvent; }
	// BeginScrubbing and EndScrubbing broadcast through these references, as SetPlaybackStatus
	// raises only the play and stop events.
	FOnBeginScrubbingEvent& OnBeginScrubbingEvent() override { return BeginScrubbingEvent; }
	FOnEndScrubbingEvent& OnEndScrubbingEvent() override { return EndScrubbingEvent; }

	// Advances the time while playing.
	void Tick(float DeltaTime) override;
	// Ticked in every status; Tick itself returns early unless playing.
	ETickableTickType GetTickableTickType() const override { return ETickableTickType::Always; }
	TStatId GetStatId() const override { RETURN_QUICK_DECLARE_CYCLE_STAT(FSequencer, STATGROUP_Tickables); }

	// This list and the four members below are public because the UE::StandIn functions read them
	// directly. The recorded lists are only appended to, so they stay in call order.
	TArray<EMovieSceneDataChangeType> NotifiedDataChanges;
	// Counts SetGlobalTime calls that asked for immediate evaluation, including those that leave
	// the time unchanged.
	int32 ImmediateEvaluations = 0;
	// Weak, so the record does not keep a camera alive; an entry can go stale after it was added.
	TArray<TWeakObjectPtr<UObject>> CameraCutUpdates;
	TArray<UE::StandIn::FAddedTrack> AddedTracks;
	// In the order of factory registration, which FindTrackEditor relies on to choose between
	// editors.
	TArray<TSharedRef<ISequencerTrackEditor>> TrackEditors;

private:
	// Evaluates the sequence in the editor world over the time from PreviousTime to GlobalTime.
	void EvaluateFrom(FFrameTime PreviousTime);

	// Weak, so an open editor does not keep its sequence alive. Once it is gone the root getter
	// returns null, the rates fall back to defaults and Tick stops advancing.
	TWeakObjectPtr<UMovieSceneSequence> RootSequence;
	EMovieScenePlayerStatus::Type Status = EMovieScenePlayerStatus::Stopped;
	float PlaybackSpeed = 1.0f;
	// In ticks of the root's tick resolution, not display frames: at 24000 ticks a second, 12000
	// is half a second.
	FFrameTime GlobalTime;
	FOnGlobalTimeChanged GlobalTimeChanged;
	FOnPlayEvent PlayEvent;
	FOnStopEvent StopEvent;
	FOnBeginScrubbingEvent BeginScrubbingEvent;
	FOnEndScrubbingEvent EndScrubbingEvent;
	// Finished in the destructor's body, while the spawn register and the other members still
	// exist; evaluation reaches them through this object.
	FMovieSceneRootEvaluationTemplateInstance RootTemplateInstance;
	FLevelSequenceSpawnRegister SpawnRegister;
	bool bPerspectiveViewportCameraCutEnabled = false;
};
