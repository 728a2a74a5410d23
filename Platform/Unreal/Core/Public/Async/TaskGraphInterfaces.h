// The named threads and the game thread's task queue. Tasks for the game thread run in the
// order they were queued, when the frame loop processes the queue.
#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"

namespace ENamedThreads
{
	enum Type : int32
	{
		AnyThread = -1,
		GameThread = 0,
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
