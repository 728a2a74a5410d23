/*
 * Runs queued tasks either on the game thread or on a pool of background workers. QueueTask picks
 * the queue by the thread asked for. Game thread tasks wait until ProcessThreadUntilIdle is called
 * there, while the workers take theirs as soon as one is free. Each queue has its own mutex, which
 * is released before a task runs, so a task may queue further tasks.
 */
#include "Async/TaskGraphInterfaces.h"

#include "CoreGlobals.h"
#include "HAL/PlatformMisc.h"
#include "Misc/AssertionMacros.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
	struct FGameThreadQueue
	{
		std::mutex Mutex;
		std::condition_variable Queued;
		std::deque<TUniqueFunction<void()>> Tasks;
	};

	// Never destroyed: code run while the process exits may still queue work.
	FGameThreadQueue& GameThreadQueue()
	{
		static FGameThreadQueue* Queue = new FGameThreadQueue;
		return *Queue;
	}

	// The workers every thread but the game thread stands for. At exit they finish what is
	// queued and are joined.
	class FBackgroundWorkers
	{
	public:
		static FBackgroundWorkers& Get()
		{
			// Built on the first background task, so the threads do not exist before one is
			// queued.
			static FBackgroundWorkers Workers;
			return Workers;
		}

		void Queue(TUniqueFunction<void()> Task)
		{
			{
				std::lock_guard Lock(Mutex);
				Tasks.push_back(std::move(Task));
			}
			Queued.notify_one();
		}

		~FBackgroundWorkers()
		{
			{
				std::lock_guard Lock(Mutex);
				// Set under the mutex so that a worker cannot check the condition, miss the change
				// and then sleep through the notification.
				bStopping = true;
			}
			Queued.notify_all();
			for (std::thread& Worker : Workers) Worker.join();
		}

	private:
		FBackgroundWorkers()
		{
			// Enough that a task waiting for another task still leaves a worker to run it.
			const int32 Count = std::clamp(FPlatformMisc::NumberOfCoresIncludingHyperthreads(), 2, 8);
			for (int32 Index = 0; Index < Count; ++Index) Workers.emplace_back([this] { Work(); });
		}

		void Work()
		{
			for (;;)
			{
				TUniqueFunction<void()> Task;
				{
					std::unique_lock Lock(Mutex);
					Queued.wait(Lock, [this] { return bStopping || !Tasks.empty(); });
					// The wait ends with an empty queue only when stopping, so the workers drain
					// what is left before they exit.
					if (Tasks.empty()) return;
					Task = std::move(Tasks.front());
					Tasks.pop_front();
				}
				Task();
			}
		}

		std::mutex Mutex;
		std::condition_variable Queued;
		std::deque<TUniqueFunction<void()>> Tasks;
		bool bStopping = false;
		std::vector<std::thread> Workers;
	};
}

FTaskGraphInterface& FTaskGraphInterface::Get()
{
	static FTaskGraphInterface Interface;
	return Interface;
}

void FTaskGraphInterface::QueueTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Task)
{
	if (Thread != ENamedThreads::GameThread)
	{
		FBackgroundWorkers::Get().Queue(std::move(Task));
		return;
	}
	FGameThreadQueue& Queue = GameThreadQueue();
	{
		std::lock_guard Lock(Queue.Mutex);
		Queue.Tasks.push_back(std::move(Task));
	}
	Queue.Queued.notify_all();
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
			// Returns at once when nothing is queued. Tasks added by a running task are still run
			// in this same call.
			if (Queue.Tasks.empty()) return;
			Task = std::move(Queue.Tasks.front());
			Queue.Tasks.pop_front();
		}
		Task();
	}
}

bool UE::StandIn::WaitForGameThreadTask(double Seconds)
{
	FGameThreadQueue& Queue = GameThreadQueue();
	std::unique_lock Lock(Queue.Mutex);
	// True as soon as a task is queued, false after the timeout. The task is not run here; that
	// takes a call to ProcessThreadUntilIdle.
	return Queue.Queued.wait_for(Lock, std::chrono::duration<double>(Seconds), [&Queue] { return !Queue.Tasks.empty(); });
}
