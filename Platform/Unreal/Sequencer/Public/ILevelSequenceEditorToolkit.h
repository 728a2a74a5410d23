// ILevelSequenceEditorToolkit: the level sequence editor open for a level sequence, with its
// Sequencer.
#pragma once

#include "ISequencer.h"
#include "Subsystems/AssetEditorSubsystem.h"

class SEQUENCER_API ILevelSequenceEditorToolkit : public IAssetEditorInstance
{
public:
	virtual TSharedPtr<ISequencer> GetSequencer() const = 0;
};
