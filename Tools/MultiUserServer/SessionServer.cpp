#include "SessionServer.h"

#include "core/Log.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <random>
#include <utility>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace
{
	constexpr std::chrono::seconds HelloTimeout{5};
	constexpr std::size_t MaxWithoutHello = 16;
	constexpr std::chrono::milliseconds AcceptBackOff{100};
	// A client's unread frames may reach this many times the largest of them, and never less than
	// the floor, before the client is dropped.
	constexpr std::size_t QueueBoundInFrames = 4;
	constexpr std::size_t QueueFloorBytes = std::size_t{64} << 20;
	// An event at least this large is relayed while it arrives.
	constexpr uint32_t StreamFromBytes = 1u << 20;
	// What one client's reading may take before the others get their turn.
	constexpr std::size_t ReadBytesPerTurn = std::size_t{8} << 20;

	// Names come from the clients: they are printed so that they can neither steer a terminal
	// nor forge a line.
	std::string Printable(const std::string& Text)
	{
		return Tessaly::EscapeControlCharacters(Text);
	}

	// A poll timeout that ends at When, rounded up.
	int MillisecondsUntil(std::chrono::steady_clock::time_point When, std::chrono::steady_clock::time_point Now)
	{
		const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(When - Now).count();
		return Left <= 0 ? 0 : static_cast<int>(Left) + 1;
	}

	// The shorter of two poll timeouts, where -1 waits for ever.
	int Sooner(int First, int Second)
	{
		if (First < 0) return Second;
		return Second < 0 ? First : std::min(First, Second);
	}

	ConcertWire::FEndpointId NewEndpointId()
	{
		static std::mt19937 Random{std::random_device{}()};
		ConcertWire::FEndpointId Id{};
		for (uint32_t& Word : Id) Word = static_cast<uint32_t>(Random()) | 1u;
		return Id;
	}

	std::string IdText(const ConcertWire::FEndpointId& Id)
	{
		char Text[40];
		std::snprintf(Text, sizeof(Text), "%08X%08X%08X%08X", Id[0], Id[1], Id[2], Id[3]);
		return Text;
	}
}

