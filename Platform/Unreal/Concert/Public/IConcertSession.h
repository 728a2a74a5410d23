// IConcertClientSession: the session this client joined. It lists the other clients, reports
// when they come and go, and sends and receives custom events: reflected structs, sent to the
// endpoints named and handed to the handler registered for their struct, on the game thread.
#pragma once

#include "ConcertMessages.h"
#include "Containers/Array.h"
#include "Delegates/Delegate.h"
#include "Templates/Function.h"
#include "UObject/Class.h"

class IConcertClientSession;

DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnConcertClientSessionClientChanged, IConcertClientSession&, EConcertClientStatus, const FConcertSessionClientInfo&);

class CONCERT_API IConcertClientSession
{
public:
	virtual ~IConcertClientSession() = default;

	virtual const FString& GetName() const = 0;
	// This client's own endpoint in the session.
	virtual FGuid GetSessionClientEndpointId() const = 0;
	// The endpoints of every other client.
	virtual TArray<FGuid> GetSessionClientEndpointIds() const = 0;
	virtual TArray<FConcertSessionClientInfo> GetSessionClients() const = 0;
	virtual bool FindSessionClient(const FGuid& EndpointId, FConcertSessionClientInfo& OutSessionClientInfo) const = 0;
	virtual FOnConcertClientSessionClientChanged& OnSessionClientChanged() = 0;

	template <typename EventType, typename HandlerType>
	FDelegateHandle RegisterCustomEventHandler(HandlerType* Handler, void (HandlerType::*Function)(const FConcertSessionContext&, const EventType&))
	{
		return RegisterCustomEventHandler<EventType>([Handler, Function](const FConcertSessionContext& Context, const EventType& Event) { (Handler->*Function)(Context, Event); });
	}

	template <typename EventType>
	FDelegateHandle RegisterCustomEventHandler(TFunction<void(const FConcertSessionContext&, const EventType&)> Handler)
	{
		return InternalRegisterCustomEventHandler(EventType::StaticStruct(),
			[Handler = std::move(Handler)](const FConcertSessionContext& Context, const void* Event) { Handler(Context, *static_cast<const EventType*>(Event)); });
	}

	template <typename EventType>
	void UnregisterCustomEventHandler(const FDelegateHandle& Handle)
	{
		InternalUnregisterCustomEventHandler(EventType::StaticStruct(), Handle);
	}

	template <typename EventType>
	void SendCustomEvent(const EventType& Event, const TArray<FGuid>& DestinationEndpointIds, EConcertMessageFlags Flags)
	{
		InternalSendCustomEvent(EventType::StaticStruct(), &Event, DestinationEndpointIds, Flags);
	}

protected:
	using FCustomEventHandler = TFunction<void(const FConcertSessionContext&, const void*)>;
	virtual FDelegateHandle InternalRegisterCustomEventHandler(const UScriptStruct* EventType, FCustomEventHandler Handler) = 0;
	virtual void InternalUnregisterCustomEventHandler(const UScriptStruct* EventType, const FDelegateHandle& Handle) = 0;
	virtual void InternalSendCustomEvent(const UScriptStruct* EventType, const void* Event, const TArray<FGuid>& DestinationEndpointIds, EConcertMessageFlags Flags) = 0;
};
