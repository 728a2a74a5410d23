// Sessions of the multi-user stand-in against the real session server: joining, the clients
// each editor sees come and go, custom events with the sender stamped, in order, and refusals.
#include "ChildProcess.h"
#include "ConcertCustomEventCodec.h"
#include "ConcertWire.h"
#include "IMultiUserClientModule.h"
#include "LogCapture.h"
#include "SessionEventFixture.h"

#include "Async/TaskGraphInterfaces.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
	// Runs the game thread's queue until Done or ten seconds.
	template <typename Predicate>
	bool PumpUntil(Predicate Done)
	{
		// A steady clock, so a change of the system time neither shortens nor stretches the wait.
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
		// The condition is tested before the deadline and before the queue runs: if it holds
		// already, nothing is processed and the result is true.
		while (!Done())
		{
			if (std::chrono::steady_clock::now() > Deadline) return false;
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
			// Session handlers run inside this call on the test's own thread, which is why the
			// tests can collect into plain arrays and counters without a lock.
			FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
		}
		return true;
	}

	FFixtureSessionEvent SampleEvent(int32 Index)
	{
		FFixtureSessionEvent Event;
		// The index goes into the text and the last part of the Id, so events can be told apart
		// and their order checked. The other values probe the encoding: a character outside ASCII,
		// the bytes 0 and 255, and a negative coordinate. The coordinates are exact in binary, so
		// they can be compared with ==.
		Event.Text = FString::Printf(TEXT("event %d \u00e9"), Index);
		Event.Bytes = {0, 1, 2, 255};
		Event.Where = FVector(1.5, -2.25, 1e10);
		Event.Id = FGuid(1, 2, 3, uint32(Index));
		Event.Kind = EFixtureSessionKind::Second;
		Event.bFlag = true;
		Event.Items = {FGuid(9, 8, 7, 6)};
		return Event;
	}

	struct FReceived
	{
		// Events and Senders grow together: the same index in both belongs to the same event.
		TArray<FFixtureSessionEvent> Events;
		TArray<FGuid> Senders;
	};

	TEST(ConcertSession, EditorsSeeEachOtherAndExchangeEventsStampedWithTheSenderInOrder)
	{
		// Declared before the clients, so it is destroyed after them and the server outlives both
		// connections.
		FSessionServerProcess Server;
		ASSERT_TRUE(Server.IsRunning());
		const TSharedRef<IConcertClient> A = UE::StandIn::MakeConcertClient(TEXT("A"));
		const TSharedRef<IConcertClient> B = UE::StandIn::MakeConcertClient(TEXT("B"));
		int32 Startups = 0;
		// Bound before the join because the startup is announced while JoinSession runs: the count
		// is 1 right afterwards, without any pumping.
		A->OnSessionStartup().AddLambda([&Startups](TSharedRef<IConcertClientSession>) { ++Startups; });
		ASSERT_TRUE(A->JoinSession(UTF8_TO_TCHAR(Server.Address().c_str()), TEXT("Stage")));
		EXPECT_EQ(Startups, 1);
		const TSharedPtr<IConcertClientSession> SessionA = A->GetCurrentSession();
		ASSERT_TRUE(SessionA.IsValid());
		EXPECT_EQ(SessionA->GetName(), FString(TEXT("Stage")));
		TArray<EConcertClientStatus> SeenByA;
		// Bound before B joins, so that the Connected notice for B cannot be missed.
		SessionA->OnSessionClientChanged().AddLambda([&SeenByA](IConcertClientSession&, EConcertClientStatus Status, const FConcertSessionClientInfo&) { SeenByA.Add(Status); });
		FReceived AtA;
		SessionA->RegisterCustomEventHandler<FFixtureSessionEvent>([&AtA](const FConcertSessionContext& Context, const FFixtureSessionEvent& Event) {
			AtA.Events.Add(Event);
			AtA.Senders.Add(Context.SourceEndpointId);
		});

		ASSERT_TRUE(B->JoinSession(UTF8_TO_TCHAR(Server.Address().c_str()), TEXT("Stage")));
		const TSharedPtr<IConcertClientSession> SessionB = B->GetCurrentSession();
		// B learns of A, who was there first, at its first frame; A learns of B.
		ASSERT_TRUE(PumpUntil([&] { return SessionB->GetSessionClientEndpointIds().Num() == 1 && SeenByA.Num() == 1; }));
		// Each list holds the other client only, not the client's own endpoint.
		EXPECT_EQ(SessionB->GetSessionClientEndpointIds()[0], SessionA->GetSessionClientEndpointId());
		EXPECT_EQ(SessionA->GetSessionClientEndpointIds()[0], SessionB->GetSessionClientEndpointId());
		EXPECT_NE(SessionA->GetSessionClientEndpointId(), SessionB->GetSessionClientEndpointId());
		FConcertSessionClientInfo Found;
		ASSERT_TRUE(SessionA->FindSessionClient(SessionB->GetSessionClientEndpointId(), Found));
		EXPECT_EQ(Found.ClientInfo.DisplayName, FString(TEXT("B")));
		// An endpoint that is not in the session is reported by the return value.
		EXPECT_FALSE(SessionA->FindSessionClient(FGuid(1, 1, 1, 1), Found));

		for (int32 Index = 0; Index < 20; ++Index)
			SessionB->SendCustomEvent(SampleEvent(Index), SessionB->GetSessionClientEndpointIds(), EConcertMessageFlags::ReliableOrdered | EConcertMessageFlags::UniqueId);
		// SendCustomEvent only hands the events over; they reach the handler of A while the queue
		// is pumped.
		ASSERT_TRUE(PumpUntil([&] { return AtA.Events.Num() == 20; }));
		for (int32 Index = 0; Index < 20; ++Index)
		{
			const FFixtureSessionEvent Expected = SampleEvent(Index);
			const FFixtureSessionEvent& Got = AtA.Events[Index];
			EXPECT_EQ(Got.Text, Expected.Text);
			EXPECT_EQ(Got.Bytes, Expected.Bytes);
			EXPECT_EQ(Got.Where, Expected.Where);
			EXPECT_EQ(Got.Id, Expected.Id);
			EXPECT_EQ(Got.Kind, Expected.Kind);
			EXPECT_TRUE(Got.bFlag);
			EXPECT_EQ(Got.Items, Expected.Items);
			// The sender is not among the arguments B passed, so the endpoint compared here was
			// stamped on the way.
			EXPECT_EQ(AtA.Senders[Index], SessionB->GetSessionClientEndpointId());
		}

		B->LeaveSession();
		// B has left at once, but A hears of it through the server and has to pump for the notice.
		ASSERT_TRUE(PumpUntil([&] { return SeenByA.Num() == 2; }));
		EXPECT_EQ(SeenByA[0], EConcertClientStatus::Connected);
		EXPECT_EQ(SeenByA[1], EConcertClientStatus::Disconnected);
		EXPECT_TRUE(SessionA->GetSessionClientEndpointIds().IsEmpty());
		EXPECT_FALSE(B->GetCurrentSession().IsValid());
	}

	TEST(ConcertSession, TheModulesClientJoinsAndLeavesTheServersSession)
	{
		FSessionServerProcess Server;
		ASSERT_TRUE(Server.IsRunning());
		const TSharedPtr<IConcertSyncClient> SyncClient = IMultiUserClientModule::Get().GetClient();
		ASSERT_TRUE(SyncClient.IsValid());
		// A second request gives the same client, so a session joined through one reference is
		// seen through the other.
		EXPECT_EQ(SyncClient, IMultiUserClientModule::Get().GetClient());
		ASSERT_NE(SyncClient->GetSequencerManager(), nullptr);
		IConcertClient& Client = *SyncClient->GetConcertClient();
		EXPECT_FALSE(Client.GetCurrentSession().IsValid());
		ASSERT_TRUE(Client.JoinSession(UTF8_TO_TCHAR(Server.Address().c_str()), TEXT("Stage")));
		ASSERT_TRUE(Client.GetCurrentSession().IsValid());
		EXPECT_EQ(Client.GetCurrentSession()->GetName(), FString(TEXT("Stage")));
		Client.LeaveSession();
		EXPECT_FALSE(Client.GetCurrentSession().IsValid());
	}

	TEST(ConcertSession, AJoinWithoutAServerFailsWithALogLine)
	{
		// Created before the joins, so that it is listening when they log their errors.
		FLogCapture Log;
		const TSharedRef<IConcertClient> A = UE::StandIn::MakeConcertClient(TEXT("A"));
		// Port 1 of 127.0.0.1 has no listener.
		EXPECT_FALSE(A->JoinSession(TEXT("127.0.0.1:1"), TEXT("Stage")));
		// Fails at an earlier step than the address above: without a port there is nothing to
		// connect to, and the log line differs accordingly.
		EXPECT_FALSE(A->JoinSession(TEXT("no port"), TEXT("Stage")));
		EXPECT_FALSE(A->GetCurrentSession().IsValid());
		EXPECT_TRUE(Log.Contains(TEXT("LogConcertClient"), ELogVerbosity::Error, TEXT("no session server at 127.0.0.1:1")));
		EXPECT_TRUE(Log.Contains(TEXT("LogConcertClient"), ELogVerbosity::Error, TEXT("is no host:port address")));
	}

	// A listener on a free port of 127.0.0.1 for a fake session server that writes chosen bytes.
	struct FFakeServerListener
	{
		// Opened by the member initialiser, before the constructor's body uses it. SOCK_CLOEXEC
		// keeps the descriptor out of child processes such as the session server that other tests
		// start.
		int Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
		uint16_t Port = 0;
		FFakeServerListener()
		{
			// Zeroed, so the port is 0, which asks the kernel for a free one; getsockname below
			// reads back which it chose.
			sockaddr_in Address{};
			Address.sin_family = AF_INET;
			Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
			socklen_t Length = sizeof(Address);
			// The chain stops at the first step that fails and leaves Port at 0, which IsListening
			// reports. Once listen has succeeded, a client can connect even before the server
			// thread calls accept.
			if (Socket < 0 || ::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0 || ::listen(Socket, 1) != 0 ||
				::getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length) != 0)
				return;
			Port = ntohs(Address.sin_port);
		}
		~FFakeServerListener()
		{
			// Closes the listening socket only; a connection that was accepted belongs to the
			// thread that accepted it.
			if (Socket >= 0) ::close(Socket);
		}
		bool IsListening() const { return Port != 0; }
		FString Address() const { return FString::Printf(TEXT("127.0.0.1:%u"), static_cast<unsigned>(Port)); }
	};

	// A server that sends the welcome's first bytes and then one byte a second would hold a wait
	// that starts again with every byte for as long as it goes on.
	TEST(ConcertSession, AWelcomeTrickledByteByByteFailsAtTheJoinsDeadline)
	{
		const FFakeServerListener Fake;
		ASSERT_TRUE(Fake.IsListening());
		const int Listener = Fake.Socket;
		// Written by the server thread and read by the test; a failed accept leaves it false, so
		// the test cannot pass without a connection.
		std::atomic<bool> bClientGaveUp{false};
		std::thread Trickle([Listener, &bClientGaveUp] {
			const int Socket = ::accept(Listener, nullptr, nullptr);
			if (Socket < 0) return;
			// A frame of 100 bytes that never completes: its length, then a byte a second for 30 s.
			const uint8_t Head[] = {100, 0, 0, 0, 11};
			::send(Socket, Head, sizeof(Head), MSG_NOSIGNAL);
			// With the body's first byte already sent, 30 turns bring it to at most 31 of the
			// announced 100 bytes, so the frame stays incomplete however long the client waits.
			for (int Second = 0; Second < 30 && !bClientGaveUp; ++Second)
			{
				// Serves as both timer and watch: a second without input leads to the next byte,
				// while input or a closed connection is handled at once.
				pollfd Polled{Socket, POLLIN, 0};
				if (::poll(&Polled, 1, 1000) > 0)
				{
					uint8_t Chunk[4096];
					// The hello comes first; the end of the stream is the client's leaving.
					if (::recv(Socket, Chunk, sizeof(Chunk), 0) <= 0) bClientGaveUp = true;
					continue;
				}
				const uint8_t Byte = 0;
				if (::send(Socket, &Byte, 1, MSG_NOSIGNAL) != 1) bClientGaveUp = true;
			}
			::close(Socket);
		});
		FLogCapture Log;
		const TSharedRef<IConcertClient> A = UE::StandIn::MakeConcertClient(TEXT("A"));
		EXPECT_FALSE(A->JoinSession(Fake.Address(), TEXT("Stage")));
		// The client's failed join closes its connection, which ends the thread's loop early; the
		// flag is final only once the thread is joined.
		Trickle.join();
		// Shows that the client hung up while bytes were still coming, instead of waiting until
		// the server stopped.
		EXPECT_TRUE(bClientGaveUp);
		EXPECT_FALSE(A->GetCurrentSession().IsValid());
		EXPECT_TRUE(Log.Contains(TEXT("LogConcertClient"), ELogVerbosity::Error, TEXT("did not welcome this client")));
	}

	// The frame of a custom event as the server relays it.
	std::vector<uint8_t> EventFrame(const FFixtureSessionEvent& Event, std::size_t CutPayloadTo = SIZE_MAX)
	{
		// The payload is cut before the frame is encoded, so the frame's length matches what is
		// left of it. The result is a well-formed frame around a broken event, which a reader can
		// refuse without losing its place in the stream.
		ConcertWire::FEvent Frame;
		Frame.Sender = {7, 7, 7, 7};
		FString Error;
		UE::StandIn::Concert::EncodeCustomEvent(*FFixtureSessionEvent::StaticStruct(), &Event, Frame.Payload, Error);
		// The default of SIZE_MAX leaves the payload whole, as the smaller of the two sizes is
		// taken.
		Frame.Payload.resize(std::min(CutPayloadTo, Frame.Payload.size()));
		return Frame.Encode();
	}

	TEST(ConcertSession, EventsAreDecodedAsTheirBytesComeAtAnySplitAndARefusedOneLeavesTheNextFrameWhole)
	{
		const FFakeServerListener Fake;
		ASSERT_TRUE(Fake.IsListening());
		const int Listener = Fake.Socket;

		FFixtureSessionEvent Large = SampleEvent(1);
		// 3 MiB and 17 bytes, far more than one read delivers and no multiple of a usual buffer
		// size.
		Large.Bytes.SetNumUninitialized(3 * 1024 * 1024 + 17);
		// Index * 13 alone repeats every 256 bytes, so a block misplaced by a multiple of 256
		// would go unnoticed. Index / 4096 shifts the pattern from one 4096-byte block to the
		// next.
		for (int32 Index = 0; Index < Large.Bytes.Num(); ++Index) Large.Bytes[Index] = uint8(Index * 13 + Index / 4096);
		std::vector<uint8_t> Stream = EventFrame(Large);
		// Cut inside its byte array: refused, and the frames after it are read as they were sent.
		const std::vector<uint8_t> Cut = EventFrame(Large, 2 * 1024 * 1024);
		Stream.insert(Stream.end(), Cut.begin(), Cut.end());
		const std::vector<uint8_t> Joined = ConcertWire::EncodeClient(ConcertWire::EKind::ClientJoined, {{1, 2, 3, 4}, {"Device", "Linux", "user", "Other"}});
		Stream.insert(Stream.end(), Joined.begin(), Joined.end());
		const std::vector<uint8_t> Small = EventFrame(SampleEvent(2));
		Stream.insert(Stream.end(), Small.begin(), Small.end());

		std::thread Server([Listener, &Stream] {
			const int Socket = ::accept(Listener, nullptr, nullptr);
			if (Socket < 0) return;
			ConcertWire::FFrameAssembler Incoming;
			// Waits for the client's first frame before answering. ReceiveSome returns false when
			// the connection ends, so a client that fails does not leave the loop spinning.
			while (!Incoming.Next() && ConcertWire::ReceiveSome(Socket, Incoming)) {}
			ConcertWire::FWelcome Welcome;
			Welcome.Self = {9, 9, 9, 9};
			ConcertWire::SendAll(Socket, Welcome.Encode());
			// The client's first event says its join is over.
			while (!Incoming.Next() && ConcertWire::ReceiveSome(Socket, Incoming)) {}
			// Pieces of every size around the reader's own buffer, each sent on its own.
			const std::size_t Pieces[] = {1, 3, 5, 64 * 1024 - 1, 2, 64 * 1024 + 1, 17, 1024 * 1024};
			// One round of the pieces is 1,179,676 bytes, so the stream of a little over 5 MiB
			// takes more than four rounds, and the frame borders fall at different places within
			// the pieces.
			for (std::size_t Sent = 0, Piece = 0; Sent < Stream.size(); ++Piece)
			{
				// The last piece is shortened to what is left of the stream.
				const std::size_t Size = std::min(Pieces[Piece % std::size(Pieces)], Stream.size() - Sent);
				if (!ConcertWire::SendAll(Socket, std::vector<uint8_t>(Stream.begin() + Sent, Stream.begin() + Sent + Size))) break;
				Sent += Size;
				// A short pause makes it likely that the pieces arrive in separate reads instead
				// of being merged in the socket buffer.
				std::this_thread::sleep_for(std::chrono::microseconds(200));
			}
			uint8_t Byte = 0;
			// Until the client leaves.
			::recv(Socket, &Byte, 1, 0);
			::close(Socket);
		});
		FLogCapture Log;
		const TSharedRef<IConcertClient> A = UE::StandIn::MakeConcertClient(TEXT("A"));
		const bool bJoined = A->JoinSession(Fake.Address(), TEXT("Stage"));
		const TSharedPtr<IConcertClientSession> Session = A->GetCurrentSession();
		// An ASSERT here would return while the thread is still joinable, and destroying a
		// joinable std::thread ends the program. So the client leaves, which lets the server's
		// last recv return, and the thread is joined before the failure is reported.
		if (!bJoined || !Session.IsValid())
		{
			A->LeaveSession();
			Server.join();
			FAIL() << "the client did not join";
		}
		FReceived Received;
		Session->RegisterCustomEventHandler<FFixtureSessionEvent>([&Received](const FConcertSessionContext& Context, const FFixtureSessionEvent& Event) {
			Received.Events.Add(Event);
			Received.Senders.Add(Context.SourceEndpointId);
		});
		int32 JoinedSeen = 0;
		Session->OnSessionClientChanged().AddLambda([&](IConcertClientSession&, EConcertClientStatus Status, const FConcertSessionClientInfo&) {
			// The joining client comes between the two events.
			if (Status == EConcertClientStatus::Connected && Received.Events.Num() == 1) ++JoinedSeen;
		});
		// Sent only after both handlers are bound. The server holds its stream back until this
		// event arrives, so nothing can come before there is a handler for it.
		Session->SendCustomEvent(SampleEvent(0), {FGuid(1, 2, 3, 4)}, EConcertMessageFlags::ReliableOrdered);
		// Not fatal, so that a timeout still reaches the leave and the join below.
		EXPECT_TRUE(PumpUntil([&] { return Received.Events.Num() == 2; }));
		// Has to come before the join, as the server thread ends by waiting for this connection to
		// close.
		A->LeaveSession();
		Server.join();

		ASSERT_EQ(Received.Events.Num(), 2);
		// Compared inside EXPECT_TRUE, so a mismatch does not print three megabytes of array.
		EXPECT_TRUE(Received.Events[0].Bytes == Large.Bytes);
		EXPECT_EQ(Received.Events[0].Text, Large.Text);
		EXPECT_EQ(Received.Events[0].Items, Large.Items);
		EXPECT_EQ(Received.Events[1].Text, SampleEvent(2).Text);
		EXPECT_EQ(Received.Events[1].Bytes, SampleEvent(2).Bytes);
		EXPECT_EQ(Received.Senders[1], FGuid(7, 7, 7, 7));
		// Counted only while exactly one event had arrived, so 1 proves that the notice came after
		// the large event and before the small one, and that the cut event between them was not
		// delivered.
		EXPECT_EQ(JoinedSeen, 1);
		EXPECT_TRUE(Log.Contains(TEXT("LogConcert"), ELogVerbosity::Warning, TEXT("Refused a custom event from")));
	}

	// The server adds a client to its session as it sends the welcome, so the others' news and
	// events may come in the same read as the welcome: the session reads them first, in order.
	TEST(ConcertSession, FramesSentWithTheWelcomeReachTheSessionInOrder)
	{
		const FFakeServerListener Fake;
		ASSERT_TRUE(Fake.IsListening());
		const ConcertWire::FClient There{{5, 5, 5, 5}, {"Device", "Linux", "user", "There"}};
		const ConcertWire::FClient Newcomer{{7, 7, 7, 7}, {"Device", "Linux", "user", "Newcomer"}};
		ConcertWire::FWelcome Welcome;
		Welcome.Self = {9, 9, 9, 9};
		Welcome.Clients = {There};
		// The burst holds, in this order, the welcome, a joined notice, an event, a left notice
		// and the first half of another event, all handed to a single SendAll.
		std::vector<uint8_t> Burst = Welcome.Encode();
		for (const std::vector<uint8_t>& Frame : {ConcertWire::EncodeClient(ConcertWire::EKind::ClientJoined, Newcomer), EventFrame(SampleEvent(1)),
				 ConcertWire::EncodeClient(ConcertWire::EKind::ClientLeft, There)})
			Burst.insert(Burst.end(), Frame.begin(), Frame.end());
		// And a last frame cut, whose rest comes in a later send.
		const std::vector<uint8_t> Last = EventFrame(SampleEvent(2));
		const std::size_t Cut = Last.size() / 2;
		Burst.insert(Burst.end(), Last.begin(), Last.begin() + Cut);

		// Holds back the second half of the last frame until JoinSession has returned, so the
		// session itself must complete a frame whose beginning was read during the join.
		std::atomic<bool> bJoinOver{false};
		std::thread Server([&] {
			const int Socket = ::accept(Fake.Socket, nullptr, nullptr);
			if (Socket < 0) return;
			ConcertWire::FFrameAssembler Incoming;
			while (!Incoming.Next() && ConcertWire::ReceiveSome(Socket, Incoming)) {}
			ConcertWire::SendAll(Socket, Burst);
			while (!bJoinOver) std::this_thread::sleep_for(std::chrono::milliseconds(1));
			ConcertWire::SendAll(Socket, std::vector<uint8_t>(Last.begin() + Cut, Last.end()));
			uint8_t Byte = 0;
			// Until the client leaves.
			::recv(Socket, &Byte, 1, 0);
			::close(Socket);
		});
		FLogCapture Log;
		const TSharedRef<IConcertClient> A = UE::StandIn::MakeConcertClient(TEXT("A"));
		const bool bJoined = A->JoinSession(Fake.Address(), TEXT("Stage"));
		// Set whether or not the join succeeded; otherwise the server thread would wait for it
		// forever and the join below would hang.
		bJoinOver = true;
		const TSharedPtr<IConcertClientSession> Session = A->GetCurrentSession();
		if (!bJoined || !Session.IsValid())
		{
			A->LeaveSession();
			Server.join();
			FAIL() << "the client did not join";
		}
		// What the session tells, in the order told.
		TArray<FString> Told;
		// Binding after the join is early enough: what came with the welcome is told only when the
		// game thread's queue runs, first in PumpUntil below.
		Session->RegisterCustomEventHandler<FFixtureSessionEvent>([&Told](const FConcertSessionContext& Context, const FFixtureSessionEvent& Event) {
			Told.Add(FString::Printf(TEXT("%s from %s"), *Event.Text, *Context.SourceEndpointId.ToString()));
		});
		Session->OnSessionClientChanged().AddLambda([&Told](IConcertClientSession&, EConcertClientStatus Status, const FConcertSessionClientInfo& Client) {
			Told.Add(FString::Printf(TEXT("%s %s"), *Client.ClientInfo.DisplayName, Status == EConcertClientStatus::Connected ? TEXT("joined") : TEXT("left")));
		});
		EXPECT_TRUE(PumpUntil([&] { return Told.Num() == 5; }));
		// Read while the session is still joined; the checks follow only after the server thread
		// has ended.
		const TArray<FGuid> Known = Session->GetSessionClientEndpointIds();
		FConcertSessionClientInfo Found;
		const bool bNewcomerKnown = Session->FindSessionClient(FGuid(7, 7, 7, 7), Found);
		A->LeaveSession();
		Server.join();

		const FString Sender = FGuid(7, 7, 7, 7).ToString();
		// There is announced although the server sent no joined notice for it, because it is in
		// the welcome's list. It must come before the news that followed the welcome.
		const TArray<FString> Expected = {TEXT("There joined"), TEXT("Newcomer joined"), SampleEvent(1).Text + TEXT(" from ") + Sender,
			TEXT("There left"), SampleEvent(2).Text + TEXT(" from ") + Sender};
		EXPECT_EQ(Told, Expected);
		// There has left again, so only the newcomer remains.
		ASSERT_EQ(Known.Num(), 1);
		EXPECT_TRUE(bNewcomerKnown);
		EXPECT_EQ(Found.ClientInfo.DisplayName, FString(TEXT("Newcomer")));
		EXPECT_FALSE(Log.Contains(TEXT("LogConcertClient"), ELogVerbosity::Error, TEXT("did not welcome this client")));
	}

	TEST(ConcertSession, TheCodecRoundTripsAndRefusesWhatIsNotAnEventOfItsStruct)
	{
		std::vector<uint8_t> Payload;
		FString Error;
		const FFixtureSessionEvent Event = SampleEvent(3);
		ASSERT_TRUE(UE::StandIn::Concert::EncodeCustomEvent(*FFixtureSessionEvent::StaticStruct(), &Event, Payload, Error));
		// The decoder finds the struct type from the payload itself, which starts with the
		// struct's path. The result owns its memory, so the cast below holds as long as Decoded
		// lives.
		const TUniquePtr<FStructOnScope> Decoded = UE::StandIn::Concert::DecodeCustomEvent(Payload.data(), Payload.size(), Error);
		ASSERT_TRUE(Decoded.IsValid());
		EXPECT_EQ(reinterpret_cast<const FFixtureSessionEvent*>(Decoded->GetStructMemory())->Text, Event.Text);

		// Every cut of the payload is refused, never read past.
		for (std::size_t Size = 0; Size < Payload.size(); ++Size)
			EXPECT_FALSE(UE::StandIn::Concert::DecodeCustomEvent(Payload.data(), Size, Error).IsValid()) << Size;
		// One spare byte after a complete event is refused too, so a payload must be used up
		// exactly.
		std::vector<uint8_t> Longer = Payload;
		Longer.push_back(0);
		EXPECT_FALSE(UE::StandIn::Concert::DecodeCustomEvent(Longer.data(), Longer.size(), Error).IsValid());

		// Built by hand in the payload's own layout, so the decoder gets as far as looking up the
		// name and fails there.
		ConcertWire::FWriter Unknown;
		Unknown.String("/Script/Nowhere.NoSuchEvent");
		Unknown.U32(0);
		EXPECT_FALSE(UE::StandIn::Concert::DecodeCustomEvent(Unknown.Data().data(), Unknown.Data().size(), Error).IsValid());
		EXPECT_TRUE(Error.Contains(TEXT("unknown struct /Script/Nowhere.NoSuchEvent")));
	}

	TEST(ConcertWireFrames, AFrameAboveOneGibibyteIsRefusedAndCutFramesWait)
	{
		ConcertWire::FFrameAssembler Assembler;
		// A little-endian length of 2, the body {14, 7}, and then 3, 0 as the first two bytes of
		// the next frame's length.
		const uint8_t Whole[] = {2, 0, 0, 0, 14, 7, 3, 0};
		// Three bytes do not even complete the length, so there is no frame yet.
		Assembler.Append(Whole, 3);
		EXPECT_FALSE(Assembler.Next().has_value());
		Assembler.Append(Whole + 3, 5);
		const std::optional<std::vector<uint8_t>> Body = Assembler.Next();
		ASSERT_TRUE(Body.has_value());
		EXPECT_EQ(*Body, (std::vector<uint8_t>{14, 7}));
		// The beginning of the next frame stays in the assembler until more bytes come.
		EXPECT_EQ(Assembler.Pending(), 2u);

		ConcertWire::FFrameAssembler Oversized;
		const uint32_t Length = ConcertWire::MaxFrameBytes + 1;
		const uint8_t Head[] = {uint8_t(Length), uint8_t(Length >> 8), uint8_t(Length >> 16), uint8_t(Length >> 24)};
		// The four bytes of the length are enough for a refusal; no body has to arrive or be
		// stored first.
		Oversized.Append(Head, 4);
		EXPECT_FALSE(Oversized.Next().has_value());
		EXPECT_TRUE(Oversized.IsOversized());
		EXPECT_EQ(Oversized.OversizedLength(), Length);
	}
	TEST(ConcertWireFrames, WhatTheAssemblerHoldsUnreadComesOutAsItCameAtAnyCut)
	{
		std::vector<uint8_t> Stream = ConcertWire::EncodeClient(ConcertWire::EKind::ClientJoined, {{1, 2, 3, 4}, {"Device", "Linux", "user", "First"}});
		// The first frame ends here. The loop cuts at each position from here to the end, so that
		// frame is whole each time while the rest may break off anywhere, even inside a length.
		const std::size_t FirstEnd = Stream.size();
		for (const std::vector<uint8_t>& Frame : {ConcertWire::EncodeClient(ConcertWire::EKind::ClientLeft, {{5, 6, 7, 8}, {"D", "P", "U", "N"}}),
				 std::vector<uint8_t>{0, 0, 0, 0}, EventFrame(SampleEvent(4))})
			Stream.insert(Stream.end(), Frame.begin(), Frame.end());
		for (std::size_t Cut = FirstEnd; Cut <= Stream.size(); ++Cut)
		{
			ConcertWire::FFrameAssembler Assembler;
			Assembler.Append(Stream.data(), Cut);
			const std::optional<std::vector<uint8_t>> First = Assembler.Next();
			ASSERT_TRUE(First.has_value()) << Cut;
			// A body comes without its four length bytes, whereas TakeUnread below returns the raw
			// bytes with the lengths still in them.
			EXPECT_EQ(First->size(), FirstEnd - 4) << Cut;
			EXPECT_EQ(Assembler.TakeUnread(), std::vector<uint8_t>(Stream.begin() + FirstEnd, Stream.begin() + Cut)) << Cut;
			// Taking the bytes also empties the assembler, so no byte can be read by two readers.
			EXPECT_EQ(Assembler.Pending(), 0u) << Cut;
			EXPECT_FALSE(Assembler.Next().has_value()) << Cut;
		}

		// The head of a refused frame stays, for the next reader to refuse in turn.
		ConcertWire::FFrameAssembler Oversized;
		const uint32_t Length = ConcertWire::MaxFrameBytes + 1;
		const uint8_t Head[] = {uint8_t(Length), uint8_t(Length >> 8), uint8_t(Length >> 16), uint8_t(Length >> 24)};
		Oversized.Append(Head, 4);
		EXPECT_EQ(Oversized.TakeUnread(), std::vector<uint8_t>(Head, Head + 4));
		EXPECT_FALSE(Oversized.IsOversized());
	}

	TEST(ConcertWireFrames, BorrowedRunsCrossASocketAsTheFrameEncodeGivesAndArriveWholeAtAnySplit)
	{
		// Large runs stay where their owner has them; small ones are copied.
		std::vector<uint8_t> Large(3 * 1024 * 1024 + 17);
		for (std::size_t Index = 0; Index < Large.size(); ++Index) Large[Index] = uint8_t(Index * 7 + Index / 4096);
		const std::vector<uint8_t> Small = {1, 2, 3};
		// With true the writer may refer to a large run instead of copying it, so Large has to
		// stay unchanged until the last SendAll has finished.
		ConcertWire::FWriter Payload(true);
		Payload.String("/Script/Module.Event");
		Payload.Borrowed(Large.data(), Large.size());
		Payload.Borrowed(Small.data(), Small.size());
		Payload.U32(9);
		const std::vector<ConcertWire::FSegment> Segments = Payload.Segments();
		// The text is one segment, the large run the second, and the small run is copied together
		// with the number after it into the third.
		ASSERT_EQ(Segments.size(), 3u);
		// The same address proves that the large run was not copied.
		EXPECT_EQ(Segments[1].Data, Large.data());
		// The same event with its payload joined into one vector; its plain Encode is the
		// reference for what the segments must produce on the socket.
		ConcertWire::FSendEvent Whole;
		Whole.Destinations = {ConcertWire::FEndpointId{1, 2, 3, 4}};
		Whole.Flags = 3;
		for (const ConcertWire::FSegment& Segment : Segments) Whole.Payload.insert(Whole.Payload.end(), Segment.Data, Segment.Data + Segment.Size);
		ASSERT_EQ(Whole.Payload.size(), Payload.Size());
		const std::vector<uint8_t> Expected = Whole.Encode();

		int Sockets[2];
		ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, Sockets), 0);
		// The header is encoded for the payload's total size without holding the payload, so it
		// can go out ahead of the segments.
		const std::vector<uint8_t> Header = Whole.EncodeHeader(Payload.Size());
		std::vector<ConcertWire::FSegment> Sent{{Header.data(), Header.size()}};
		Sent.insert(Sent.end(), Segments.begin(), Segments.end());
		// Twice, so the second frame starts inside the read that ends the first.
		std::thread Writer([&] { EXPECT_TRUE(ConcertWire::SendAll(Sockets[0], Sent)); EXPECT_TRUE(ConcertWire::SendAll(Sockets[0], Sent)); ::shutdown(Sockets[0], SHUT_WR); });
		ConcertWire::FFrameAssembler Assembler;
		std::vector<std::vector<uint8_t>> Bodies;
		// Reading here while the other thread writes is necessary: frames of 3 MiB can exceed what
		// the socket pair buffers, and a lone writer would then block. Its shutdown ends this
		// loop.
		while (ConcertWire::ReceiveSome(Sockets[1], Assembler))
			while (std::optional<std::vector<uint8_t>> Body = Assembler.Next()) Bodies.push_back(std::move(*Body));
		Writer.join();
		::close(Sockets[0]);
		::close(Sockets[1]);
		ASSERT_EQ(Bodies.size(), 2u);
		// Nothing is left over, so both frames ended exactly where their lengths said.
		EXPECT_EQ(Assembler.Pending(), 0u);
		for (const std::vector<uint8_t>& Body : Bodies) EXPECT_TRUE(Body == std::vector<uint8_t>(Expected.begin() + 4, Expected.end()));

		// The same bytes appended at every split of a small frame come out the same.
		ConcertWire::FEvent Event;
		Event.Sender = {5, 6, 7, 8};
		Event.Payload = Small;
		const std::vector<uint8_t> Frame = Event.Encode();
		// The range includes 0 and the full size, where one of the two appends adds no bytes.
		for (std::size_t Split = 0; Split <= Frame.size(); ++Split)
		{
			ConcertWire::FFrameAssembler Pieces;
			Pieces.Append(Frame.data(), Split);
			Pieces.Append(Frame.data() + Split, Frame.size() - Split);
			const std::optional<std::vector<uint8_t>> Body = Pieces.Next();
			ASSERT_TRUE(Body.has_value()) << Split;
			EXPECT_EQ(*Body, std::vector<uint8_t>(Frame.begin() + 4, Frame.end())) << Split;
		}
	}
}
