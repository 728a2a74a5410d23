// FMovieSceneTrackEditor: the base of track editors, made for one Sequencer.
#pragma once

#include "ISequencer.h"
#include "ISequencerSection.h"
#include "ISequencerTrackEditor.h"

class UMovieScene;

class SEQUENCER_API FMovieSceneTrackEditor : public ISequencerTrackEditor, public TSharedFromThis<FMovieSceneTrackEditor>
{
public:
	explicit FMovieSceneTrackEditor(TSharedRef<ISequencer> InSequencer) : Sequencer(InSequencer) {}

	void BuildObjectBindingTrackMenu(FMenuBuilder&, const TArray<FGuid>&, const UClass*) override {}
	TSharedPtr<SWidget> BuildOutlinerEditWidget(const FGuid&, UMovieSceneTrack*, const FBuildEditWidgetParams&) override { return nullptr; }
	// A section shown by its background alone, untitled.
	TSharedRef<ISequencerSection> MakeSectionInterface(UMovieSceneSection& SectionObject, UMovieSceneTrack& Track, FGuid ObjectBinding) override;
	const FSlateBrush* GetIconBrush() const override { return nullptr; }
	bool SupportsSequence(UMovieSceneSequence*) const override { return true; }

	TSharedPtr<ISequencer> GetSequencer() const { return Sequencer.Pin(); }
	// The movie scene of the sequence the Sequencer has in focus; null without one.
	UMovieScene* GetFocusedMovieScene() const;
	// Where a new key goes: the Sequencer's current frame in the focused sequence.
	FFrameNumber GetTimeForKey();

private:
	TWeakPtr<ISequencer> Sequencer;
};
