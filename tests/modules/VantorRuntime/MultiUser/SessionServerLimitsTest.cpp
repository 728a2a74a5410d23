// The session server against clients that hold its resources: connections that never say hello,
// a full descriptor table, a client that never reads, a sender that leaves inside a large event,
// and names meant for a terminal.
#include "ChildProcess.h"
#include "RawSessionPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
	// A TCP connection to the server that sends nothing; its connect does not wait for the accept.
	int SilentConnection(unsigned Port)
	{
		const int Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		Address.sin_port = htons(static_cast<uint16_t>(Port));
		::connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address));
		return Socket;
	}

	// Whether the server closes the connection within Seconds.
	bool ClosedByServer(int Socket, double Seconds)
	{
		const auto End = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
		for (;;)
		{
			const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - std::chrono::steady_clock::now()).count();
			if (Left <= 0) return false;
			pollfd Polled{Socket, POLLIN, 0};
			if (::poll(&Polled, 1, static_cast<int>(Left)) <= 0) continue;
			uint8_t Chunk[64 * 1024];
			const ssize_t Count = ::recv(Socket, Chunk, sizeof(Chunk), 0);
			if (Count == 0 || (Count < 0 && errno != EAGAIN && errno != EINTR)) return true;
		}
	}

	// The processor time the process used so far, in seconds.
	double ProcessorSeconds(pid_t Pid)
	{
		std::ifstream Stat("/proc/" + std::to_string(Pid) + "/stat");
		std::string Text((std::istreambuf_iterator<char>(Stat)), std::istreambuf_iterator<char>());
		// The fields after the command's closing parenthesis; user and system time are the 12th and 13th.
		std::istringstream Fields(Text.substr(Text.rfind(')') + 2));
		std::string Field;
		double Ticks = 0;
		for (int Index = 1; Index <= 13 && Fields >> Field; ++Index)
			if (Index >= 12) Ticks += std::stod(Field);
		return Ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
	}

	// The share of one processor the process used over a second of wall time.
	double LoadOverASecond(pid_t Pid)
	{
		const double Before = ProcessorSeconds(Pid);
		std::this_thread::sleep_for(std::chrono::seconds(1));
		return ProcessorSeconds(Pid) - Before;
	}

	// Sends a hello and does not wait for the welcome.
	int HelloWithoutWaiting(unsigned Port, const std::string& Session, const ConcertWire::FClientInfo& Info)
	{
		const int Socket = ConcertWire::Connect("127.0.0.1", static_cast<uint16_t>(Port));
		ConcertWire::FHello Hello;
		Hello.SessionName = Session;
		Hello.Info = Info;
		if (Socket >= 0) ConcertWire::SendAll(Socket, Hello.Encode());
		return Socket;
	}

	bool Welcomed(int Socket, double Seconds)
	{
		pollfd Polled{Socket, POLLIN, 0};
		return ::poll(&Polled, 1, static_cast<int>(Seconds * 1000)) > 0;
	}

	// At a limit of 32 descriptors, 77 silent connections would take them all.
	TEST(SessionServerLimits, SilentConnectionsAreCappedAndClosedAfterFiveSecondsWhileAPeerStillJoins)
	{
		FSessionServerProcess Server({"--nofile=32"});
		ASSERT_TRUE(Server.IsRunning());
		std::vector<int> Silent;
		for (int Index = 0; Index < 77; ++Index) Silent.push_back(SilentConnection(Server.GetPort()));
		EXPECT_TRUE(Server.WaitForLine("more than 16 connections have said no hello; the oldest of them is closed"));
		FRawSessionPeer Peer(Server.GetPort(), "Vantor");
		EXPECT_TRUE(Peer.IsJoined()) << Peer.JoinFailure();
		// The newest silent connection is kept until its five seconds are over.
		EXPECT_TRUE(ClosedByServer(Silent.back(), 10.0));
		EXPECT_TRUE(Server.WaitForLine("a connection said no hello within 5 s; it is closed"));
		for (const int Socket : Silent) ::close(Socket);
		FRawSessionPeer Later(Server.GetPort(), "Vantor");
		EXPECT_TRUE(Later.IsJoined());
	}

	// At a limit of 12 descriptors the server holds 8 clients; the others wait in the listen
	// queue, and an accept that fails for them must not make the server spin.
	TEST(SessionServerLimits, AFullDescriptorTableMakesTheServerRestAndTheWaitingClientsJoinWhenOthersLeave)
	{
		FSessionServerProcess Server({"--nofile=12"});
		ASSERT_TRUE(Server.IsRunning());
		std::vector<int> Clients;
		for (int Index = 0; Index < 12; ++Index) Clients.push_back(HelloWithoutWaiting(Server.GetPort(), "Vantor", {"host", "Linux", "user", "Client"}));
		EXPECT_TRUE(Server.WaitForLine("could not accept a connection"));
		EXPECT_LT(LoadOverASecond(Server.GetPid()), 0.25);
		std::vector<int> Joined;
		std::vector<int> Waiting;
		for (const int Socket : Clients) (Welcomed(Socket, 0.0) ? Joined : Waiting).push_back(Socket);
		ASSERT_FALSE(Waiting.empty());
		ASSERT_FALSE(Joined.empty());
		for (const int Socket : Joined) ::close(Socket);
		for (const int Socket : Waiting)
		{
			EXPECT_TRUE(Welcomed(Socket, 5.0));
			::close(Socket);
		}
	}

	TEST(SessionServerLimits, AClientThatNeverReadsIsDisconnectedOnceItsQueueOutgrowsTheBoundAndTheOthersAreTold)
	{
		FSessionServerProcess Server;
		ASSERT_TRUE(Server.IsRunning());
		FRawSessionPeer Idle(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Idle.IsJoined());
		FRawSessionPeer Sender(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Sender.IsJoined());
		ASSERT_EQ(Sender.Others.size(), 1u);
		const std::vector<uint8_t> Payload(1u << 20, 7);
		// 160 MiB in frames of 1 MiB, far beyond what the sockets' buffers hold.
		for (int Index = 0; Index < 160; ++Index) Sender.SendPayload(Payload);
		EXPECT_TRUE(Server.WaitForLine("Raw peer in session \"Vantor\" reads too slowly"));
		EXPECT_TRUE(Sender.SeesClientLeave(Idle.Self, 10.0));
		EXPECT_TRUE(ClosedByServer(Idle.Descriptor(), 10.0));
		FRawSessionPeer Later(Server.GetPort(), "Vantor");
		EXPECT_TRUE(Later.IsJoined());
	}

	// What arrives on the socket within Seconds, read as it comes; stops early once AtLeast bytes came.
	std::size_t BytesArriving(int Socket, double Seconds, std::size_t AtLeast)
	{
		std::size_t Total = 0;
		const auto End = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
		while (Total < AtLeast)
		{
			const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - std::chrono::steady_clock::now()).count();
			if (Left <= 0) break;
			pollfd Polled{Socket, POLLIN, 0};
			if (::poll(&Polled, 1, static_cast<int>(Left)) <= 0) continue;
			uint8_t Chunk[64 * 1024];
			const ssize_t Count = ::recv(Socket, Chunk, sizeof(Chunk), 0);
			if (Count <= 0) break;
			Total += static_cast<std::size_t>(Count);
		}
		return Total;
	}

	TEST(SessionServerLimits, ALargeEventIsRelayedWhileItArrivesAndASenderLeavingInsideItEndsThoseThatHadPart)
	{
		FSessionServerProcess Server;
		ASSERT_TRUE(Server.IsRunning());
		FRawSessionPeer Receiver(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Receiver.IsJoined());

		// A whole event of 3 MiB arrives as it was sent.
		{
			FRawSessionPeer Sender(Server.GetPort(), "Vantor");
			ASSERT_TRUE(Sender.IsJoined());
			ConcertWire::FWriter Payload;
			Payload.String("/Script/Bench.Whole");
			for (uint32_t Word = 0; Word < (3u << 20) / 4; ++Word) Payload.U32(Word * 2654435761u);
			Sender.SendPayload(Payload.Data());
			const std::vector<std::vector<uint8_t>> Events = Receiver.EventsFor("/Script/Bench.Whole", 5.0);
			ASSERT_EQ(Events.size(), 1u);
			EXPECT_TRUE(Events[0] == Payload.Data());
		}

		// Half of an event of 8 MiB: the receiver gets the bytes that came before the rest does.
		FRawSessionPeer Sender(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Sender.IsJoined());
		ConcertWire::FSendEvent Event;
		Event.Destinations = {Receiver.Self};
		Event.Flags = 3;
		Event.Payload.assign(8u << 20, 5);
		const std::vector<uint8_t> Frame = Event.Encode();
		const std::size_t Half = Frame.size() / 2;
		Sender.SendBytes(std::vector<uint8_t>(Frame.begin(), Frame.begin() + static_cast<std::ptrdiff_t>(Half)));
		EXPECT_GE(BytesArriving(Receiver.Descriptor(), 10.0, 2u << 20), std::size_t(2u << 20));
		// Its stream cannot go on without the rest: the server ends it, and stays up for others.
		Sender.Close();
		EXPECT_TRUE(Server.WaitForLine("Raw peer in session \"Vantor\" got part of an event whose sender left inside it; it is disconnected"));
		EXPECT_TRUE(ClosedByServer(Receiver.Descriptor(), 10.0));
		FRawSessionPeer Later(Server.GetPort(), "Vantor");
		EXPECT_TRUE(Later.IsJoined());
	}

	// A large event goes through the server in runs that it lets go of once every destination has
	// sent them: a destination that reads only after another has taken the whole event gets every
	// byte too, and the sender's next event, sent in the same write, follows it whole. Twice, so
	// the second event reuses the runs of the first.
	TEST(SessionServerLimits, ALargeEventReachesAPromptAndALateDestinationWholeAndTheNextEventFollowsIt)
	{
		FSessionServerProcess Server;
		ASSERT_TRUE(Server.IsRunning());
		FRawSessionPeer Prompt(Server.GetPort(), "Vantor");
		FRawSessionPeer Late(Server.GetPort(), "Vantor");
		FRawSessionPeer Sender(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Prompt.IsJoined() && Late.IsJoined() && Sender.IsJoined());
		for (uint32_t Pass = 1; Pass <= 2; ++Pass)
		{
			ConcertWire::FWriter Large;
			Large.String("/Script/Bench.Runs");
			for (uint32_t Word = 0; Word < (24u << 20) / 4; ++Word) Large.U32(Word * 2654435761u + Pass);
			ConcertWire::FWriter Small;
			Small.String("/Script/Bench.Runs");
			Small.U32(Pass);
			ConcertWire::FSendEvent Event;
			Event.Destinations = {Prompt.Self, Late.Self};
			Event.Flags = 3;
			Event.Payload = Large.Data();
			std::vector<uint8_t> Bytes = Event.Encode();
			Event.Payload = Small.Data();
			const std::vector<uint8_t> Next = Event.Encode();
			Bytes.insert(Bytes.end(), Next.begin(), Next.end());
			Sender.SendBytes(Bytes);
			for (FRawSessionPeer* Destination : {&Prompt, &Late})
			{
				const std::vector<std::vector<uint8_t>> Events = Destination->EventsFor("/Script/Bench.Runs", 3.0);
				ASSERT_EQ(Events.size(), 2u) << Pass;
				EXPECT_TRUE(Events[0] == Large.Data()) << Pass;
				EXPECT_TRUE(Events[1] == Small.Data()) << Pass;
			}
		}
	}

	TEST(SessionServerLimits, SessionAndDisplayNamesArePrintedEscaped)
	{
		FSessionServerProcess Server;
		ASSERT_TRUE(Server.IsRunning());
		const int Socket = HelloWithoutWaiting(Server.GetPort(), "Stage\x1b[2J\n", {"host", "Linux", "user", "Bad\x07\xff\\x41 \xc3\xa9"});
		ASSERT_GE(Socket, 0);
		EXPECT_TRUE(Welcomed(Socket, 5.0));
		EXPECT_TRUE(Server.WaitForLine("[MultiUserServer] Bad\\x07\\xFF\\\\x41 \xc3\xa9 joined session \"Stage\\x1B[2J\\x0A\" as "));
		::close(Socket);
		EXPECT_TRUE(Server.WaitForLine("[MultiUserServer] Bad\\x07\\xFF\\\\x41 \xc3\xa9 left session \"Stage\\x1B[2J\\x0A\""));
		EXPECT_FALSE(Server.WaitForLine("\x1b", 0.0));
	}
}
