// FConcertClientSession: a joined session of Tools/MultiUserServer. A network thread of its
// own reads the server's frames into an inbox, decoding each custom event as its bytes come (a
// large byte array is read from the socket into its own array); the game thread's task queue
// drains the inbox in the order the frames came, so client changes and custom events reach their
// listeners in the editor frame, one sender's events in its order.
#pragma once

#include "ConcertWire.h"
#include "IConcertSession.h"
#include "Templates/UniquePtr.h"
#include "UObject/StructOnScope.h"

#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class FConcertClientSession final : public IConcertClientSession
{
public:
	// Takes the connected socket, after the server's welcome; the welcome's clients are
	// reported as connected at the first drain. ReadAhead: bytes read from the socket past the
	// welcome, read before the socket's next ones.
	FConcertClientSession(FString InName, int InSocket, const ConcertWire::FWelcome& Welcome, std::vector<uint8_t> ReadAhead,
		TFunction<void()> InOnConnectionLost);
	~FConcertClientSession() override;
	// Closes the connection: the server tells the others, nothing more is sent or delivered.
	void Disconnect();

	const FString& GetName() const override { return Name; }
	FGuid GetSessionClientEndpointId() const override { return SelfId; }
	TArray<FGuid> GetSessionClientEndpointIds() const override;
	TArray<FConcertSessionClientInfo> GetSessionClients() const override { return Clients; }
	bool FindSessionClient(const FGuid& EndpointId, FConcertSessionClientInfo& OutSessionClientInfo) const override;
	FOnConcertClientSessionClientChanged& OnSessionClientChanged() override { return ClientChanged; }

protected:
	FDelegateHandle InternalRegisterCustomEventHandler(const UScriptStruct* EventType, FCustomEventHandler Handler) override;
	void InternalUnregisterCustomEventHandler(const UScriptStruct* EventType, const FDelegateHandle& Handle) override;
	void InternalSendCustomEvent(const UScriptStruct* EventType, const void* Event, const TArray<FGuid>& DestinationEndpointIds, EConcertMessageFlags Flags) override;

private:
	// What the network thread hands to the game thread.
	struct FInboxEntry
	{
		enum class EKind { Frame, Event, Oversized, Closed } Kind = EKind::Frame;
		std::vector<uint8_t> Body;
		uint64_t Length = 0;
		// A custom event: decoded, or null with the reason.
		ConcertWire::FEndpointId Sender{};
		TUniquePtr<FStructOnScope> Event;
		FString Error;
		static FInboxEntry Of(EKind Kind, std::vector<uint8_t> Body = {}, uint64_t Length = 0)
		{
			FInboxEntry Entry;
			Entry.Kind = Kind;
			Entry.Body = std::move(Body);
			Entry.Length = Length;
			return Entry;
		}
	};

	// Shared with the queued drain tasks, which may run after the session is gone.
	struct FInbox : std::enable_shared_from_this<FInbox>
	{
		std::mutex Lock;
		std::deque<FInboxEntry> Entries;
		bool bDrainQueued = false;
		// Game thread only: cleared when the session goes.
		FConcertClientSession* Session = nullptr;
		void Push(FInboxEntry Entry);
		void Drain();
	};

	void ReadFrames(std::vector<uint8_t> ReadAhead);
	// The frame body the reader's run holds.
	static FInboxEntry ReadBody(ConcertWire::FStreamReader& Stream, uint32_t Length);
	// False when the connection is over.
	bool Handle(const FInboxEntry& Entry);
	void HandleClientJoined(const ConcertWire::FClient& Client);
	void HandleClientLeft(const ConcertWire::FClient& Client);
	void HandleEvent(const FInboxEntry& Entry);

	struct FRegisteredHandler
	{
		FDelegateHandle Handle;
		FCustomEventHandler Function;
	};

	FString Name;
	int Socket;
	FGuid SelfId;
	TArray<FConcertSessionClientInfo> Clients;
	FOnConcertClientSessionClientChanged ClientChanged;
	TMap<FString, TArray<FRegisteredHandler>> Handlers;
	TFunction<void()> OnConnectionLost;
	std::shared_ptr<FInbox> Inbox;
	std::thread Reader;
};

namespace UE::StandIn::Concert
{
	FGuid ToGuid(const ConcertWire::FEndpointId& Id);
	ConcertWire::FEndpointId ToEndpointId(const FGuid& Guid);
	FConcertClientInfo ToClientInfo(const ConcertWire::FClientInfo& Info);
	ConcertWire::FClientInfo ToWireInfo(const FConcertClientInfo& Info);
}
