// FMovieSceneTrackEditor: the base of track editors, made for one Sequencer.
#pragma once

#include "ISequencer.h"
#include "ISequencerTrackEditor.h"

class SEQUENCER_API FMovieSceneTrackEditor : public ISequencerTrackEditor
{
public:
	explicit FMovieSceneTrackEditor(TSharedRef<ISequencer> InSequencer) : Sequencer(InSequencer) {}

	TSharedPtr<ISequencer> GetSequencer() const { return Sequencer.Pin(); }

private:
	TWeakPtr<ISequencer> Sequencer;
};
