// ISequencer: the Sequencer of an open sequence editor: its root sequence, its playback status
// and speed, and its global time (at the root's tick resolution). Events are raised
// synchronously, inside the call that causes them, as the engine's are. While playing, the
// Sequencer's own tick (from the frame after its editor opened) advances the time by the frame's
// delta times the playback speed. It plays its sequence in the editor world: every change of
// time (and every immediate evaluation) evaluates the sequence there.
#pragma once

#include "Containers/Array.h"
#include "Containers/ArrayView.h"
#include "Delegates/Delegate.h"
#include "IMovieScenePlayer.h"
#include "Misc/FrameRate.h"
#include "Misc/Guid.h"
#include "Misc/QualifiedFrameTime.h"
#include "MovieSceneSequenceID.h"
#include "UObject/WeakObjectPtr.h"

class ISequencerTrackEditor;
class SWidget;
class UMovieSceneSection;
class UMovieSceneSequence;
class UMovieSceneTrack;
struct FSlateBrush;

namespace EMovieScenePlayerStatus
{
	enum Type : uint8
	{
		Stopped = 0,
		Playing = 1,
		Scrubbing = 2,
		Jumping = 3,
		Stepping = 4,
		Paused = 5,
	};
}

enum class EMovieSceneDataChangeType : uint8
{
	TrackValueChanged = 0,
	TrackValueChangedRefreshImmediately = 1,
	MovieSceneStructureItemAdded = 2,
	MovieSceneStructureItemRemoved = 3,
	MovieSceneStructureItemsChanged = 4,
	ActiveMovieSceneChanged = 5,
	RefreshAllImmediately = 6,
	Unknown = 7,
	RefreshTree = 8,
};

class SEQUENCER_API ISequencer : public IMovieScenePlayer
{
public:
	using FOnGlobalTimeChanged = TMulticastDelegate<void()>;
	using FOnPlayEvent = TMulticastDelegate<void()>;
	using FOnStopEvent = TMulticastDelegate<void()>;
	using FOnBeginScrubbingEvent = TMulticastDelegate<void()>;
	using FOnEndScrubbingEvent = TMulticastDelegate<void()>;

	virtual ~ISequencer() = default;

	virtual UMovieSceneSequence* GetRootMovieSceneSequence() const = 0;
	// The sequence the editor shows; the root while no sub-sequence is entered.
	virtual UMovieSceneSequence* GetFocusedMovieSceneSequence() const = 0;
	virtual FFrameRate GetRootTickResolution() const = 0;
	virtual FFrameRate GetFocusedDisplayRate() const = 0;

	virtual EMovieScenePlayerStatus::Type GetPlaybackStatus() const = 0;
	// Entering Playing raises OnPlayEvent, leaving it raises OnStopEvent.
	virtual void SetPlaybackStatus(EMovieScenePlayerStatus::Type InPlaybackStatus) = 0;
	// Leaves the status Stopped (from Playing, after OnStopEvent), as the engine's does.
	virtual void Pause() = 0;
	// Starts playing; with bTogglePlay a playing Sequencer pauses instead.
	virtual void OnPlay(bool bTogglePlay = true) = 0;
	virtual float GetPlaybackSpeed() const = 0;
	virtual void SetPlaybackSpeed(float InPlaybackSpeed) = 0;

	// The time at the root's tick resolution.
	virtual FQualifiedFrameTime GetGlobalTime() const = 0;
	// The time in the focused sequence, at its tick resolution.
	virtual FQualifiedFrameTime GetLocalTime() const = 0;
	// Raises OnGlobalTimeChanged when the time changes; bEvaluateImmediately evaluates the
	// sequence at the new time inside the call.
	virtual void SetGlobalTime(FFrameTime InFrameTime, bool bEvaluateImmediately = false) = 0;

	virtual void NotifyMovieSceneDataChanged(EMovieSceneDataChangeType DataChangeType) = 0;
	// Told by a track editor that it added that track for that binding (zero: no binding).
	virtual void OnAddTrack(const TWeakObjectPtr<UMovieSceneTrack>& InTrack, const FGuid& ObjectBinding) = 0;

