/*
 * Relays framed messages between local clients that share a session name, on one thread around
 * poll. Whole frames go through Handle to Join or Relay, while a large event is passed on as it
 * arrives, in an FRelayedBody shared by its sender and the frames queued to its destinations. The
 * body's bytes lie in runs of memory or, for a lone destination with nothing else queued, in a
 * pipe, and SendFront takes them in order from both. Drop erases connections, so code walking
 * Connections only marks or lists the ones to go.
 */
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
	// An event relayed as it arrives is read in runs of this size, and this many runs let go of
	// are kept for the next ones.
	constexpr std::size_t RelayRunBytes = std::size_t{1} << 20;
	constexpr std::size_t SpareRunsKept = 16;
	// What one send takes at most of a body's runs.
	constexpr std::size_t RunsPerSend = 16;
	// The pipe a large event to one destination goes through: the most an unprivileged process may
	// ask for by default. A sender held back by a full pipe is read again into runs once its
	// destination has taken nothing for this long.
	constexpr std::size_t RelayPipeBytes = std::size_t{1} << 20;
	constexpr std::chrono::seconds PipeStallLimit{1};

	// Names come from the clients: they are printed so that they can neither steer a terminal
	// nor forge a line.
	std::string Printable(const std::string& Text)
	{
		return Tessaly::EscapeControlCharacters(Text);
	}

	// A poll timeout that ends at When, rounded up.
	int MillisecondsUntil(std::chrono::steady_clock::time_point When, std::chrono::steady_clock::time_point Now)
	{
		// The cast cuts off fractions, so 2.4 ms left becomes 2 and then 3; without the added one
		// poll would wake just before the deadline and find nothing due.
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
	// Non-blocking, so that accept4 returns instead of stopping the whole loop when a waiting
	// connection has gone again before it is accepted.
	Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
	if (Listener < 0) return;
	const int Reuse = 1;
	::setsockopt(Listener, SOL_SOCKET, SO_REUSEADDR, &Reuse, sizeof(Reuse));
	sockaddr_in Address{};
	Address.sin_family = AF_INET;
	Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	Address.sin_port = htons(InPort);
	socklen_t Length = sizeof(Address);
	// A burst of connections waits in the queue in the order it came; with a short queue the
	// kernel drops the surplus, whose retries a second later overtake the ones that came after.
	if (::bind(Listener, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0 || ::listen(Listener, SOMAXCONN) != 0 ||
		::getsockname(Listener, reinterpret_cast<sockaddr*>(&Address), &Length) != 0)
	{
		std::fprintf(stderr, "[MultiUserServer] Could not listen on 127.0.0.1:%u\n", InPort);
		::close(Listener);
		Listener = -1;
		return;
	}
	// With InPort 0 the system picks a free port, so the port is read back from getsockname, not
	// copied from the argument.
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
		// Both may drop connections, so they run before the poll list is built; each returns the
		// time until its next deadline, or -1.
		const int Timeout = Sooner(DropSilentConnections(), SpillStalledPipes());
		const FClock::time_point Now = FClock::now();
		const bool bListening = Now >= AcceptResumes;
		// poll skips a negative descriptor: a resting listener is not watched.
		std::vector<pollfd> Polled{{bListening ? Listener : -1, POLLIN, 0}};
		for (const auto& [Socket, Connection] : Connections)
		{
			// A frame still arriving waits for more of its bytes, not for room to send them.
			const bool bSendable = !Connection->Outgoing.empty() && Connection->Outgoing.front()->Ready() > Connection->SentOfFirst;
			// A held-back sender's socket still has bytes, so watching it for POLLIN would make
			// poll return at once over and over.
			const bool bReadable = !Connection->bClosing && !IsHeldBack(*Connection);
			Polled.push_back({Socket, static_cast<short>((bReadable ? POLLIN : 0) | (bSendable ? POLLOUT : 0)), 0});
		}
		const int Wait = bListening ? Timeout : Sooner(Timeout, MillisecondsUntil(AcceptResumes, Now));
		if (::poll(Polled.data(), Polled.size(), Wait) < 0 && errno != EINTR) return;
		if (Polled[0].revents & POLLIN) Accept();
		std::vector<int> Closed;
		for (std::size_t Index = 1; Index < Polled.size(); ++Index)
		{
			// Accept may have dropped a connection after the list was built, so each socket is
			// looked up again.
			const auto Found = Connections.find(Polled[Index].fd);
			if (Found == Connections.end()) continue;
			FConnection& Connection = *Found->second;
			bool bOpen = true;
			if (Polled[Index].revents & (POLLIN | POLLHUP | POLLERR)) bOpen = !Connection.bClosing && ReadFrom(Connection);
			if (bOpen && (Polled[Index].revents & POLLOUT)) bOpen = WriteTo(Connection);
			if (Connection.bClosing && Connection.Outgoing.empty()) bOpen = false;
			if (!bOpen) Closed.push_back(Polled[Index].fd);
		}
		// Drop queues a leaving notice, which may overflow another client, and can cut a stream
		// off, so both sweeps follow it. Runs go last, when the dropped clients no longer hold
		// back what counts as sent by all.
		for (const int Socket : Closed) Drop(Socket);
		DropOverflowed();
		DropCutOff();
		ReleaseSentRuns();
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
		// The waiting connection keeps the listener readable, so without the rest poll would
		// return at once each time.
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
	// Called after the newcomer is in the map, so it counts too: with 16 already waiting, it is
	// the seventeenth and the oldest goes.
	DropOldestWithoutHello();
}

int FSessionServer::DropSilentConnections()
{
	const FClock::time_point Now = FClock::now();
	// Collected first, since Drop erases from the map being walked.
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
	// The budget is checked before each read, so the last one may go beyond it. What stays in the
	// socket makes poll report it again on the next pass.
	for (std::size_t Read = 0; Read < ReadBytesPerTurn;)
	{
		const ssize_t Count = Connection.Streaming ? ReceiveStreamed(Connection) : Connection.Incoming.ReceiveFrom(Connection.Socket);
		if (Count < 0 && errno == EINTR) continue;
		if (Count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
		if (Count <= 0)
		{
			const std::size_t Pending = Connection.Streaming ? Connection.Streaming->Available : Connection.Incoming.Pending();
			if (Pending > 0)
				std::fprintf(stderr, "[MultiUserServer] Warning: a client left inside a frame (%zu bytes of it); the truncated frame is dropped\n", Pending);
			return false;
		}
		Read += static_cast<std::size_t>(Count);
		if (Connection.Streaming)
		{
			// Once whole, the body lives on in the frames that send it.
			if (Connection.Streaming->Available == Connection.Streaming->Length) Connection.Streaming = nullptr;
			continue;
		}
		// One read may complete several frames. All of them are handled before a remainder is
		// looked at for streaming, which keeps the order of the sender's events.
		while (std::optional<std::vector<uint8_t>> Body = Connection.Incoming.Next())
			if (!Handle(Connection, std::move(*Body))) return false;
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
	if (!Partial || !From.bJoined || From.Incoming.BodyUnderWayLength() < StreamFromBytes) return;
	// Until its destinations are all in, the event waits; one that never says them right is
	// refused whole, as any malformed frame.
	ConcertWire::FReader Reader(Partial->data(), Partial->size());
	uint8_t Kind = 0;
	ConcertWire::FSendEvent Event;
	if (!Reader.U8(Kind) || Kind != static_cast<uint8_t>(ConcertWire::EKind::SendEvent) || !ConcertWire::FSendEvent::DecodeHeader(Reader, Event)) return;
	// What the reader has consumed is the sender's header: with 5000 bytes in and 4940 unread, the
	// payload starts at 60.
	const std::size_t PayloadFrom = Partial->size() - Reader.Remaining();
	auto Body = std::make_shared<FRelayedBody>();
	Body->Length = From.Incoming.BodyUnderWayLength();
	std::vector<uint8_t> Start = From.Incoming.TakeBodyUnderWay();
	// Available takes the size before Start is moved into the run and loses it.
	Body->Available = Start.size();
	Body->Runs.push_back({0, std::move(Start), Body->Available});
	From.Streaming = Body;
	Streamed.push_back(Body);
	const std::vector<FConnection*> To = Relay(From, Event, Body, PayloadFrom);
	// Behind other frames the pipe would hold the sender back for them too.
	if (To.size() != 1 || To[0]->Outgoing.size() != 1 || To[0]->Outgoing.front()->Body != Body) return;
	// When no pipe is to be had this stays null and ReceiveStreamed reads into runs instead.
	Body->Pipe = FRelayPipe::Open(RelayPipeBytes);
	// The bytes already in, say 300000, lie in the first run, so the pipe's begin at offset
	// 300000.
	Body->PipedFrom = Body->Available;
	Body->LastTaken = FClock::now();
}

ssize_t FSessionServer::ReceiveStreamed(FConnection& From)
{
	FRelayedBody& Body = *From.Streaming;
	if (Body.Pipe && !Body.Pipe->IsFull())
	{
		const ssize_t Count = Body.Pipe->TakeFrom(From.Socket, Body.Length - Body.Available);
		if (Count > 0) Body.Available += static_cast<std::size_t>(Count);
		return Count;
	}
	// A held-back sender is polled only for an error or a hang-up, which the runs' recv reads.
	if (Body.Pipe && !SpillPipe(Body))
	{
		// Set afresh so that ReadFrom cannot take the failure for EAGAIN or EINTR and keep the
		// connection.
		errno = EIO;
		return -1;
	}
	// The first run and the ones SpillPipe adds are exactly full, so new bytes go into a fresh run
	// behind them, which starts where the body ends so far.
	if (Body.Runs.empty() || Body.Runs.back().Filled == Body.Runs.back().Bytes.size())
	{
		std::vector<uint8_t> Bytes;
		if (SpareRuns.empty()) Bytes.resize(RelayRunBytes);
		else
		{
			Bytes = std::move(SpareRuns.back());
			SpareRuns.pop_back();
		}
		Body.Runs.push_back({Body.Available, std::move(Bytes), 0});
	}
	FRelayedBody::FRun& Run = Body.Runs.back();
	// Never past the body: what follows is the next frame's, for the assembler.
	const std::size_t Wanted = std::min(Run.Bytes.size() - Run.Filled, Body.Length - Body.Available);
	const ssize_t Count = ::recv(From.Socket, Run.Bytes.data() + Run.Filled, Wanted, 0);
	if (Count > 0)
	{
		Run.Filled += static_cast<std::size_t>(Count);
		Body.Available += static_cast<std::size_t>(Count);
	}
	return Count;
}

bool FSessionServer::IsHeldBack(const FConnection& Connection)
{
	return Connection.Streaming && Connection.Streaming->Pipe && Connection.Streaming->Pipe->IsFull();
}

int FSessionServer::SpillStalledPipes()
{
	const FClock::time_point Now = FClock::now();
	std::vector<int> Failed;
	int Wait = -1;
	for (const auto& [Socket, Connection] : Connections)
	{
		FRelayedBody* Body = Connection->Streaming.get();
		// Streaming is null once the sender has delivered the whole body, so a pipe holding a
		// complete event's tail is left to SendFront.
		if (!Body || !Body->Pipe) continue;
		const FClock::time_point Deadline = Body->LastTaken + PipeStallLimit;
		// A pipe stays while a destination still wants the body and either the pipe has room or
		// something was taken in the last second. If no destination is left, it is spilled even
		// when it has room, because nothing would empty it.
		if (IsQueued(*Body) && (!Body->Pipe->IsFull() || Now < Deadline))
		{
			// Only a full pipe needs a wake-up at its deadline; a pipe with room lets its sender
			// wake poll.
			if (Body->Pipe->IsFull()) Wait = Sooner(Wait, MillisecondsUntil(Deadline, Now));
			continue;
		}
		if (!SpillPipe(*Body)) Failed.push_back(Socket);
	}
	for (const int Socket : Failed)
	{
		std::fprintf(stderr, "[MultiUserServer] Warning: could not read back a relay pipe (%s); its sender is disconnected\n", std::strerror(errno));
		Drop(Socket);
	}
	return Wait;
}

bool FSessionServer::SpillPipe(FRelayedBody& Body)
{
	std::vector<uint8_t> Bytes;
	const bool bDrained = Body.Pipe->DrainInto(Bytes);
	Body.Pipe = nullptr;
	const std::size_t Filled = Bytes.size();
	// With PipedFrom at 3000000 and 65536 bytes held, the run covers 3000000 up to 3065536, right
	// behind what was sent from the pipe. Even after a failed drain, the bytes that were read are
	// kept in place.
	if (Filled > 0) Body.Runs.push_back({Body.PipedFrom, std::move(Bytes), Filled});
	return bDrained;
}

bool FSessionServer::IsQueued(const FRelayedBody& Body) const
{
	for (const auto& [Socket, Connection] : Connections)
		for (const FFrame& Frame : Connection->Outgoing)
			if (Frame->Body.get() == &Body) return true;
	return false;
}

std::size_t FSessionServer::SentByAll(const FRelayedBody& Body) const
{
	// With no frame left that sends the body, all that has come counts as sent, so the runs can be
	// let go while the sender is still delivering.
	std::size_t Sent = Body.Available;
	for (const auto& [Socket, Connection] : Connections)
		for (std::size_t Index = 0; Index < Connection->Outgoing.size(); ++Index)
		{
			const FOutgoingFrame& Frame = *Connection->Outgoing[Index];
			if (Frame.Body.get() != &Body) continue;
			// Only the front frame can be partly sent. With a head of 40 bytes and 140 sent, 100
			// are of the body and are added to BodyFrom.
			const std::size_t OfBody = Index == 0 && Connection->SentOfFirst > Frame.Head.size() ? Connection->SentOfFirst - Frame.Head.size() : 0;
			Sent = std::min(Sent, Frame.BodyFrom + OfBody);
			break;
		}
	return Sent;
}

void FSessionServer::ReleaseSentRuns()
{
	std::erase_if(Streamed, [](const std::weak_ptr<FRelayedBody>& Weak) { return Weak.expired(); });
	for (const std::weak_ptr<FRelayedBody>& Weak : Streamed)
	{
		const std::shared_ptr<FRelayedBody> Body = Weak.lock();
		const std::size_t Sent = SentByAll(*Body);
		// Runs lie in order, so the walk stops at the first one still needed: with runs ending at
		// 300000 and 1348576 and 500000 sent by all, only the first goes.
		while (!Body->Runs.empty() && Body->Runs.front().From + Body->Runs.front().Filled <= Sent)
		{
			std::vector<uint8_t>& Bytes = Body->Runs.front().Bytes;
			// Only full-size runs are kept, as ReceiveStreamed takes a spare without checking its
			// size.
			if (Bytes.size() == RelayRunBytes && SpareRuns.size() < SpareRunsKept) SpareRuns.push_back(std::move(Bytes));
			Body->Runs.pop_front();
		}
	}
}

std::size_t FSessionServer::FRelayedBody::Gather(std::size_t From, iovec* Parts, std::size_t Count) const
{
	std::size_t Filled = 0;
	for (const FRun& Run : Runs)
	{
		if (Filled == Count) break;
		const std::size_t End = Run.From + Run.Filled;
		// With runs 0 to 100 and 100 to 300 and From at 150, the first is skipped and the second
		// gives 150 bytes from 50 on.
		if (End <= From) continue;
		const std::size_t Start = std::max(From, Run.From);
		Parts[Filled++] = {const_cast<uint8_t*>(Run.Bytes.data()) + (Start - Run.From), End - Start};
	}
	return Filled;
}

void FSessionServer::CutOffStream(FConnection& From)
{
	const std::shared_ptr<FRelayedBody> Body = std::exchange(From.Streaming, nullptr);
	if (!Body) return;
	for (auto& [Socket, Other] : Connections)
	{
		std::deque<FFrame>& Outgoing = Other->Outgoing;
		for (std::size_t Index = 0; Index < Outgoing.size(); ++Index)
		{
			if (Outgoing[Index]->Body != Body) continue;
			// A client that has part of the frame would read whatever came next as the rest of it,
			// so its connection has to end. One that has had nothing simply loses the frame and
			// its bytes from the total.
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
	// Dropping a client may cut off a stream it was sending itself, which marks further clients,
	// so the search starts over until none is marked.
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
	// Hello is taken only before joining and SendEvent only after it; anything else, and a frame
	// that does not decode, falls through to the refusal below.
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
			Relayed->Available = Relayed->Length = Body.size();
			Relayed->Runs.push_back({0, std::move(Body), Relayed->Length});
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
	// Listed once, so the clients named in the welcome are exactly those told of the newcomer.
	const std::vector<FConnection*> Others = OthersInSession(Connection);
	for (const FConnection* Other : Others) Welcome.Clients.push_back(Other->Client);
	Queue(Connection, WholeFrame(Welcome.Encode()));
	// One frame is shared by all the queues, while each connection counts its own progress in
	// SentOfFirst.
	const FFrame Joined = WholeFrame(ConcertWire::EncodeClient(ConcertWire::EKind::ClientJoined, Connection.Client));
	for (FConnection* Other : Others) Queue(*Other, Joined);
	std::printf("[MultiUserServer] %s joined session \"%s\" as %s\n", Printable(Connection.Client.Info.DisplayName).c_str(), Printable(Connection.Session).c_str(),
		IdText(Connection.Client.Id).c_str());
	std::fflush(stdout);
}

std::vector<FSessionServer::FConnection*> FSessionServer::Relay(const FConnection& From, const ConcertWire::FSendEvent& Event, std::shared_ptr<FRelayedBody> Body,
	std::size_t PayloadFrom)
{
	auto Relayed = std::make_shared<FOutgoingFrame>();
	// The header is given the full payload length, known from the frame's announced length, so it
	// can go out before the payload is in.
	Relayed->Head = ConcertWire::FEvent::EncodeHeader(From.Client.Id, Body->Length - PayloadFrom);
	Relayed->Body = std::move(Body);
	Relayed->BodyFrom = PayloadFrom;
	const FFrame Frame = std::move(Relayed);
	std::vector<FConnection*> To;
	for (FConnection* Other : OthersInSession(From))
		for (const ConcertWire::FEndpointId& Destination : Event.Destinations)
			if (Destination == Other->Client.Id)
			{
				Queue(*Other, Frame);
				To.push_back(Other);
				// A destination named twice still gets the event once.
				break;
			}
	return To;
}

ssize_t FSessionServer::SendFront(FConnection& Connection)
{
	const FOutgoingFrame& Frame = *Connection.Outgoing.front();
	const std::size_t Sent = Connection.SentOfFirst;
	const std::size_t BodySent = Sent > Frame.Head.size() ? Sent - Frame.Head.size() : 0;
	FRelayedBody* Body = Frame.Body.get();
	// The pipe's turn comes once the head and every byte before PipedFrom are out. With a head of
	// 40, BodyFrom 60 and PipedFrom 300000, that is when Sent reaches 299980.
	if (Body && Body->Pipe && Sent >= Frame.Head.size() && Frame.BodyFrom + BodySent == Body->PipedFrom)
	{
		// An empty pipe means the rest has not arrived; WriteTo takes 0 as a sign to wait.
		if (Body->Pipe->Held() == 0) return 0;
		const ssize_t Count = Body->Pipe->GiveTo(Connection.Socket);
		if (Count > 0)
		{
			// WriteTo adds the same count to SentOfFirst, so the comparison above holds again on
			// the next call.
			Body->PipedFrom += static_cast<std::size_t>(Count);
			Body->LastTaken = FClock::now();
		}
		return Count;
	}
	// The head and the body's rest in one call, from where the last one stopped.
	iovec Parts[1 + RunsPerSend];
	std::size_t PartCount = 0;
	if (Sent < Frame.Head.size()) Parts[PartCount++] = {const_cast<uint8_t*>(Frame.Head.data()) + Sent, Frame.Head.size() - Sent};
	if (Body) PartCount += Body->Gather(Frame.BodyFrom + BodySent, Parts + PartCount, RunsPerSend);
	if (PartCount == 0) return 0;
	msghdr Message{};
	Message.msg_iov = Parts;
	Message.msg_iovlen = PartCount;
	// MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a signal that by
	// default would end the server.
	const ssize_t Count = ::sendmsg(Connection.Socket, &Message, MSG_NOSIGNAL);
	// Bytes sent from runs count as progress too, so a destination still working through them does
	// not make the pipe look stalled.
	if (Count > 0 && Body && Body->Pipe) Body->LastTaken = FClock::now();
	return Count;
}

bool FSessionServer::WriteTo(FConnection& Connection)
{
	while (!Connection.Outgoing.empty())
	{
		const FOutgoingFrame& Frame = *Connection.Outgoing.front();
		const ssize_t Count = SendFront(Connection);
		// The rest of a frame still arriving is sent when it comes.
		if (Count == 0) return true;
		if (Count < 0 && errno == EINTR) continue;
		if (Count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
		if (Count < 0) return false;
		Connection.SentOfFirst += static_cast<std::size_t>(Count);
		if (Connection.SentOfFirst == Frame.Size())
		{
			// Done before pop_front, which may free the frame.
			Connection.QueuedBytes -= Frame.Size();
			Connection.Outgoing.pop_front();
			Connection.SentOfFirst = 0;
		}
	}
	// With nothing queued, the bound in Queue falls back to its floor until another large frame
	// comes.
	Connection.LargestQueued = 0;
	return true;
}

void FSessionServer::Drop(int Socket)
{
	const auto Found = Connections.find(Socket);
	if (Found == Connections.end()) return;
	// Taken out of the map first, so the queueing below cannot reach the closed socket; the object
	// itself lives on for its id and names.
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
	// With a largest frame of 100 MiB the bound is 400 MiB; up to 16 MiB the floor of 64 MiB
	// holds. A single frame can thus never overflow an empty queue.
	if (To.QueuedBytes <= std::max(QueueFloorBytes, QueueBoundInFrames * To.LargestQueued)) return;
	To.bOverflowed = true;
	// The frames are let go at once, but the connection stays until DropOverflowed, as callers may
	// be walking the map or using it. QueuedBytes is kept for the message printed there.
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
