// IConcertSyncClient: a multi-user client with the synchronisation of its sessions; it owns
// the client that joins them and the Sequencer manager.
#pragma once

#include "IConcertClient.h"
#include "IConcertClientSequencerManager.h"

class CONCERT_API IConcertSyncClient
{
public:
	virtual ~IConcertSyncClient() = default;
	virtual TSharedRef<IConcertClient> GetConcertClient() const = 0;
	virtual IConcertClientSequencerManager* GetSequencerManager() const = 0;
};
