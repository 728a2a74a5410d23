// IConcertClientSequencerManager: how the client keeps the Sequencer of the session's editors
// in step. The stand-in records the options it was given.
#pragma once

#include "CoreTypes.h"

class IConcertClientSequencerManager
{
public:
	virtual ~IConcertClientSequencerManager() = default;
	virtual bool IsSequencerPlaybackSyncEnabled() const = 0;
	virtual void SetSequencerPlaybackSync(bool bEnable) = 0;
	virtual bool IsSequencerRemoteOpenEnabled() const = 0;
	virtual void SetSequencerRemoteOpen(bool bEnable) = 0;
};
