/*
 * Carries frames between the server's socket and the game thread's listeners. The reader thread
 * runs ReadFrames, which turns the byte stream into inbox entries; Push queues a drain, and Drain
 * passes each entry to Handle, which updates Clients or calls the registered handlers. Only the
 * inbox's entries and its drain flag are guarded by the lock; Clients and Handlers have none and
 * belong to the game thread. Sending skips the inbox and writes to the socket on the caller's
 * thread.
 */
#include "ConcertClientSession.h"

#include "Async/Async.h"
#include "ConcertCustomEventCodec.h"
#include "Containers/StringConv.h"
#include "Logging/LogMacros.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogConcert, Log, All);

namespace UE::StandIn::Concert
{
	FGuid ToGuid(const ConcertWire::FEndpointId& Id)
	{
		return FGuid(Id[0], Id[1], Id[2], Id[3]);
	}

	ConcertWire::FEndpointId ToEndpointId(const FGuid& Guid)
	{
		return {Guid.A, Guid.B, Guid.C, Guid.D};
	}

	FConcertClientInfo ToClientInfo(const ConcertWire::FClientInfo& Info)
	{
		FConcertClientInfo Out;
		Out.DeviceName = UTF8_TO_TCHAR(Info.DeviceName.c_str());
		Out.PlatformName = UTF8_TO_TCHAR(Info.PlatformName.c_str());
		Out.UserName = UTF8_TO_TCHAR(Info.UserName.c_str());
		Out.DisplayName = UTF8_TO_TCHAR(Info.DisplayName.c_str());
		return Out;
	}

	ConcertWire::FClientInfo ToWireInfo(const FConcertClientInfo& Info)
	{
		// The braces fill the fields by position, so this order has to match the declaration of
		// FClientInfo.
		return {TCHAR_TO_UTF8(*Info.DeviceName), TCHAR_TO_UTF8(*Info.PlatformName), TCHAR_TO_UTF8(*Info.UserName), TCHAR_TO_UTF8(*Info.DisplayName)};
	}
}

using namespace UE::StandIn::Concert;

void FConcertClientSession::FInbox::Push(FInboxEntry Entry)
{
	bool bQueueDrain = false;
	{
		std::lock_guard<std::mutex> Guard(Lock);
		Entries.push_back(std::move(Entry));
		// True only for the first push since the last drain: three pushes before the game thread
		// gets round to it queue one task, which takes all three entries.
		bQueueDrain = !std::exchange(bDrainQueued, true);
	}
	if (!bQueueDrain) return;
	// The task holds the inbox weakly, so one that runs after the session and its inbox are gone
	// does nothing.
	AsyncTask(ENamedThreads::GameThread, [Weak = weak_from_this()]() {
		if (const std::shared_ptr<FInbox> Pinned = Weak.lock()) Pinned->Drain();
	});
}

void FConcertClientSession::FInbox::Drain()
{
	std::deque<FInboxEntry> Taken;
	{
		std::lock_guard<std::mutex> Guard(Lock);
		// Swapping under the lock lets the handlers run without it, so the reader can go on
		// pushing meanwhile. The flag is cleared under the same lock: an entry that misses this
		// swap finds it false and queues another drain.
		Taken.swap(Entries);
		bDrainQueued = false;
	}
	for (const FInboxEntry& Entry : Taken)
	{
		// Tested for each entry, because a handler may have left the session during the one
		// before; the rest are then dropped.
		if (!Session) return;
		if (!Session->Handle(Entry))
		{
			// The client leaves the session, which frees it: nothing of it is touched after this.
			const TFunction<void()> Lost = Session->OnConnectionLost;
			// Called through a local copy, as the session's own member may be destroyed while it
			// runs.
			if (Lost) Lost();
			return;
		}
	}
	// A large event's memory goes back to the system on a worker: unmapping it takes a while, and
	// the frame need not wait for it.
	AsyncTask(ENamedThreads::AnyBackgroundThreadNormalTask, [Released = std::make_shared<std::deque<FInboxEntry>>(std::move(Taken))] {});
}

