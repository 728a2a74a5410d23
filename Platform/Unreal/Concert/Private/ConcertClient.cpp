#include "IConcertClient.h"

void IConcertClient::JoinSession(const FString& SessionName)
{
	CurrentSession = MakeShared<IConcertClientSession>(SessionName);
}
