#include "Async/TaskGraphInterfaces.h"

#include "CoreGlobals.h"
#include "Misc/AssertionMacros.h"

#include <deque>
#include <mutex>

namespace
{
	struct FGameThreadQueue
	{
		std::mutex Mutex;
		std::deque<TUniqueFunction<void()>> Tasks;
	};

	// Never destroyed: code run while the process exits may still queue work.
	FGameThreadQueue& GameThreadQueue()
	{
		static FGameThreadQueue* Queue = new FGameThreadQueue;
		return *Queue;
	}
}

FTaskGraphInterface& FTaskGraphInterface::Get()
{
	static FTaskGraphInterface Interface;
	return Interface;
}

void FTaskGraphInterface::QueueTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Task)
{
	checkf(Thread == ENamedThreads::GameThread, "Only the game thread has a task queue in the stand-in");
	FGameThreadQueue& Queue = GameThreadQueue();
	std::lock_guard Lock(Queue.Mutex);
	Queue.Tasks.push_back(std::move(Task));
}

void FTaskGraphInterface::ProcessThreadUntilIdle(ENamedThreads::Type Thread)
{
	checkf(Thread == ENamedThreads::GameThread && IsInGameThread(), "The game thread's queue runs on the game thread");
	FGameThreadQueue& Queue = GameThreadQueue();
	for (;;)
	{
		TUniqueFunction<void()> Task;
		{
			std::lock_guard Lock(Queue.Mutex);
			if (Queue.Tasks.empty()) return;
			Task = std::move(Queue.Tasks.front());
			Queue.Tasks.pop_front();
		}
		Task();
	}
}
