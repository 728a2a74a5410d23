// AsyncTask: hands a function to a named thread: the game thread's queue or a background worker.
#pragma once

#include "Async/TaskGraphInterfaces.h"

inline void AsyncTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Function)
{
	FTaskGraphInterface::Get().QueueTask(Thread, std::move(Function));
}
