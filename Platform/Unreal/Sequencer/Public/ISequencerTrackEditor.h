// ISequencerTrackEditor: what a Sequencer makes from each registered track editor factory when it
// opens, to show and edit tracks of its kind.
#pragma once

#include "CoreMinimal.h"

class ISequencerTrackEditor
{
public:
	virtual ~ISequencerTrackEditor() = default;
};
