#include "IConcertClient.h"

IConcertClient& IConcertClient::Get()
{
	static IConcertClient Client;
	return Client;
}

void IConcertClient::JoinSession(const FString& SessionName)
{
	CurrentSession = MakeShared<IConcertClientSession>(SessionName);
}