FConcertClientSession::FConcertClientSession(FString InName, int InSocket, const ConcertWire::FWelcome& Welcome, std::vector<uint8_t> ReadAhead,
	TFunction<void()> InOnConnectionLost)
	: Name(std::move(InName)), Socket(InSocket), SelfId(ToGuid(Welcome.Self)), OnConnectionLost(std::move(InOnConnectionLost)),
	  Inbox(std::make_shared<FInbox>())
{
	// Has to be set before a drain can run, since Drain gives up its entries when there is no
	// session.
	Inbox->Session = this;
	for (const ConcertWire::FClient& Client : Welcome.Clients)
	{
		std::vector<uint8_t> Frame = ConcertWire::EncodeClient(ConcertWire::EKind::ClientJoined, Client);
		// Skips the frame's 4-byte length prefix: a body in the inbox starts at its kind byte, as
		// ReadBody leaves it.
		Inbox->Push(FInboxEntry::Of(FInboxEntry::EKind::Frame, std::vector<uint8_t>(Frame.begin() + 4, Frame.end())));
	}
	// Started last, when the members it uses are set and the welcome's clients are already in the
	// inbox, ahead of any frame from the socket.
	Reader = std::thread([this, ReadAhead = std::move(ReadAhead)]() mutable { ReadFrames(std::move(ReadAhead)); });
}

FConcertClientSession::~FConcertClientSession()
{
	Disconnect();
}

void FConcertClientSession::Disconnect()
{
	// Cleared even when the socket is already closed; from here on a queued drain delivers
	// nothing. This belongs on the game thread, where Drain reads the pointer without a lock.
	Inbox->Session = nullptr;
	if (Socket < 0) return;
	::shutdown(Socket, SHUT_RDWR);
	// The shutdown above wakes a reader blocked in recv, so this join can finish. The descriptor
	// is closed only afterwards; otherwise its number could be reused while the reader still reads
	// from it. Calling this from the reader thread would make it wait for itself.
	if (Reader.joinable()) Reader.join();
	::close(Socket);
	Socket = -1;
}

void FConcertClientSession::ReadFrames(std::vector<uint8_t> ReadAhead)
{
	ConcertWire::FStreamReader Stream([this](uint8_t* Into, std::size_t Size) {
		for (;;)
		{
			const ssize_t Count = ::recv(Socket, Into, Size, 0);
			if (Count >= 0 || errno != EINTR) return Count;
		}
	}, std::move(ReadAhead));
	bool bInsideFrame = false;
	while (Stream.HasMore())
	{
		// Set before the length is read, so a connection cut inside the 4-byte prefix also counts
		// as cut inside a frame.
		bInsideFrame = true;
		uint32_t Length = 0;
		Stream.Limit(4);
		if (!Stream.U32(Length)) break;
		if (Length > ConcertWire::MaxFrameBytes)
		{
			// Refused before a body of that size is allocated. The reader stops here without a
			// Closed entry, so the session is lost once, not twice.
			Inbox->Push(FInboxEntry::Of(FInboxEntry::EKind::Oversized, {}, Length));
			return;
		}
		Stream.Limit(Length);
		FInboxEntry Entry = ReadBody(Stream, Length);
		// A body cut short is dropped here instead of being handed on half filled.
		if (Stream.IsClosed()) break;
		Inbox->Push(std::move(Entry));
		bInsideFrame = false;
	}
	// For a Closed entry, Length is a flag and not a size: 1 when the stream ended inside a frame,
	// 0 when it ended between two.
	Inbox->Push(FInboxEntry::Of(FInboxEntry::EKind::Closed, {}, bInsideFrame ? 1u : 0u));
}

FConcertClientSession::FInboxEntry FConcertClientSession::ReadBody(ConcertWire::FStreamReader& Stream, uint32_t Length)
{
	constexpr uint32_t EventHeadBytes = 1 + sizeof(ConcertWire::FEndpointId);
	uint8_t Kind = 0;
	// The length is tested first, so a frame too short to hold a kind and a sender id has nothing
	// read from it here and goes on whole, even if its kind says event.
	if (Length >= EventHeadBytes && Stream.U8(Kind) && Kind == static_cast<uint8_t>(ConcertWire::EKind::Event))
	{
		FInboxEntry Entry = FInboxEntry::Of(FInboxEntry::EKind::Event);
		Stream.Id(Entry.Sender);
		Entry.Event = DecodeCustomEvent(Stream, Entry.Error);
		// Decoding may stop early, with an error, for instance. Skipping to the end of the frame
		// puts the next read on the following length prefix.
		Stream.SkipRest();
		return Entry;
	}
	// Any other frame is read whole and decoded on the game thread.
	FInboxEntry Entry = FInboxEntry::Of(FInboxEntry::EKind::Frame, std::vector<uint8_t>(Length));
	if (Length == 0) return Entry;
	// The same test as above, telling whether the kind byte has already left the stream. If so it
	// is put back in front: a 40-byte frame then reads 39 bytes from offset 1, while a 5-byte one
	// reads all 5 from offset 0.
	const bool bKindRead = Length >= EventHeadBytes;
	if (bKindRead) Entry.Body[0] = Kind;
	Stream.Raw(Entry.Body.data() + (bKindRead ? 1 : 0), Length - (bKindRead ? 1 : 0));
	return Entry;
}

