// A 200 MB project answer (50 take files of 4 MB) sent from one editor's session to another's
// through the session server, decoded and handed to the handler on the game thread, against a
// plain 127.0.0.1 socket copy of the same bytes between two threads. The ratio is what the
// framing, the reflected encoding and the relay cost over moving the bytes.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "ChildProcess.h"
#include "IConcertClient.h"
#include "MultiUser/VantorMultiUserMessages.h"

#include "Async/TaskGraphInterfaces.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
	constexpr int32 AnswerFiles = 50;
	// 4,194,304 bytes a file, so the 50 files hold 209,715,200 bytes. Both benchmarks size their
	// data from these two constants and must go on doing so for the ratio to mean anything.
	constexpr int32 FileBytes = 4 * 1024 * 1024;

	FVantorSyncFileDataEvent ProjectAnswer()
	{
		FVantorSyncFileDataEvent Answer;
		Answer.SyncType = EVantorMultiUserSyncType::ProjectSync;
		for (int32 Index = 0; Index < AnswerFiles; ++Index)
		{
			FVantorFileData File;
			File.FilePath = FString::Printf(TEXT("Recordings/%d_Take.rec"), Index + 1);
			File.FileData.SetNumUninitialized(FileBytes);
			// One byte is written every 4096, 1024 in each file, so the memory is touched before
			// it is timed. Byte is a multiple of 256, so the cast leaves just Index: the fourth
			// file is marked with 3.
			for (int32 Byte = 0; Byte < FileBytes; Byte += 4096) File.FileData[Byte] = uint8(Index + Byte);
			File.FileType = EVantorFileType::Recording;
			File.ID.Identifier = uint32(Index + 1);
			// Moving the file in hands over its 4 MB buffer instead of copying it.
			Answer.FileDatas.Add(MoveTemp(File));
		}
		return Answer;
	}

	void BM_ProjectAnswerThroughTheSessionServer(benchmark::State& State)
	{
		// Declared before the clients, so it is destroyed after them and the server outlasts both
		// sessions.
		FSessionServerProcess Server;
		const TSharedRef<IConcertClient> Sender = UE::StandIn::MakeConcertClient(TEXT("Operator"));
		const TSharedRef<IConcertClient> Receiver = UE::StandIn::MakeConcertClient(TEXT("Joining"));
		const FString Address = UTF8_TO_TCHAR(Server.Address().c_str());
		// The checks stop at the first failure: without a running server neither client tries to
		// join.
		if (!Server.IsRunning() || !Sender->JoinSession(Address, TEXT("Bench")) || !Receiver->JoinSession(Address, TEXT("Bench")))
		{
			State.SkipWithError("no session");
			return;
		}
		int32 Received = 0;
		// Counts files, not events, so the send loop below can wait for AnswerFiles. The handler
		// runs on the game thread, inside RunGameThreadWork, which is why a plain integer is
		// enough.
		Receiver->GetCurrentSession()->RegisterCustomEventHandler<FVantorSyncFileDataEvent>(
			[&Received](const FConcertSessionContext&, const FVantorSyncFileDataEvent& Event) { Received += Event.FileDatas.Num(); });
		// The game thread sleeps until the network threads hand it work, as a frame loop's wait.
		const auto RunGameThreadWork = [] {
			UE::StandIn::WaitForGameThreadTask(1.0);
			FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
		};
		while (Sender->GetCurrentSession()->GetSessionClientEndpointIds().IsEmpty()) RunGameThreadWork();
		// Built once, outside the timing, and sent again in each iteration. The wait above
		// matters: until the sender's session lists another endpoint, the answer would have no one
		// to go to.
		const FVantorSyncFileDataEvent Answer = ProjectAnswer();
		for (auto _ : State)
		{
			// Reset before sending, or the count left by the previous iteration would end the wait
			// at once.
			Received = 0;
			const TSharedPtr<IConcertClientSession> Session = Sender->GetCurrentSession();
			Session->SendCustomEvent(Answer, Session->GetSessionClientEndpointIds(), EConcertMessageFlags::ReliableOrdered | EConcertMessageFlags::UniqueId);
			while (Received < AnswerFiles) RunGameThreadWork();
		}
		State.SetBytesProcessed(State.iterations() * int64_t(AnswerFiles) * FileBytes);
	}

	void BM_PlainLoopbackSocketCopy(benchmark::State& State)
	{
		const int Listener = ::socket(AF_INET, SOCK_STREAM, 0);
		// The port stays zero, so the system picks a free one at bind. getsockname then writes it
		// back into Address, which connect uses.
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		socklen_t Length = sizeof(Address);
		::bind(Listener, reinterpret_cast<sockaddr*>(&Address), sizeof(Address));
		::listen(Listener, 1);
		::getsockname(Listener, reinterpret_cast<sockaddr*>(&Address), &Length);
		const int Writer = ::socket(AF_INET, SOCK_STREAM, 0);
		::connect(Writer, reinterpret_cast<sockaddr*>(&Address), sizeof(Address));
		// One thread can connect first and accept afterwards because the listening socket's
		// backlog completes the connection.
		const int Reader = ::accept(Listener, nullptr, nullptr);
		const std::vector<uint8_t> Bytes(size_t(AnswerFiles) * FileBytes, 7);
		std::vector<uint8_t> Into(Bytes.size());
		for (auto _ : State)
		{
			// Sending needs its own thread: 200 MB does not fit in the socket buffers, so a send
			// on the reading thread would block with nobody draining it.
			std::thread Send([&] {
				for (size_t Sent = 0; Sent < Bytes.size();)
				{
					// send may take fewer bytes than offered, so the loop goes on from the offset
					// reached. The reading side does the same with recv.
					const ssize_t Count = ::send(Writer, Bytes.data() + Sent, Bytes.size() - Sent, 0);
					if (Count <= 0) return;
					Sent += size_t(Count);
				}
			});
			for (size_t Read = 0; Read < Into.size();)
			{
				const ssize_t Count = ::recv(Reader, Into.data() + Read, Into.size() - Read, 0);
				if (Count <= 0) break;
				Read += size_t(Count);
			}
			Send.join();
		}
		State.SetBytesProcessed(State.iterations() * int64_t(Bytes.size()));
		::close(Reader);
		::close(Writer);
		::close(Listener);
	}
}

// Real time is used because much of the work happens on other threads and in the server process,
// which this thread's CPU time would miss.
BENCHMARK(BM_ProjectAnswerThroughTheSessionServer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PlainLoopbackSocketCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The library appends the fixed iteration count and the real-time mark to a benchmark's name, so
// these strings must change along with the registrations above. The variable exists only to run
// the call during static initialisation.
[[maybe_unused]] static const bool AnswerPair = VantorBenchPair("BM_ProjectAnswerThroughTheSessionServer/iterations:3/real_time",
	"BM_PlainLoopbackSocketCopy/iterations:3/real_time", "multi-user 200 MB project answer");
