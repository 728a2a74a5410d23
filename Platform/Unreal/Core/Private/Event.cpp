#include "HAL/Event.h"

#include "HAL/PlatformProcess.h"
#include "Templates/UniquePtr.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace
{
	class FEventStandIn final : public FEvent
	{
	public:
		bool Create(bool bIsManualReset) override
		{
			std::lock_guard Lock(Mutex);
			bManualReset = bIsManualReset;
			bTriggered = false;
			return true;
		}
		bool IsManualReset() override
		{
			std::lock_guard Lock(Mutex);
			return bManualReset;
		}
		void Trigger() override
		{
			// Notified under the lock: a waiter let through may destroy the event at once.
			std::lock_guard Lock(Mutex);
			bTriggered = true;
			// An auto-reset event lets only one waiter through, so waking one is enough.
			if (bManualReset) Changed.notify_all();
			else Changed.notify_one();
		}
		void Reset() override
		{
			std::lock_guard Lock(Mutex);
			bTriggered = false;
		}
		bool Wait(uint32 WaitTime, const bool) override
		{
			std::unique_lock Lock(Mutex);
			const auto IsTriggered = [this] { return bTriggered; };
			if (WaitTime == MAX_uint32) Changed.wait(Lock, IsTriggered);
			else if (!Changed.wait_for(Lock, std::chrono::milliseconds(WaitTime), IsTriggered)) return false;
			if (!bManualReset) bTriggered = false;
			return true;
		}

	private:
		std::mutex Mutex;
		std::condition_variable Changed;
		bool bManualReset = false;
		bool bTriggered = false;
	};
}

FEvent* FPlatformProcess::GetSynchEventFromPool(bool bIsManualReset)
{
	TUniquePtr<FEvent> Event = MakeUnique<FEventStandIn>();
	Event->Create(bIsManualReset);
	return Event.Release();
}

void FPlatformProcess::ReturnSynchEventToPool(FEvent* Event)
{
	// The stand-in pools nothing: an event handed back is gone, as the caller must assume.
	TUniquePtr<FEvent> Returned(Event);
}

FEventRef::FEventRef(EEventMode Mode) : Event(FPlatformProcess::GetSynchEventFromPool(Mode == EEventMode::ManualReset)) {}

FEventRef::~FEventRef()
{
	FPlatformProcess::ReturnSynchEventToPool(Event);
}
