#include "Async/ParallelFor.h"
#include "CoreGlobals.h"
#include "HAL/PlatformMisc.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace
{
	TEST(ParallelFor, CallsEveryIndexOnceAndReturnsWhenAllHaveReturned)
	{
		for (const int32 Num : {0, 1, 2, 7, 500})
		{
			std::vector<std::atomic<int32>> Calls(static_cast<std::size_t>(Num));
			ParallelFor(Num, [&Calls](int32 Index) {
				std::this_thread::sleep_for(std::chrono::microseconds(Index % 3 * 100));
				++Calls[static_cast<std::size_t>(Index)];
			});
			for (int32 Index = 0; Index < Num; ++Index) EXPECT_EQ(Calls[static_cast<std::size_t>(Index)].load(), 1) << "index " << Index << " of " << Num;
		}
	}

	TEST(ParallelFor, SpreadsTheCallsOverThreadsUnlessForcedOntoTheCallingOne)
	{
		const std::thread::id Caller = std::this_thread::get_id();
		for (const EParallelForFlags Flags : {EParallelForFlags::Unbalanced, EParallelForFlags::ForceSingleThread})
		{
			std::mutex Mutex;
			std::set<std::thread::id> Threads;
			// Each call waits a little for another thread to join in, so that the spread shows.
			std::atomic<int32> Entered = 0;
			ParallelFor(8, [&](int32) {
				{
					std::lock_guard Lock(Mutex);
					Threads.insert(std::this_thread::get_id());
				}
				++Entered;
				for (int32 Wait = 0; Wait < 200 && Entered < 2; ++Wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}, Flags);
			if (Flags == EParallelForFlags::ForceSingleThread) EXPECT_EQ(Threads, std::set<std::thread::id>{Caller});
			else EXPECT_GT(Threads.size(), 1u);
		}
	}

	// The count follows the affinity mask, which threads started later inherit; a loop on one
	// usable CPU still calls every index once.
	TEST(ParallelFor, CountsTheCpusTheThreadMayRunOnAndCallsEveryIndexOnOne)
	{
		cpu_set_t Machine;
		CPU_ZERO(&Machine);
		ASSERT_EQ(sched_getaffinity(0, sizeof(Machine), &Machine), 0);
		EXPECT_EQ(FPlatformMisc::NumberOfCoresIncludingHyperthreads(), CPU_COUNT(&Machine));
		cpu_set_t One;
		CPU_ZERO(&One);
		CPU_SET(sched_getcpu(), &One);
		ASSERT_EQ(sched_setaffinity(0, sizeof(One), &One), 0);
		EXPECT_EQ(FPlatformMisc::NumberOfCoresIncludingHyperthreads(), 1);
		std::vector<std::atomic<int32>> Calls(64);
		ParallelFor(64, [&Calls](int32 Index) { ++Calls[static_cast<std::size_t>(Index)]; });
		sched_setaffinity(0, sizeof(Machine), &Machine);
		for (int32 Index = 0; Index < 64; ++Index) EXPECT_EQ(Calls[static_cast<std::size_t>(Index)].load(), 1) << "index " << Index;
	}

	TEST(ParallelFor, ALoopInsideALoopBodyFinishes)
	{
		std::atomic<int32> Calls = 0;
		ParallelFor(16, [&Calls](int32) { ParallelFor(16, [&Calls](int32) { ++Calls; }); });
		EXPECT_EQ(Calls.load(), 16 * 16);
	}
}