	// The sequence the editor shows; the root while no sub-sequence is entered.
	virtual FMovieSceneSequenceIDRef GetFocusedTemplateID() const = 0;
	// The level's objects bound to that binding of the sequence; valid until the next call.
	virtual TArrayView<TWeakObjectPtr<UObject>> FindBoundObjects(const FGuid& ObjectBindingID, FMovieSceneSequenceIDRef SequenceID) = 0;

	// Whether camera cuts of the sequence drive the perspective viewports.
	virtual bool IsPerspectiveViewportCameraCutEnabled() const = 0;
	virtual void SetPerspectiveViewportCameraCutEnabled(bool bEnabled) = 0;

	virtual FOnGlobalTimeChanged& OnGlobalTimeChanged() = 0;
	virtual FOnPlayEvent& OnPlayEvent() = 0;
	virtual FOnStopEvent& OnStopEvent() = 0;
	virtual FOnBeginScrubbingEvent& OnBeginScrubbingEvent() = 0;
	virtual FOnEndScrubbingEvent& OnEndScrubbingEvent() = 0;
};

namespace UE::StandIn
{
	// What a user does with the time slider: press, drag to a time, release.
	SEQUENCER_API void BeginScrubbing(ISequencer& Sequencer);
	SEQUENCER_API void EndScrubbing(ISequencer& Sequencer);
	// The data changes notified so far, oldest first.
	SEQUENCER_API TArray<EMovieSceneDataChangeType> GetNotifiedDataChanges(const ISequencer& Sequencer);
	// How often the sequence was evaluated inside SetGlobalTime.
	SEQUENCER_API int32 GetNumImmediateEvaluations(const ISequencer& Sequencer);
	// The camera cuts asked of the Sequencer so far, oldest first (null: a cleared cut).
	SEQUENCER_API TArray<TWeakObjectPtr<UObject>> GetCameraCutUpdates(const ISequencer& Sequencer);

	// What a track editor told the Sequencer it added, oldest first.
	struct FAddedTrack
	{
		TWeakObjectPtr<UMovieSceneTrack> Track;
		FGuid ObjectBinding;
	};
	SEQUENCER_API TArray<FAddedTrack> GetAddedTracks(const ISequencer& Sequencer);

	// The track editors the Sequencer made when it opened, one per registered factory.
	SEQUENCER_API TArray<TSharedRef<ISequencerTrackEditor>> GetTrackEditors(const ISequencer& Sequencer);

	// What a user opens with the "+ Track" button of the selected bindings (the first one's
	// object class decides the entries): the menu every track editor filled, shown in a window
	// of its own while Slate runs.
	SEQUENCER_API TSharedRef<SWidget> OpenObjectBindingTrackMenu(ISequencer& Sequencer, const TArray<FGuid>& SelectedBindings);
	// A track's row in the outliner: its icon, its name and its editor's edit widget, shown in a
	// window of its own while Slate runs; null when no editor supports the track.
	SEQUENCER_API TSharedPtr<SWidget> ShowTrackOutlinerRow(ISequencer& Sequencer, UMovieSceneTrack& Track, bool bHovered = true);
	// What the Sequencer shows of a section: its title and its height (asked with the relaxed
	// view density), as the editor of its track presents it; and how many backgrounds its
	// painting drew. False when no editor supports the section's track.
	struct FShownSection
	{
		FText Title;
		float Height = 0.0f;
		int32 PaintedBackgrounds = 0;
		int32 PaintedLayer = 0;
	};
	SEQUENCER_API bool ShowSection(ISequencer& Sequencer, UMovieSceneSection& Section, FShownSection& OutShown);
	// The icon of a track's row; null when no editor supports it or it gives none.
	SEQUENCER_API const FSlateBrush* GetTrackIcon(ISequencer& Sequencer, UMovieSceneTrack& Track);
}
