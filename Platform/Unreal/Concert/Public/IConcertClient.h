// The multi-user client: the session this editor has joined, if any. The stand-in is in
// process: joining only records the session, and there are no other clients to reach.
#pragma once

#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"

#include <utility>

class CONCERT_API IConcertClientSession
{
public:
	explicit IConcertClientSession(FString InName) : Name(std::move(InName)) {}
	const FString& GetName() const { return Name; }

private:
	FString Name;
};

class CONCERT_API IConcertClient
{
public:
	// The joined session; empty outside one.
	TSharedPtr<IConcertClientSession> GetCurrentSession() const { return CurrentSession; }
	// Leaves the current session first.
	void JoinSession(const FString& SessionName);
	void LeaveSession() { CurrentSession.Reset(); }

private:
	TSharedPtr<IConcertClientSession> CurrentSession;
};
