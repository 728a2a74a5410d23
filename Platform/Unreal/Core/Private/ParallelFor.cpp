#include "Async/ParallelFor.h"

#include "Async/Async.h"
#include "HAL/PlatformMisc.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace
{
	// Shared with the helpers, which may start after the loop has ended: a helper that finds no
	// index left never touches the body.
	struct FParallelForState
	{
		explicit FParallelForState(int32 InNum, TFunctionRef<void(int32)>& InBody) : Num(InNum), Body(&InBody) {}

		void RunWhileIndicesLeft()
		{
			for (int32 Index = Next++; Index < Num; Index = Next++)
			{
				(*Body)(Index);
				if (++Finished < Num) continue;
				std::lock_guard Lock(Mutex);
				AllFinished.notify_all();
			}
		}

		void WaitForAll()
		{
			std::unique_lock Lock(Mutex);
			AllFinished.wait(Lock, [this] { return Finished.load() == Num; });
		}

		const int32 Num;
		TFunctionRef<void(int32)>* const Body;
		std::atomic<int32> Next = 0;
		std::atomic<int32> Finished = 0;
		std::mutex Mutex;
		std::condition_variable AllFinished;
	};
}

void ParallelFor(int32 Num, TFunctionRef<void(int32)> Body, EParallelForFlags Flags)
{
	if (Num <= 0) return;
	if (Num == 1 || (Flags & EParallelForFlags::ForceSingleThread) != EParallelForFlags::None)
	{
		for (int32 Index = 0; Index < Num; ++Index) Body(Index);
		return;
	}
	const auto State = std::make_shared<FParallelForState>(Num, Body);
	// One thread a usable CPU: more only queue for the kernel's locks, as when they take fresh pages.
	const int32 Helpers = std::min<int32>(Num - 1, std::max(1, FPlatformMisc::NumberOfCoresIncludingHyperthreads() - 1));
	for (int32 Helper = 0; Helper < Helpers; ++Helper)
		AsyncTask(ENamedThreads::AnyBackgroundHiPriTask, [State] { State->RunWhileIndicesLeft(); });
	State->RunWhileIndicesLeft();
	State->WaitForAll();
}
