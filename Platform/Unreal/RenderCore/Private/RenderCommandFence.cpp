/*
 * Lets a thread sleep until the render commands queued before the fence have run: BeginFence
 * clears a flag and queues a command that sets it again, and Wait blocks on that flag.
 */
#include "RenderCommandFence.h"

#include "RenderingThread.h"

#include <condition_variable>
#include <mutex>

struct FRenderCommandFence::FState
{
	std::mutex Mutex;
	std::condition_variable Done;
	// True from the start, so waiting on a fence that was never begun returns at once.
	bool bComplete = true;
};

FRenderCommandFence::FRenderCommandFence() : State(std::make_shared<FState>())
{
}

FRenderCommandFence::~FRenderCommandFence() = default;

void FRenderCommandFence::BeginFence(bool)
{
	{
		// The lock must end before the enqueue: without a render thread the command runs inside
		// that call and takes this same mutex.
		std::lock_guard Lock(State->Mutex);
		State->bComplete = false;
	}
	// The command holds its own reference to the state, so the fence may be destroyed before the
	// command runs.
	ENQUEUE_RENDER_COMMAND(FenceCommand)([State = State](FRHICommandListImmediate&) {
		{
			std::lock_guard Lock(State->Mutex);
			State->bComplete = true;
		}
		State->Done.notify_all();
	});
}

void FRenderCommandFence::Wait(bool) const
{
	std::unique_lock Lock(State->Mutex);
	State->Done.wait(Lock, [this] { return State->bComplete; });
}

bool FRenderCommandFence::IsFenceComplete() const
{
	std::lock_guard Lock(State->Mutex);
	return State->bComplete;
}
