// FVantorMetadataTrackEditor: Sequencer's editor of the plug-in's metadata tracks.
#pragma once

#include "MovieScene/VantorMetadataTrack.h"
#include "MovieSceneTrackEditor.h"

class FVantorMetadataTrackEditor : public FMovieSceneTrackEditor
{
public:
	explicit FVantorMetadataTrackEditor(TSharedRef<ISequencer> InSequencer) : FMovieSceneTrackEditor(InSequencer) {}

	static TSharedRef<ISequencerTrackEditor> CreateTrackEditor(TSharedRef<ISequencer> InSequencer) { return MakeShared<FVantorMetadataTrackEditor>(InSequencer); }

	bool SupportsType(TSubclassOf<UMovieSceneTrack> TrackClass) const override { return TrackClass.Get() == UVantorMetadataMovieSceneTrack::StaticClass(); }
};