// Only the two entries that end the reader give false. A malformed or unknown frame is logged and
// the session goes on.
bool FConcertClientSession::Handle(const FInboxEntry& Entry)
{
	if (Entry.Kind == FInboxEntry::EKind::Oversized)
	{
		UE_LOG(LogConcert, Warning, TEXT("Refused a frame of %llu bytes from the session server (more than %u); leaving session %s"),
			static_cast<unsigned long long>(Entry.Length), ConcertWire::MaxFrameBytes, *Name);
		return false;
	}
	if (Entry.Kind == FInboxEntry::EKind::Closed)
	{
		UE_LOG(LogConcert, Warning, TEXT("The session server closed the connection%s; leaving session %s"),
			Entry.Length ? TEXT(" inside a frame") : TEXT(""), *Name);
		return false;
	}
	ConcertWire::FReader Reader(Entry.Body.data(), Entry.Body.size());
	uint8 Kind = 0;
	// An Event entry has an empty Body and is picked out by its entry kind below, not by this
	// byte.
	Reader.U8(Kind);
	ConcertWire::FClient Client;
	if (Entry.Kind == FInboxEntry::EKind::Event) HandleEvent(Entry);
	else if (Kind == static_cast<uint8>(ConcertWire::EKind::ClientJoined) && ConcertWire::DecodeClient(Reader, Client)) HandleClientJoined(Client);
	else if (Kind == static_cast<uint8>(ConcertWire::EKind::ClientLeft) && ConcertWire::DecodeClient(Reader, Client)) HandleClientLeft(Client);
	else UE_LOG(LogConcert, Warning, TEXT("Ignored a malformed or unknown frame from the session server (kind %u, %llu bytes)"), Kind,
		static_cast<unsigned long long>(Entry.Body.size()));
	return true;
}

void FConcertClientSession::HandleClientJoined(const ConcertWire::FClient& Client)
{
	FConcertSessionClientInfo Info;
	Info.ClientEndpointId = ToGuid(Client.Id);
	Info.ClientInfo = ToClientInfo(Client.Info);
	// A client already listed is replaced, not listed twice, though listeners are still told that
	// it connected. The list is up to date before they are called.
	Clients.RemoveAll([&Info](const FConcertSessionClientInfo& Known) { return Known.ClientEndpointId == Info.ClientEndpointId; });
	Clients.Add(Info);
	ClientChanged.Broadcast(*this, EConcertClientStatus::Connected, Info);
}

void FConcertClientSession::HandleClientLeft(const ConcertWire::FClient& Client)
{
	FConcertSessionClientInfo Info;
	Info.ClientEndpointId = ToGuid(Client.Id);
	Info.ClientInfo = ToClientInfo(Client.Info);
	// Listeners are told even if the id was not listed; the info they get comes from the leaving
	// frame, not from the list.
	Clients.RemoveAll([&Info](const FConcertSessionClientInfo& Known) { return Known.ClientEndpointId == Info.ClientEndpointId; });
	ClientChanged.Broadcast(*this, EConcertClientStatus::Disconnected, Info);
}

