/*
 * Runs render commands in the order they were queued, on a thread of their own or directly in the
 * caller. EnqueueUniqueRenderCommand appends to a queue under a mutex, and Run takes commands off
 * it one at a time. While no thread is running, or when the caller is the render thread itself,
 * the command runs at once instead. FlushRenderingCommands compares two running counts to learn
 * when the work queued so far is finished. Starting and stopping belong to the game thread.
 */
#include "RenderingThread.h"

#include "CoreGlobals.h"
#include "Misc/AssertionMacros.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace
{
	struct FRenderThread
	{
		std::mutex Mutex;
		std::condition_variable Wake;
		std::condition_variable Drained;
		std::deque<TUniqueFunction<void(FRHICommandListImmediate&)>> Commands;
		// Totals that only grow, both guarded by Mutex; their difference is the number of commands
		// waiting or running.
		uint64 Queued = 0;
		uint64 Done = 0;
		bool bStopping = false;
		// Read from any thread; the thread object itself only from the game thread.
		std::atomic<bool> bRunning{false};
		std::atomic<std::thread::id> Id;
		std::thread Thread;

		void Run()
		{
			Id.store(std::this_thread::get_id());
			std::unique_lock Lock(Mutex);
			for (;;)
			{
				Wake.wait(Lock, [this] { return bStopping || !Commands.empty(); });
				// Reached with an empty queue only when stopping, so commands still queued at the
				// stop are run first.
				if (Commands.empty()) return;
				TUniqueFunction<void(FRHICommandListImmediate&)> Command = std::move(Commands.front());
				Commands.pop_front();
				// Unlocked while the command runs, so other threads can go on queueing and a
				// command may itself enqueue or flush.
				Lock.unlock();
				Command(FRHICommandListImmediate::Get());
				Lock.lock();
				// Counted after the command has returned, so a flush waits for its end and not
				// just its removal from the queue.
				++Done;
				Drained.notify_all();
			}
		}
	};

	// Never destroyed: a process that ends without stopping the thread ends with it asleep,
	// instead of in std::terminate for a joinable thread, and static destructors may still
	// queue commands.
	FRenderThread& RenderThread()
	{
		static FRenderThread* Instance = new FRenderThread;
		return *Instance;
	}
}

void StartRenderingThread()
{
	FRenderThread& Render = RenderThread();
	check(!Render.Thread.joinable());
	Render.bStopping = false;
	// Set before the thread exists, so commands enqueued from here on wait in the queue for it.
	Render.bRunning.store(true);
	Render.Thread = std::thread([&Render] { Render.Run(); });
}

void StopRenderingThread()
{
	FRenderThread& Render = RenderThread();
	if (!Render.Thread.joinable()) return;
	{
		std::lock_guard Lock(Render.Mutex);
		Render.bStopping = true;
	}
	Render.Wake.notify_all();
	Render.Thread.join();
	Render.bRunning.store(false);
	Render.Id.store(std::thread::id());
}

namespace
{
	bool IsOnRenderThread()
	{
		return std::this_thread::get_id() == RenderThread().Id.load();
	}
}

bool IsInRenderingThread()
{
	// With no render thread running, the game thread stands in for it, and checks for the render
	// thread pass there.
	return RenderThread().bRunning.load() ? IsOnRenderThread() : IsInGameThread();
}

void FlushRenderingCommands()
{
	FRenderThread& Render = RenderThread();
	// On the render thread a wait would never end: the command that called this is not counted as
	// done until it returns.
	if (!Render.bRunning.load() || IsOnRenderThread()) return;
	std::unique_lock Lock(Render.Mutex);
	// A snapshot, so later commands do not prolong the wait: with 7 queued and 4 done it ends once
	// Done reaches 7, even if Queued is 9 by then.
	const uint64 Target = Render.Queued;
	Render.Drained.wait(Lock, [&Render, Target] { return Render.Done >= Target; });
}

void EnqueueUniqueRenderCommand(TUniqueFunction<void(FRHICommandListImmediate&)> Command)
{
	FRenderThread& Render = RenderThread();
	// Run directly on the render thread, a nested command finishes before the rest of the command
	// that issued it and ahead of those already queued.
	if (!Render.bRunning.load() || IsOnRenderThread())
	{
		Command(FRHICommandListImmediate::Get());
		return;
	}
	{
		std::lock_guard Lock(Render.Mutex);
		Render.Commands.push_back(std::move(Command));
		++Render.Queued;
	}
	Render.Wake.notify_one();
}
