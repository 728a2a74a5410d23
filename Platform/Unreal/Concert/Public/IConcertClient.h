// IConcertClient: the multi-user client. It joins one session at a time and tells its users
// when a session starts and ends. The stand-in joins a session of Tools/MultiUserServer given
// by address ("127.0.0.1:port"); the engine finds sessions through its own discovery.
#pragma once

#include "IConcertSession.h"
#include "Templates/SharedPointer.h"

DECLARE_MULTICAST_DELEGATE_OneParam(FOnConcertClientSessionStartupOrShutdown, TSharedRef<IConcertClientSession>);

class CONCERT_API IConcertClient
{
public:
	virtual ~IConcertClient() = default;

	// The joined session; empty outside one.
	virtual TSharedPtr<IConcertClientSession> GetCurrentSession() const = 0;
	virtual FOnConcertClientSessionStartupOrShutdown& OnSessionStartup() = 0;
	virtual FOnConcertClientSessionStartupOrShutdown& OnSessionShutdown() = 0;

	// Leaves the current session first; false, logged, when the server cannot be reached or
	// refuses. The session starts up before this returns.
	virtual bool JoinSession(const FString& ServerAddress, const FString& SessionName) = 0;
	// The session shuts down and is released.
	virtual void LeaveSession() = 0;
};

namespace UE::StandIn
{
	// A client of its own, outside the multi-user module: a test's second editor in one process.
	CONCERT_API TSharedRef<IConcertClient> MakeConcertClient(const FString& DisplayName);
}
