#include "HAL/Event.h"
#include "HAL/PlatformProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
	// Long enough for any waiter on a loaded machine; a correct event never waits that long.
	constexpr uint32 GenerousWaitMs = 60000;

	TEST(Event, AnAutoResetEventWakesAWaiterAndLetsOneWaitThroughPerTrigger)
	{
		FEventRef Ready;
		FEventRef Done;
		std::atomic<bool> bWoken = false;
		std::thread Waiter([&] {
			bWoken = Ready->Wait(GenerousWaitMs);
			Done->Trigger();
		});
		Ready->Trigger();
		ASSERT_TRUE(Done->Wait(GenerousWaitMs));
		Waiter.join();
		EXPECT_TRUE(bWoken);
		EXPECT_FALSE(Ready->IsManualReset());

		// A trigger with nobody waiting is kept for the next Wait, and only for it.
		Ready->Trigger();
		EXPECT_TRUE(Ready->Wait(0));
		EXPECT_FALSE(Ready->Wait(0));
	}

	TEST(Event, AManualResetEventLetsEveryWaiterThroughUntilReset)
	{
		FEvent* Gate = FPlatformProcess::GetSynchEventFromPool(true);
		ASSERT_TRUE(Gate->IsManualReset());
		std::atomic<int32> Through = 0;
		std::vector<std::thread> Waiters;
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Waiters.emplace_back([&] {
				if (Gate->Wait(GenerousWaitMs)) ++Through;
			});
		}
		Gate->Trigger();
		for (std::thread& Waiter : Waiters) Waiter.join();
		EXPECT_EQ(Through, 4);
		EXPECT_TRUE(Gate->Wait(0));
		Gate->Reset();
		EXPECT_FALSE(Gate->Wait(0));
		FPlatformProcess::ReturnSynchEventToPool(Gate);
	}
}