FSessionServer::FSessionServer(uint16_t InPort)
{
	Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
	if (Listener < 0) return;
	const int Reuse = 1;
	::setsockopt(Listener, SOL_SOCKET, SO_REUSEADDR, &Reuse, sizeof(Reuse));
	sockaddr_in Address{};
	Address.sin_family = AF_INET;
	Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	Address.sin_port = htons(InPort);
	socklen_t Length = sizeof(Address);
	if (::bind(Listener, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0 || ::listen(Listener, 16) != 0 ||
		::getsockname(Listener, reinterpret_cast<sockaddr*>(&Address), &Length) != 0)
	{
		std::fprintf(stderr, "[MultiUserServer] Could not listen on 127.0.0.1:%u\n", InPort);
		::close(Listener);
		Listener = -1;
		return;
	}
	Port = ntohs(Address.sin_port);
}

FSessionServer::~FSessionServer()
{
	for (auto& [Socket, Connection] : Connections) ::close(Socket);
	if (Listener >= 0) ::close(Listener);
}

void FSessionServer::Run()
{
	for (;;)
	{
		const int Timeout = DropSilentConnections();
		const FClock::time_point Now = FClock::now();
		const bool bListening = Now >= AcceptResumes;
		// poll skips a negative descriptor: a resting listener is not watched.
		std::vector<pollfd> Polled{{bListening ? Listener : -1, POLLIN, 0}};
		for (const auto& [Socket, Connection] : Connections)
		{
			// A frame still arriving waits for more of its bytes, not for room to send them.
			const bool bSendable = !Connection->Outgoing.empty() && Connection->Outgoing.front()->Ready() > Connection->SentOfFirst;
			Polled.push_back({Socket, static_cast<short>((Connection->bClosing ? 0 : POLLIN) | (bSendable ? POLLOUT : 0)), 0});
		}
		const int Wait = bListening ? Timeout : Sooner(Timeout, MillisecondsUntil(AcceptResumes, Now));
		if (::poll(Polled.data(), Polled.size(), Wait) < 0 && errno != EINTR) return;
		if (Polled[0].revents & POLLIN) Accept();
		std::vector<int> Closed;
		for (std::size_t Index = 1; Index < Polled.size(); ++Index)
		{
			const auto Found = Connections.find(Polled[Index].fd);
			if (Found == Connections.end()) continue;
			FConnection& Connection = *Found->second;
			bool bOpen = true;
			if (Polled[Index].revents & (POLLIN | POLLHUP | POLLERR)) bOpen = !Connection.bClosing && ReadFrom(Connection);
			if (bOpen && (Polled[Index].revents & POLLOUT)) bOpen = WriteTo(Connection);
			if (Connection.bClosing && Connection.Outgoing.empty()) bOpen = false;
			if (!bOpen) Closed.push_back(Polled[Index].fd);
		}
		for (const int Socket : Closed) Drop(Socket);
		DropOverflowed();
		DropCutOff();
	}
}

void FSessionServer::Accept()
{
	const int Socket = ::accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
	if (Socket < 0)
	{
		if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED) return;
		// Out of descriptors or memory: the newcomer waits in the backlog while the listener rests.
		if (!std::exchange(bAcceptFailing, true))
			std::fprintf(stderr, "[MultiUserServer] Warning: could not accept a connection (%s); accepting again every %lld ms\n", std::strerror(errno),
				static_cast<long long>(AcceptBackOff.count()));
		AcceptResumes = FClock::now() + AcceptBackOff;
		return;
	}
	bAcceptFailing = false;
	const int NoDelay = 1;
	::setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, &NoDelay, sizeof(NoDelay));
	auto Connection = std::make_unique<FConnection>();
	Connection->Socket = Socket;
	Connection->Accepted = FClock::now();
	Connections.emplace(Socket, std::move(Connection));
	DropOldestWithoutHello();
}

int FSessionServer::DropSilentConnections()
{
	const FClock::time_point Now = FClock::now();
	std::vector<int> Silent;
	int Wait = -1;
	for (const auto& [Socket, Connection] : Connections)
	{
		if (Connection->bJoined) continue;
		const FClock::time_point Deadline = Connection->Accepted + HelloTimeout;
		if (Now >= Deadline) Silent.push_back(Socket);
		else Wait = Sooner(Wait, MillisecondsUntil(Deadline, Now));
	}
	for (const int Socket : Silent)
	{
		std::fprintf(stderr, "[MultiUserServer] Warning: a connection said no hello within %lld s; it is closed\n", static_cast<long long>(HelloTimeout.count()));
		Drop(Socket);
	}
	return Wait;
}

void FSessionServer::DropOldestWithoutHello()
{
	std::size_t Count = 0;
	const FConnection* Oldest = nullptr;
	for (const auto& [Socket, Connection] : Connections)
	{
		if (Connection->bJoined) continue;
		++Count;
		if (!Oldest || Connection->Accepted < Oldest->Accepted) Oldest = Connection.get();
	}
	if (Count <= MaxWithoutHello) return;
	std::fprintf(stderr, "[MultiUserServer] Warning: more than %zu connections have said no hello; the oldest of them is closed\n", MaxWithoutHello);
	Drop(Oldest->Socket);
}

void FSessionServer::DropOverflowed()
{
	// A client's leaving is queued to the others, which may overflow one of them in turn.
	for (;;)
	{
		const auto Found = std::find_if(Connections.begin(), Connections.end(), [](const auto& Entry) { return Entry.second->bOverflowed; });
		if (Found == Connections.end()) return;
		const FConnection& Connection = *Found->second;
		std::printf("[MultiUserServer] %s in session \"%s\" reads too slowly: %zu bytes wait for it; it is disconnected\n",
			Printable(Connection.Client.Info.DisplayName).c_str(), Printable(Connection.Session).c_str(), Connection.QueuedBytes);
		std::fflush(stdout);
		Drop(Found->first);
	}
}

