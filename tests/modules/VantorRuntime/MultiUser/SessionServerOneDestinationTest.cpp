// The session server relaying a large event to its one destination, which reads it promptly,
// late, never, or leaves inside it: the bytes arrive whole and in order, the sender is read only
// as fast as the destination takes them, and a destination that stops reading holds neither the
// sender nor the others for long.
#include "ChildProcess.h"
#include "RawSessionPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/socket.h>

namespace
{
	using FClock = std::chrono::steady_clock;

	// A payload of its struct path and Bytes more that differ with Seed.
	std::vector<uint8_t> Payload(const std::string& Path, uint32_t Bytes, uint32_t Seed)
	{
		ConcertWire::FWriter Writer;
		Writer.String(Path);
		for (uint32_t Word = 0; Word < Bytes / 4; ++Word) Writer.U32(Word * 2654435761u + Seed);
		return Writer.Data();
	}

	std::vector<uint8_t> EventTo(const std::vector<ConcertWire::FEndpointId>& Destinations, const std::vector<uint8_t>& Payload)
	{
		ConcertWire::FSendEvent Event;
		Event.Destinations = Destinations;
		Event.Flags = 3;
		Event.Payload = Payload;
		return Event.Encode();
	}

	std::vector<uint8_t> Joined(std::vector<uint8_t> First, const std::vector<uint8_t>& Second)
	{
		First.insert(First.end(), Second.begin(), Second.end());
		return First;
	}

	// A send that gives up after Seconds, so that a sender the server never reads again fails the
	// test instead of hanging it.
	void SendTimesOut(int Socket, long Seconds)
	{
		const timeval Timeout{Seconds, 0};
		::setsockopt(Socket, SOL_SOCKET, SO_SNDTIMEO, &Timeout, sizeof(Timeout));
	}

	// The process's resident memory.
	std::size_t ResidentBytes(pid_t Pid)
	{
		std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
		for (std::string Line; std::getline(Status, Line);)
			if (Line.rfind("VmRSS:", 0) == 0) return std::stoull(Line.substr(6)) * 1024;
		return 0;
	}

	struct FExchange
	{
		// The event payloads that came, in order.
		std::vector<std::vector<uint8_t>> Payloads;
		// How much the server's resident memory grew from the exchange's start until the receiver
		// began to read: a sanitizer's runtime makes the whole figure larger, not its growth.
		std::size_t ServerGrowthBeforeReading = 0;
		std::size_t Sent = 0;
	};

