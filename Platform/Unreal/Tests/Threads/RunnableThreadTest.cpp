/*
 * Runs a recording runnable on real threads and checks which steps ran, in what order and on which
 * thread. The worker appends to the record under a mutex while the test thread reads copies of it,
 * so a test may look before the thread has ended. A full list of steps can be compared only after
 * Kill(true), WaitForCompletion or deletion, since each of these waits for the worker. Tests whose
 * Run waits for Stop would hang rather than fail if Stop were never called.
 */
#include "CoreGlobals.h"
#include "HAL/Event.h"
#include "HAL/Runnable.h"
#include "HAL/RunnableThread.h"
#include "Templates/UniquePtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
	// Records its steps and the thread each ran on; Run returns once Stop is called, or at
	// once when told not to wait.
	class FRecordingRunnable final : public FRunnable
	{
	public:
		explicit FRecordingRunnable(bool bInInitSucceeds = true, bool bInRunWaitsForStop = true)
			: bInitSucceeds(bInInitSucceeds), bRunWaitsForStop(bInRunWaitsForStop) {}

		bool Init() override { Record("Init"); return bInitSucceeds; }
		uint32 Run() override
		{
			Record("Run");
			// The event is manual-reset, so a Stop that comes before this wait leaves it triggered
			// and the wait returns at once.
			if (bRunWaitsForStop) StopRequested->Wait();
			return 0;
		}
		void Stop() override { StopRequested->Trigger(); }
		void Exit() override { Record("Exit"); }

		std::vector<std::string> Steps()
		{
			std::lock_guard Lock(Mutex);
			return RecordedSteps;
		}
		bool AllOnOneOtherThread()
		{
			std::lock_guard Lock(Mutex);
			// Every step must share the first step's thread, and that thread must not be the
			// caller's. With nothing recorded the loop passes, so the return below rejects an
			// empty list.
			for (const std::thread::id Thread : Threads) if (Thread != Threads.front() || Thread == std::this_thread::get_id()) return false;
			return !Threads.empty() && !bAnyOnGameThread;
		}

	private:
		void Record(const char* Step)
		{
			std::lock_guard Lock(Mutex);
			RecordedSteps.push_back(Step);
			Threads.push_back(std::this_thread::get_id());
			bAnyOnGameThread = bAnyOnGameThread || IsInGameThread();
		}

		const bool bInitSucceeds;
		const bool bRunWaitsForStop;
		FEventRef StopRequested{EEventMode::ManualReset};
		std::mutex Mutex;
		std::vector<std::string> RecordedSteps;
		std::vector<std::thread::id> Threads;
		bool bAnyOnGameThread = false;
	};

	TEST(RunnableThread, RunsInitRunAndExitOnItsOwnThreadAndKillStopsIt)
	{
		// Declared before the thread, so it is destroyed after it and the worker never runs on a
		// dead runnable.
		FRecordingRunnable Runnable;
		TUniquePtr<FRunnableThread> Thread(FRunnableThread::Create(&Runnable, TEXT("VantorTestWorker")));
		ASSERT_TRUE(Thread);
		// Create returns once Init has run.
		EXPECT_EQ(Runnable.Steps().front(), "Init");
		EXPECT_TRUE(Thread->GetThreadName().Equals(TEXT("VantorTestWorker")));
		EXPECT_NE(Thread->GetThreadID(), 0u);
		EXPECT_TRUE(Thread->Kill(true));
		EXPECT_EQ(Runnable.Steps(), (std::vector<std::string>{"Init", "Run", "Exit"}));
		EXPECT_TRUE(Runnable.AllOnOneOtherThread());
	}

	TEST(RunnableThread, WaitForCompletionReturnsOnceRunHasEnded)
	{
		FRecordingRunnable Runnable(true, false);
		TUniquePtr<FRunnableThread> Thread(FRunnableThread::Create(&Runnable, TEXT("VantorTestOnce")));
		ASSERT_TRUE(Thread);
		Thread->WaitForCompletion();
		EXPECT_EQ(Runnable.Steps(), (std::vector<std::string>{"Init", "Run", "Exit"}));
	}

	TEST(RunnableThread, AFailedInitSkipsRunAndExit)
	{
		FRecordingRunnable Runnable(false);
		TUniquePtr<FRunnableThread> Thread(FRunnableThread::Create(&Runnable, TEXT("VantorTestNoInit")));
		// A thread object is expected even though Init returned false, so the recorded steps alone
		// show the failure.
		ASSERT_TRUE(Thread);
		Thread->WaitForCompletion();
		EXPECT_EQ(Runnable.Steps(), (std::vector<std::string>{"Init"}));
	}

	TEST(RunnableThread, DeletingTheThreadStopsItAndWaits)
	{
		FRecordingRunnable Runnable;
		TUniquePtr<FRunnableThread> Thread(FRunnableThread::Create(&Runnable, TEXT("VantorTestDelete")));
		ASSERT_TRUE(Thread);
		Thread.Reset();
		EXPECT_EQ(Runnable.Steps(), (std::vector<std::string>{"Init", "Run", "Exit"}));
	}
}