bool FSessionServer::ReadFrom(FConnection& Connection)
{
	for (std::size_t Read = 0; Read < ReadBytesPerTurn;)
	{
		const ssize_t Count = Connection.Incoming.ReceiveFrom(Connection.Socket);
		const int Error = errno;
		FollowStream(Connection);
		errno = Error;
		if (Count < 0 && errno == EINTR) continue;
		if (Count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
		if (Count <= 0)
		{
			if (Connection.Incoming.Pending() > 0)
				std::fprintf(stderr, "[MultiUserServer] Warning: a client left inside a frame (%zu bytes of it); the truncated frame is dropped\n",
					Connection.Incoming.Pending());
			return false;
		}
		Read += static_cast<std::size_t>(Count);
		while (std::optional<std::vector<uint8_t>> Body = Connection.Incoming.Next())
		{
			// The first body to end is the one relayed as it arrived: its destinations have it.
			if (const std::shared_ptr<FRelayedBody> Streamed = std::exchange(Connection.Streaming, nullptr))
			{
				Streamed->Bytes = std::move(*Body);
				Streamed->Data = Streamed->Bytes.data();
				Streamed->Available = Streamed->Length;
				continue;
			}
			if (!Handle(Connection, std::move(*Body))) return false;
		}
		if (Connection.Incoming.IsOversized())
		{
			std::fprintf(stderr, "[MultiUserServer] Warning: refused a frame of %llu bytes (more than %u); the client is disconnected\n",
				static_cast<unsigned long long>(Connection.Incoming.OversizedLength()), ConcertWire::MaxFrameBytes);
			return false;
		}
		StreamArrivingEvent(Connection);
	}
	return true;
}

void FSessionServer::StreamArrivingEvent(FConnection& From)
{
	const std::vector<uint8_t>* Partial = From.Incoming.BodyUnderWay();
	if (!Partial || From.Streaming) return;
	if (!From.bJoined || From.Incoming.BodyUnderWayLength() < StreamFromBytes) return;
	// Until its destinations are all in, the event waits; one that never says them right is
	// refused whole, as any malformed frame.
	ConcertWire::FReader Reader(Partial->data(), Partial->size());
	uint8_t Kind = 0;
	ConcertWire::FSendEvent Event;
	if (!Reader.U8(Kind) || Kind != static_cast<uint8_t>(ConcertWire::EKind::SendEvent) || !ConcertWire::FSendEvent::DecodeHeader(Reader, Event)) return;
	auto Body = std::make_shared<FRelayedBody>();
	Body->Data = Partial->data();
	Body->Available = Partial->size();
	Body->Length = From.Incoming.BodyUnderWayLength();
	Body->Number = From.Incoming.BodiesBegun();
	From.Streaming = Body;
	Relay(From, Event, std::move(Body), Partial->size() - Reader.Remaining());
}

void FSessionServer::FollowStream(FConnection& From)
{
	const std::vector<uint8_t>* Partial = From.Incoming.BodyUnderWay();
	// A body that ended is taken over as it comes out of the assembler.
	if (!From.Streaming || !Partial || From.Incoming.BodiesBegun() != From.Streaming->Number) return;
	// The buffer may have grown into another place.
	From.Streaming->Data = Partial->data();
	From.Streaming->Available = Partial->size();
}

void FSessionServer::CutOffStream(FConnection& From)
{
	const std::shared_ptr<FRelayedBody> Body = std::exchange(From.Streaming, nullptr);
	if (!Body) return;
	// The bytes already queued stay valid for the frames that still point at them.
	Body->Bytes = From.Incoming.TakeBodyUnderWay();
	Body->Data = Body->Bytes.data();
	Body->bCutOff = true;
	for (auto& [Socket, Other] : Connections)
	{
		std::deque<FFrame>& Outgoing = Other->Outgoing;
		for (std::size_t Index = 0; Index < Outgoing.size(); ++Index)
		{
			if (Outgoing[Index]->Body != Body) continue;
			if (Index == 0 && Other->SentOfFirst > 0)
			{
				Other->bCutOff = true;
			}
			else
			{
				Other->QueuedBytes -= Outgoing[Index]->Size();
				Outgoing.erase(Outgoing.begin() + static_cast<std::ptrdiff_t>(Index));
			}
			break;
		}
	}
}

void FSessionServer::DropCutOff()
{
	for (;;)
	{
		const auto Found = std::find_if(Connections.begin(), Connections.end(), [](const auto& Entry) { return Entry.second->bCutOff; });
		if (Found == Connections.end()) return;
		std::printf("[MultiUserServer] %s in session \"%s\" got part of an event whose sender left inside it; it is disconnected\n",
			Printable(Found->second->Client.Info.DisplayName).c_str(), Printable(Found->second->Session).c_str());
		std::fflush(stdout);
		Drop(Found->first);
	}
}

bool FSessionServer::Handle(FConnection& Connection, std::vector<uint8_t> Body)
{
	ConcertWire::FReader Reader(Body.data(), Body.size());
	uint8_t Kind = 0;
	Reader.U8(Kind);
	if (Kind == static_cast<uint8_t>(ConcertWire::EKind::Hello) && !Connection.bJoined)
	{
		ConcertWire::FHello Hello;
		if (ConcertWire::FHello::Decode(Reader, Hello))
		{
			Join(Connection, std::move(Hello));
			return true;
		}
	}
	else if (Kind == static_cast<uint8_t>(ConcertWire::EKind::SendEvent) && Connection.bJoined)
	{
		ConcertWire::FSendEvent Event;
		if (ConcertWire::FSendEvent::DecodeHeader(Reader, Event))
		{
			auto Relayed = std::make_shared<FRelayedBody>();
			const std::size_t PayloadFrom = Body.size() - Reader.Remaining();
			Relayed->Bytes = std::move(Body);
			Relayed->Data = Relayed->Bytes.data();
			Relayed->Available = Relayed->Length = Relayed->Bytes.size();
			Relay(Connection, Event, std::move(Relayed), PayloadFrom);
			return true;
		}
	}
	std::fprintf(stderr, "[MultiUserServer] Warning: refused a malformed or unexpected frame (kind %u, %zu bytes); the client is disconnected\n", Kind,
		Body.size());
	return false;
}

void FSessionServer::Join(FConnection& Connection, ConcertWire::FHello Hello)
{
	Connection.bJoined = true;
	Connection.Session = std::move(Hello.SessionName);
	Connection.Client.Id = NewEndpointId();
	Connection.Client.Info = std::move(Hello.Info);
	ConcertWire::FWelcome Welcome;
	Welcome.Self = Connection.Client.Id;
	const std::vector<FConnection*> Others = OthersInSession(Connection);
	for (const FConnection* Other : Others) Welcome.Clients.push_back(Other->Client);
	Queue(Connection, WholeFrame(Welcome.Encode()));
	const FFrame Joined = WholeFrame(ConcertWire::EncodeClient(ConcertWire::EKind::ClientJoined, Connection.Client));
	for (FConnection* Other : Others) Queue(*Other, Joined);
	std::printf("[MultiUserServer] %s joined session \"%s\" as %s\n", Printable(Connection.Client.Info.DisplayName).c_str(), Printable(Connection.Session).c_str(),
		IdText(Connection.Client.Id).c_str());
	std::fflush(stdout);
}

void FSessionServer::Relay(const FConnection& From, const ConcertWire::FSendEvent& Event, std::shared_ptr<FRelayedBody> Body, std::size_t PayloadFrom)
{
	auto Relayed = std::make_shared<FOutgoingFrame>();
	Relayed->Head = ConcertWire::FEvent::EncodeHeader(From.Client.Id, Body->Length - PayloadFrom);
	Relayed->Body = std::move(Body);
	Relayed->BodyFrom = PayloadFrom;
	const FFrame Frame = std::move(Relayed);
	for (FConnection* Other : OthersInSession(From))
		for (const ConcertWire::FEndpointId& Destination : Event.Destinations)
			if (Destination == Other->Client.Id)
			{
				Queue(*Other, Frame);
				break;
			}
}

bool FSessionServer::WriteTo(FConnection& Connection)
{
	while (!Connection.Outgoing.empty())
	{
		const FOutgoingFrame& Frame = *Connection.Outgoing.front();
		// The head and the body's rest in one call, from where the last one stopped.
		const std::size_t Sent = Connection.SentOfFirst;
		iovec Parts[2];
		int PartCount = 0;
		if (Sent < Frame.Head.size()) Parts[PartCount++] = {const_cast<uint8_t*>(Frame.Head.data()) + Sent, Frame.Head.size() - Sent};
		const std::size_t BodySent = Sent > Frame.Head.size() ? Sent - Frame.Head.size() : 0;
		if (Frame.Body && Frame.BodyFrom + BodySent < Frame.Body->Available)
			Parts[PartCount++] = {const_cast<uint8_t*>(Frame.Body->Data) + Frame.BodyFrom + BodySent, Frame.Body->Available - Frame.BodyFrom - BodySent};
		// The rest of a frame still arriving is sent when it comes.
		if (PartCount == 0) return true;
		msghdr Message{};
		Message.msg_iov = Parts;
		Message.msg_iovlen = PartCount;
		const ssize_t Count = ::sendmsg(Connection.Socket, &Message, MSG_NOSIGNAL);
		if (Count < 0 && errno == EINTR) continue;
		if (Count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
		if (Count <= 0) return false;
		Connection.SentOfFirst += static_cast<std::size_t>(Count);
		if (Connection.SentOfFirst == Frame.Size())
		{
			Connection.QueuedBytes -= Frame.Size();
			Connection.Outgoing.pop_front();
			Connection.SentOfFirst = 0;
		}
	}
	Connection.LargestQueued = 0;
	return true;
}

void FSessionServer::Drop(int Socket)
{
	const auto Found = Connections.find(Socket);
	if (Found == Connections.end()) return;
	std::unique_ptr<FConnection> Connection = std::move(Found->second);
	Connections.erase(Found);
	::close(Socket);
	CutOffStream(*Connection);
	if (!Connection->bJoined) return;
	const FFrame Left = WholeFrame(ConcertWire::EncodeClient(ConcertWire::EKind::ClientLeft, Connection->Client));
	for (FConnection* Other : OthersInSession(*Connection)) Queue(*Other, Left);
	std::printf("[MultiUserServer] %s left session \"%s\"\n", Printable(Connection->Client.Info.DisplayName).c_str(), Printable(Connection->Session).c_str());
	std::fflush(stdout);
}

FSessionServer::FFrame FSessionServer::WholeFrame(std::vector<uint8_t> Bytes)
{
	auto Frame = std::make_shared<FOutgoingFrame>();
	Frame->Head = std::move(Bytes);
	return Frame;
}

void FSessionServer::Queue(FConnection& To, FFrame Frame)
{
	if (To.bOverflowed) return;
	To.QueuedBytes += Frame->Size();
	To.LargestQueued = std::max(To.LargestQueued, Frame->Size());
	To.Outgoing.push_back(std::move(Frame));
	if (To.QueuedBytes <= std::max(QueueFloorBytes, QueueBoundInFrames * To.LargestQueued)) return;
	To.bOverflowed = true;
	To.Outgoing.clear();
	To.SentOfFirst = 0;
}

std::vector<FSessionServer::FConnection*> FSessionServer::OthersInSession(const FConnection& Connection)
{
	std::vector<FConnection*> Others;
	for (auto& [Socket, Other] : Connections)
		if (Other.get() != &Connection && Other->bJoined && Other->Session == Connection.Session) Others.push_back(Other.get());
	return Others;
}
