// The named threads and their task queues. Tasks for the game thread run in the order they were
// queued, when the frame loop processes the queue. Tasks for any other named thread run on a
// pool of background workers, in no promised order.
#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"

namespace ENamedThreads
{
	enum Type : int32
	{
		AnyThread = -1,
		GameThread = 0,
		AnyHiPriThreadNormalTask,
		AnyHiPriThreadHiPriTask,
		AnyNormalThreadNormalTask,
		AnyNormalThreadHiPriTask,
		AnyBackgroundThreadNormalTask,
		AnyBackgroundHiPriTask,
	};
}

class CORE_API FTaskGraphInterface
{
public:
	static FTaskGraphInterface& Get();

	void QueueTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Task);
	// Runs the thread's queued tasks, and those they queue, until none is left; game thread only.
	void ProcessThreadUntilIdle(ENamedThreads::Type Thread);
};

namespace UE::StandIn
{
	// Waits until a task is queued for the game thread, at most Seconds; true when one is. Lets a
	// scripted frame loop run its frames when other threads hand it work.
	CORE_API bool WaitForGameThreadTask(double Seconds);
}
