#include "Async/Async.h"
#include "CoreGlobals.h"
#include "HAL/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
	constexpr uint32 GenerousWaitMs = 60000;

	TEST(AsyncTask, RunsBackgroundTasksOffTheGameThread)
	{
		const ENamedThreads::Type Threads[] = {ENamedThreads::AnyThread, ENamedThreads::AnyBackgroundThreadNormalTask,
			ENamedThreads::AnyBackgroundHiPriTask, ENamedThreads::AnyHiPriThreadNormalTask, ENamedThreads::AnyNormalThreadNormalTask};
		constexpr int32 TasksPerThread = 20;
		constexpr int32 Total = TasksPerThread * int32(std::size(Threads));
		std::atomic<int32> Ran = 0;
		std::atomic<int32> OnGameThread = 0;
		FEventRef AllRan;
		for (const ENamedThreads::Type Thread : Threads)
		{
			for (int32 Index = 0; Index < TasksPerThread; ++Index)
			{
				AsyncTask(Thread, [&] {
					if (IsInGameThread()) ++OnGameThread;
					if (++Ran == Total) AllRan->Trigger();
				});
			}
		}
		ASSERT_TRUE(AllRan->Wait(GenerousWaitMs));
		EXPECT_EQ(OnGameThread, 0);
	}

	TEST(AsyncTask, ABackgroundTaskHandsWorkToTheGameThreadQueue)
	{
		FEventRef Queued;
		std::mutex Mutex;
		std::vector<bool> RanOnGameThread;
		AsyncTask(ENamedThreads::AnyBackgroundThreadNormalTask, [&] {
			AsyncTask(ENamedThreads::GameThread, [&] {
				std::lock_guard Lock(Mutex);
				RanOnGameThread.push_back(IsInGameThread());
			});
			Queued->Trigger();
		});
		ASSERT_TRUE(Queued->Wait(GenerousWaitMs));
		{
			std::lock_guard Lock(Mutex);
			EXPECT_TRUE(RanOnGameThread.empty());
		}
		FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
		std::lock_guard Lock(Mutex);
		EXPECT_EQ(RanOnGameThread, std::vector<bool>{true});
	}

	// A scripted frame loop waits for work handed to the game thread: a task queued by another
	// thread ends the wait, which otherwise runs out; queued work stays until the frame runs it.
	TEST(AsyncTask, WaitingForGameThreadWorkEndsWhenAnotherThreadQueuesATask)
	{
		EXPECT_FALSE(UE::StandIn::WaitForGameThreadTask(0.01));
		bool bRan = false;
		std::thread Other([&bRan] {
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
			AsyncTask(ENamedThreads::GameThread, [&bRan] { bRan = true; });
		});
		EXPECT_TRUE(UE::StandIn::WaitForGameThreadTask(GenerousWaitMs / 1000.0));
		Other.join();
		EXPECT_TRUE(UE::StandIn::WaitForGameThreadTask(0.0));
		EXPECT_FALSE(bRan);
		FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
		EXPECT_TRUE(bRan);
		EXPECT_FALSE(UE::StandIn::WaitForGameThreadTask(0.0));
	}
}
