#include "Async/Async.h"
#include "CoreGlobals.h"
#include "HAL/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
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
}
