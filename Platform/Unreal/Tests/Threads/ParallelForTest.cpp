#include "Async/ParallelFor.h"
#include "CoreGlobals.h"

#include <gtest/gtest.h>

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

	TEST(ParallelFor, ALoopInsideALoopBodyFinishes)
	{
		std::atomic<int32> Calls = 0;
		ParallelFor(16, [&Calls](int32) { ParallelFor(16, [&Calls](int32) { ++Calls; }); });
		EXPECT_EQ(Calls.load(), 16 * 16);
	}
}
