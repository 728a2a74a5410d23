#include "Async/TaskGraphInterfaces.h"

#include "CoreGlobals.h"
#include "Misc/AssertionMacros.h"

#include <deque>
#include <mutex>

namespace
{
	std::mutex QueueMutex;
	std::deque<TUniqueFunction<void()>> GameThreadQueue;
}

FTaskGraphInterface& FTaskGraphInterface::Get()
{
	static FTaskGraphInterface Interface;
	return Interface;
}

void FTaskGraphInterface::QueueTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Task)
{
	checkf(Thread == ENamedThreads::GameThread, "Only the game thread has a task queue in the stand-in");
	std::lock_guard Lock(QueueMutex);
	GameThreadQueue.push_back(std::move(Task));
}

void FTaskGraphInterface::ProcessThreadUntilIdle(ENamedThreads::Type Thread)
{
	checkf(Thread == ENamedThreads::GameThread && IsInGameThread(), "The game thread's queue runs on the game thread");
	for (;;)
	{
		TUniqueFunction<void()> Task;
		{
			std::lock_guard Lock(QueueMutex);
			if (GameThreadQueue.empty()) return;
			Task = std::move(GameThreadQueue.front());
			GameThreadQueue.pop_front();
		}
		Task();
	}
}