void FConcertClientSession::HandleEvent(const FInboxEntry& Entry)
{
	const TUniquePtr<FStructOnScope>& Decoded = Entry.Event;
	const FGuid Sender = ToGuid(Entry.Sender);
	if (!Decoded)
	{
		UE_LOG(LogConcert, Warning, TEXT("Refused a custom event from %s: %s"), *Sender.ToString(), *Entry.Error);
		return;
	}
	// Looked up by the struct's path name, the key used at registration. An event nobody
	// registered for is dropped without a log line.
	const TArray<FRegisteredHandler>* Registered = Handlers.Find(Decoded->GetStruct()->GetPathName());
	if (!Registered) return;
	FConcertSessionContext Context;
	Context.SourceEndpointId = Sender;
	Context.MessageFlags = EConcertMessageFlags::ReliableOrdered | EConcertMessageFlags::UniqueId;
	// A handler may register or remove handlers: the list is copied first.
	const TArray<FRegisteredHandler> Copy = *Registered;
	// Since the copy is walked, a handler removed by an earlier one is still called for this
	// event, and one added now waits for the next.
	for (const FRegisteredHandler& Handler : Copy) Handler.Function(Context, Decoded->GetStructMemory());
}

TArray<FGuid> FConcertClientSession::GetSessionClientEndpointIds() const
{
	TArray<FGuid> Ids;
	for (const FConcertSessionClientInfo& Client : Clients) Ids.Add(Client.ClientEndpointId);
	return Ids;
}

// Leaves OutSessionClientInfo untouched when the id is not found.
bool FConcertClientSession::FindSessionClient(const FGuid& EndpointId, FConcertSessionClientInfo& OutSessionClientInfo) const
{
	for (const FConcertSessionClientInfo& Client : Clients)
	{
		if (Client.ClientEndpointId != EndpointId) continue;
		OutSessionClientInfo = Client;
		return true;
	}
	return false;
}

FDelegateHandle FConcertClientSession::InternalRegisterCustomEventHandler(const UScriptStruct* EventType, FCustomEventHandler Handler)
{
	const FDelegateHandle Handle(FDelegateHandle::GenerateNewHandle);
	// Each registration gets its own handle, so the same function registered twice is called twice
	// and can be removed once.
	Handlers.FindOrAdd(EventType->GetPathName()).Add({Handle, std::move(Handler)});
	return Handle;
}

void FConcertClientSession::InternalUnregisterCustomEventHandler(const UScriptStruct* EventType, const FDelegateHandle& Handle)
{
	if (TArray<FRegisteredHandler>* Registered = Handlers.Find(EventType->GetPathName()))
		Registered->RemoveAll([&Handle](const FRegisteredHandler& Known) { return Known.Handle == Handle; });
}

void FConcertClientSession::InternalSendCustomEvent(const UScriptStruct* EventType, const void* Event, const TArray<FGuid>& DestinationEndpointIds, EConcertMessageFlags Flags)
{
	// No destinations means nothing is sent, not a broadcast to everyone.
	if (DestinationEndpointIds.IsEmpty() || Socket < 0) return;
	// The event's large byte arrays go to the socket from where the event holds them.
	ConcertWire::FWriter Payload(true);
	FString Error;
	if (!EncodeCustomEventInto(*EventType, Event, Payload, Error))
	{
		UE_LOG(LogConcert, Error, TEXT("Could not send a %s event: %s"), *EventType->GetName(), *Error);
		return;
	}
	ConcertWire::FSendEvent Send;
	for (const FGuid& Destination : DestinationEndpointIds) Send.Destinations.push_back(ToEndpointId(Destination));
	Send.Flags = static_cast<uint32>(Flags);
	const std::vector<uint8_t> Header = Send.EncodeHeader(Payload.Size());
	// The length prefix is left out, as it is in the limit ReadFrames applies: a 60-byte header
	// with a 1000-byte payload counts as 1056.
	const uint64_t Body = Header.size() - 4 + uint64_t(Payload.Size());
	if (Body > ConcertWire::MaxFrameBytes)
	{
		UE_LOG(LogConcert, Warning, TEXT("Refused to send a %s event of %llu bytes (more than %u)"), *EventType->GetName(),
			static_cast<unsigned long long>(Body), ConcertWire::MaxFrameBytes);
		return;
	}
	// The segments point into Header, Payload and possibly the event itself, so all of them have
	// to stay unchanged until SendAll returns. The header goes first, making one frame on the
	// wire.
	std::vector<ConcertWire::FSegment> Segments{{Header.data(), Header.size()}};
	for (const ConcertWire::FSegment& Segment : Payload.Segments()) Segments.push_back(Segment);
	// A failed send is only logged; leaving the session is up to the reader's Closed entry.
	if (!ConcertWire::SendAll(Socket, std::move(Segments))) UE_LOG(LogConcert, Warning, TEXT("Could not send a %s event: the session server is gone"), *EventType->GetName());
}
