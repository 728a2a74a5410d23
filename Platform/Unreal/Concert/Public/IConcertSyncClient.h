// IConcertSyncClient: a multi-user client with the synchronisation of its sessions; it owns
// the client that joins them.
#pragma once

#include "IConcertClient.h"

class CONCERT_API IConcertSyncClient
{
public:
	IConcertSyncClient() : ConcertClient(MakeShared<IConcertClient>()) {}
	TSharedRef<IConcertClient> GetConcertClient() const { return ConcertClient; }

private:
	TSharedRef<IConcertClient> ConcertClient;
};
