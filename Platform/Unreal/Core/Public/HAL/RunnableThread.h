// FRunnableThread: a thread of its own for one FRunnable. Create returns once the runnable's
// Init has run on the new thread; Kill asks it to stop and, by default, waits for it to end.
// Deleting the thread kills it and waits, so the runnable must outlive its thread.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

#include <mutex>
#include <thread>

class FEvent;
class FRunnable;

// Accepted; the stand-in runs every thread at the normal priority.
enum EThreadPriority
{
	TPri_Normal,
	TPri_AboveNormal,
	TPri_BelowNormal,
	TPri_Highest,
	TPri_Lowest,
	TPri_SlightlyBelowNormal,
	TPri_TimeCritical,
	TPri_Num,
};

class CORE_API FRunnableThread
{
public:
	// Null when the thread cannot be started. The caller owns (and deletes) the thread.
	static FRunnableThread* Create(FRunnable* InRunnable, const TCHAR* ThreadName, uint32 InStackSize = 0,
		EThreadPriority InThreadPri = TPri_Normal, uint64 InThreadAffinityMask = ~uint64(0));

	~FRunnableThread();
	FRunnableThread(const FRunnableThread&) = delete;
	FRunnableThread& operator=(const FRunnableThread&) = delete;

	// Calls the runnable's Stop; with bShouldWait, returns once the thread has ended.
	bool Kill(bool bShouldWait = true);
	void WaitForCompletion();
	uint32 GetThreadID() const { return ThreadID; }
	const FString& GetThreadName() const { return ThreadName; }

private:
	FRunnableThread(FRunnable* InRunnable, const TCHAR* InThreadName);
	void ThreadMain(FEvent& Initialised);

	FRunnable* Runnable;
	FString ThreadName;
	uint32 ThreadID = 0;
	std::thread Thread;
	// Kill and WaitForCompletion may be called from several threads; one of them joins.
	std::mutex JoinMutex;
};
