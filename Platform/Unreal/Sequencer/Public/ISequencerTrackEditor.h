// ISequencerTrackEditor: what a Sequencer makes from each registered track editor factory when it
// opens, to show and edit tracks of its kind.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"

class UMovieSceneTrack;

class ISequencerTrackEditor
{
public:
	virtual ~ISequencerTrackEditor() = default;
	// Whether it shows and edits tracks of that class.
	virtual bool SupportsType(TSubclassOf<UMovieSceneTrack> TrackClass) const = 0;
};