	// Sends Bytes from Sender while Receiver reads, on one thread: the receiver starts reading
	// after ReadAfter, and the exchange ends once Events payloads came or Seconds are over.
	FExchange SendWhileReading(const FSessionServerProcess& Server, int Sender, const std::vector<uint8_t>& Bytes, int Receiver, std::size_t Events,
		std::chrono::milliseconds ReadAfter, double Seconds)
	{
		::fcntl(Sender, F_SETFL, ::fcntl(Sender, F_GETFL) | O_NONBLOCK);
		FExchange Exchange;
		ConcertWire::FFrameAssembler Assembler;
		const std::size_t ServerBytesAtStart = ResidentBytes(Server.GetPid());
		const FClock::time_point Start = FClock::now();
		const FClock::time_point End = Start + std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(Seconds));
		bool bReading = false;
		while (Exchange.Payloads.size() < Events && FClock::now() < End)
		{
			if (!bReading && FClock::now() >= Start + ReadAfter)
			{
				bReading = true;
				const std::size_t ServerBytes = ResidentBytes(Server.GetPid());
				Exchange.ServerGrowthBeforeReading = ServerBytes > ServerBytesAtStart ? ServerBytes - ServerBytesAtStart : 0;
			}
			pollfd Polled[2] = {{Sender, static_cast<short>(Exchange.Sent < Bytes.size() ? POLLOUT : 0), 0}, {Receiver, static_cast<short>(bReading ? POLLIN : 0), 0}};
			::poll(Polled, 2, 10);
			if (Polled[0].revents & POLLOUT)
			{
				const ssize_t Count = ::send(Sender, Bytes.data() + Exchange.Sent, Bytes.size() - Exchange.Sent, MSG_NOSIGNAL);
				if (Count > 0) Exchange.Sent += static_cast<std::size_t>(Count);
			}
			if (!(Polled[1].revents & POLLIN)) continue;
			if (!ConcertWire::ReceiveSome(Receiver, Assembler)) break;
			while (std::optional<std::vector<uint8_t>> Body = Assembler.Next())
			{
				ConcertWire::FReader Reader(Body->data(), Body->size());
				uint8_t Kind = 0;
				ConcertWire::FEvent Event;
				if (Reader.U8(Kind) && Kind == uint8_t(ConcertWire::EKind::Event) && ConcertWire::FEvent::Decode(Reader, Event))
					Exchange.Payloads.push_back(std::move(Event.Payload));
			}
		}
		return Exchange;
	}

	// The destination reads at once, or only after the server's pipe and the sockets' buffers are
	// full; the event and the small one sent after it in the same write arrive as they were sent.
	TEST(SessionServerOneDestination, ALargeEventArrivesWholeWithTheNextOneAfterItAndTheSenderGoesAtTheReadersPace)
	{
		FSessionServerProcess Server;
		ASSERT_TRUE(Server.IsRunning());
		FRawSessionPeer Receiver(Server.GetPort(), "Vantor");
		FRawSessionPeer Sender(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Receiver.IsJoined() && Sender.IsJoined());
		uint32_t Seed = 0;
		for (const std::chrono::milliseconds ReadAfter : {std::chrono::milliseconds(0), std::chrono::milliseconds(300)})
		{
			const std::vector<uint8_t> Large = Payload("/Script/Bench.Large", 64u << 20, ++Seed);
			const std::vector<uint8_t> Small = Payload("/Script/Bench.Small", 16, Seed);
			const std::vector<uint8_t> Bytes = Joined(EventTo({Receiver.Self}, Large), EventTo({Receiver.Self}, Small));
			const FExchange Exchange = SendWhileReading(Server, Sender.Descriptor(), Bytes, Receiver.Descriptor(), 2, ReadAfter, 20.0);
			ASSERT_EQ(Exchange.Payloads.size(), 2u) << ReadAfter.count();
			EXPECT_TRUE(Exchange.Payloads[0] == Large) << ReadAfter.count();
			EXPECT_TRUE(Exchange.Payloads[1] == Small) << ReadAfter.count();
			// While nobody reads, the event waits in the sockets' buffers and the server's pipe, not
			// in the server's memory.
			if (ReadAfter.count() > 0)
			{
				EXPECT_LT(Exchange.ServerGrowthBeforeReading, std::size_t(16) << 20);
			}
		}
	}

	TEST(SessionServerOneDestination, ADestinationThatStopsReadingHoldsTheSenderBrieflyAndIsDroppedOnceItsQueueOutgrowsTheBound)
	{
		FSessionServerProcess Server;
		ASSERT_TRUE(Server.IsRunning());
		FRawSessionPeer Idle(Server.GetPort(), "Vantor");
		FRawSessionPeer Other(Server.GetPort(), "Vantor");
		FRawSessionPeer Sender(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Idle.IsJoined() && Other.IsJoined() && Sender.IsJoined());
		SendTimesOut(Sender.Descriptor(), 10);
		const std::vector<uint8_t> Large = EventTo({Idle.Self}, Payload("/Script/Bench.Large", 32u << 20, 1));
		Sender.SendBytes(Large);
		Sender.SendBytes(EventTo({Other.Self}, Payload("/Script/Bench.Small", 16, 1)));
		EXPECT_EQ(Other.EventsFor("/Script/Bench.Small", 3.0).size(), 1u);
		// Four more such events are more than the bound of four times the largest.
		for (int Index = 0; Index < 4; ++Index) Sender.SendBytes(Large);
		EXPECT_TRUE(Server.WaitForLine("Raw peer in session \"Vantor\" reads too slowly"));
		EXPECT_TRUE(Sender.SeesClientLeave(Idle.Self, 10.0));
		Sender.SendBytes(EventTo({Other.Self}, Payload("/Script/Bench.Small", 16, 2)));
		EXPECT_EQ(Other.EventsFor("/Script/Bench.Small", 3.0).size(), 1u);
	}

	TEST(SessionServerOneDestination, ADestinationLeavingInsideALargeEventLetsTheSenderGoOnToTheOthers)
	{
		FSessionServerProcess Server;
		ASSERT_TRUE(Server.IsRunning());
		FRawSessionPeer Leaving(Server.GetPort(), "Vantor");
		FRawSessionPeer Other(Server.GetPort(), "Vantor");
		FRawSessionPeer Sender(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Leaving.IsJoined() && Other.IsJoined() && Sender.IsJoined());
		const std::vector<uint8_t> Small = Payload("/Script/Bench.Small", 16, 3);
		const std::vector<uint8_t> Bytes = Joined(EventTo({Leaving.Self}, Payload("/Script/Bench.Large", 32u << 20, 3)), EventTo({Other.Self}, Small));
		// The leaving destination takes a part of the event first.
		SendWhileReading(Server, Sender.Descriptor(), std::vector<uint8_t>(Bytes.begin(), Bytes.begin() + (4 << 20)), Leaving.Descriptor(), 1, std::chrono::milliseconds(0), 1.0);
		Leaving.Close();
		EXPECT_TRUE(Server.WaitForLine("Raw peer left session \"Vantor\""));
		const FExchange Exchange =
			SendWhileReading(Server, Sender.Descriptor(), std::vector<uint8_t>(Bytes.begin() + (4 << 20), Bytes.end()), Other.Descriptor(), 1, std::chrono::milliseconds(0), 10.0);
		ASSERT_EQ(Exchange.Payloads.size(), 1u);
		EXPECT_TRUE(Exchange.Payloads[0] == Small);
	}
}
