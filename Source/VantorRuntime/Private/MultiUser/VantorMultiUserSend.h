// How the multi-user integration sends: every event to every other editor of the session,
// reliable and ordered; nothing without a session.
#pragma once

#include "IConcertSession.h"
#include "MultiUser/VantorMultiUser.h"

template <typename EventType>
void FVantorMultiUser::SendToOthers(const EventType& Event)
{
	const TSharedPtr<IConcertClientSession> Attached = Session.Pin();
	if (!Attached) return;
	Attached->SendCustomEvent(Event, Attached->GetSessionClientEndpointIds(), EConcertMessageFlags::ReliableOrdered | EConcertMessageFlags::UniqueId);
}
