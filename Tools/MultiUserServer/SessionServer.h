// The multi-user session server: editors connect over TCP, say hello with a session name and
// their client info, and get an endpoint id. The server tells every client of a session when
// another joins or leaves, and relays each custom event to the destinations named, stamped with
// its sender's endpoint. One thread polls every socket: a newcomer is announced to the others
// before any of its events is relayed, and each sender's events reach each destination in the
// order they were sent. A connection that says no hello within 5 s is dropped, and so is a client
// whose unread frames outgrow a few times the largest of them. A large event is relayed as it
// arrives: its destinations get its bytes while the rest is still on its way. A sender that
// leaves inside such an event takes down the destinations that had part of it, since their
// streams cannot go on; the others never see it. A large event to one destination with nothing
// queued ahead of it goes through a kernel pipe, and its sender is read only as fast as that
// destination takes the bytes, until the destination takes nothing for a second: from then on
// the server holds the rest for it, as for any other.
#pragma once

#include "ConcertWire.h"
#include "RelayPipe.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <sys/uio.h>
#include <vector>

class FSessionServer
{
public:
	// Listens on 127.0.0.1; port 0 takes a free one.
	explicit FSessionServer(uint16_t Port);
	~FSessionServer();
	FSessionServer(const FSessionServer&) = delete;
	FSessionServer& operator=(const FSessionServer&) = delete;

	bool IsListening() const { return Listener >= 0; }
	uint16_t GetPort() const { return Port; }
	// Serves until the process is stopped.
	void Run();

private:
	using FClock = std::chrono::steady_clock;

	// A body read from a sender, which every destination shares without a copy. It is held in
	// runs; while it arrives, a run goes as soon as every destination has sent it, so that a
	// large event passes through a few runs' worth of memory.
	struct FRelayedBody
	{
		struct FRun
		{
			// Where in the body it starts.
			std::size_t From = 0;
			std::vector<uint8_t> Bytes;
			std::size_t Filled = 0;
		};
		std::deque<FRun> Runs;
		// The bytes come so far, counted from the body's start.
		std::size_t Available = 0;
		std::size_t Length = 0;
		// While the body goes to its one destination through a pipe, the pipe holds its bytes from
		// PipedFrom to Available, and the runs those before.
		std::unique_ptr<FRelayPipe> Pipe;
		std::size_t PipedFrom = 0;
		FClock::time_point LastTaken;
		// The runs' bytes from From to Available, in at most Count parts; how many it filled.
		std::size_t Gather(std::size_t From, iovec* Parts, std::size_t Count) const;
	};
	// A frame on its way out: a head of its own, then a body's bytes from BodyFrom on.
	struct FOutgoingFrame
	{
		std::vector<uint8_t> Head;
		std::shared_ptr<FRelayedBody> Body;
		std::size_t BodyFrom = 0;
		std::size_t Size() const { return Head.size() + (Body ? Body->Length - BodyFrom : 0); }
		// What can be sent now.
		std::size_t Ready() const { return Head.size() + (Body ? Body->Available - BodyFrom : 0); }
	};
	using FFrame = std::shared_ptr<const FOutgoingFrame>;

	struct FConnection
	{
		int Socket = -1;
		FClock::time_point Accepted;
		bool bJoined = false;
		std::string Session;
		ConcertWire::FClient Client;
		ConcertWire::FFrameAssembler Incoming;
		std::deque<FFrame> Outgoing;
		std::size_t SentOfFirst = 0;
		// The bytes of the frames in Outgoing, and the largest of them since it was last empty.
		std::size_t QueuedBytes = 0;
		std::size_t LargestQueued = 0;
		bool bClosing = false;
		// Its queue outgrew the bound: it is dropped before the next poll.
		bool bOverflowed = false;
		// Part of a frame whose sender left went out: it is dropped before the next poll.
		bool bCutOff = false;
		// The event of this sender being relayed as it arrives.
		std::shared_ptr<FRelayedBody> Streaming;
	};

	void Accept();
	// Drops the connections that said no hello in time; how long poll may wait, -1 for ever.
	int DropSilentConnections();
	void DropOldestWithoutHello();
	void DropOverflowed();
	// False when the connection must close.
	bool ReadFrom(FConnection& Connection);
	bool Handle(FConnection& Connection, std::vector<uint8_t> Body);
	void Join(FConnection& Connection, ConcertWire::FHello Hello);
	// The payload is the body's bytes from PayloadFrom on; the destinations it was queued to.
	std::vector<FConnection*> Relay(const FConnection& From, const ConcertWire::FSendEvent& Event, std::shared_ptr<FRelayedBody> Body, std::size_t PayloadFrom);
	// Starts the relay of a large event while it arrives: its bytes go to runs, or to a pipe, from then on.
	void StreamArrivingEvent(FConnection& From);
	// One read of the event relayed as it arrives, as recv returns.
	ssize_t ReceiveStreamed(FConnection& From);
	// Whether the sender waits for room in its event's pipe.
	static bool IsHeldBack(const FConnection& Connection);
	// Pipes whose destination is gone, or has taken nothing for a while, give way to runs; how long
	// poll may wait for the next such pipe, -1 for ever.
	int SpillStalledPipes();
	// The pipe's bytes go to a run, and the rest of the body comes to runs; false when the pipe failed.
	static bool SpillPipe(FRelayedBody& Body);
	bool IsQueued(const FRelayedBody& Body) const;
	// One send of the front frame's next bytes, as sendmsg or splice returns.
	static ssize_t SendFront(FConnection& Connection);
	// Lets go of the runs every destination has sent.
	void ReleaseSentRuns();
	std::size_t SentByAll(const FRelayedBody& Body) const;
	// The event being relayed as it arrived is cut off: destinations that had part of it go.
	void CutOffStream(FConnection& From);
	void DropCutOff();
	bool WriteTo(FConnection& Connection);
	void Drop(int Socket);
	void Queue(FConnection& To, FFrame Frame);
	static FFrame WholeFrame(std::vector<uint8_t> Bytes);
	std::vector<FConnection*> OthersInSession(const FConnection& Connection);

	int Listener = -1;
	uint16_t Port = 0;
	std::map<int, std::unique_ptr<FConnection>> Connections;
	// Bodies relayed as they arrived that frames may still send from.
	std::vector<std::weak_ptr<FRelayedBody>> Streamed;
	// Runs let go of, for the next ones.
	std::vector<std::vector<uint8_t>> SpareRuns;
	// After a failed accept the listener rests until then, so that a full descriptor table
	// does not make the loop spin.
	FClock::time_point AcceptResumes;
	bool bAcceptFailing = false;
};
