/*
 * Runs an FRunnable on its own std::thread. Create starts the thread and blocks until Init has
 * returned; Run and Exit follow on the new thread only if Init succeeded. Create returns an object
 * even when Init fails, and null only when no thread could be started.
 */
#include "HAL/RunnableThread.h"

#include "Containers/StringConv.h"
#include "HAL/Event.h"
#include "HAL/Runnable.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UniquePtr.h"

#include <pthread.h>
#include <string>
#include <system_error>
#include <unistd.h>

FRunnableThread* FRunnableThread::Create(FRunnable* InRunnable, const TCHAR* ThreadName, uint32, EThreadPriority, uint64)
{
	check(InRunnable);
	// The constructor is private, so MakeUnique cannot reach it.
	TUniquePtr<FRunnableThread> NewThread(new FRunnableThread(InRunnable, ThreadName));
	FEventRef Initialised;
	try
	{
		NewThread->Thread = std::thread([Started = NewThread.Get(), &Initialised] {
			Started->ThreadID = uint32(gettid());
			// Linux keeps 15 characters of a thread's name.
			const std::string Name = TCHAR_TO_UTF8(*Started->ThreadName);
			pthread_setname_np(pthread_self(), Name.substr(0, 15).c_str());
			Started->ThreadMain(*Initialised.Get());
		});
	}
	catch (const std::system_error&)
	{
		return nullptr;
	}
	// The new thread uses the event by reference, so Create must not return before it is
	// triggered.
	Initialised->Wait();
	return NewThread.Release();
}

FRunnableThread::FRunnableThread(FRunnable* InRunnable, const TCHAR* InThreadName)
	: Runnable(InRunnable), ThreadName(InThreadName ? InThreadName : TEXT(""))
{
}

FRunnableThread::~FRunnableThread()
{
	// A joinable std::thread must not be destroyed, as that ends the program.
	if (Thread.joinable()) Kill(true);
}

void FRunnableThread::ThreadMain(FEvent& Initialised)
{
	const bool bInitialised = Runnable->Init();
	Initialised.Trigger();
	if (!bInitialised) return;
	Runnable->Run();
	Runnable->Exit();
}

bool FRunnableThread::Kill(bool bShouldWait)
{
	Runnable->Stop();
	if (bShouldWait) WaitForCompletion();
	return true;
}

void FRunnableThread::WaitForCompletion()
{
	// With several waiters, the first joins and the others then find nothing left to join.
	std::lock_guard Lock(JoinMutex);
	if (Thread.joinable()) Thread.join();
}
