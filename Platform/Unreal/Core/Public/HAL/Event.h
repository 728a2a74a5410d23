// FEvent: a flag threads wait on. An auto-reset event lets one waiter through per Trigger (a
// Trigger with nobody waiting lets the next Wait through); a manual-reset event lets every
// waiter through until Reset. Events come from FPlatformProcess::GetSynchEventFromPool and go
// back with ReturnSynchEventToPool; FEventRef does both for a scope.
#pragma once

#include "CoreTypes.h"

class CORE_API FEvent
{
public:
	virtual ~FEvent() = default;

	virtual bool Create(bool bIsManualReset = false) = 0;
	virtual bool IsManualReset() = 0;
	virtual void Trigger() = 0;
	virtual void Reset() = 0;
	// False when WaitTime (in milliseconds) ran out before the event was triggered.
	virtual bool Wait(uint32 WaitTime, const bool bIgnoreThreadIdleStats = false) = 0;
	bool Wait() { return Wait(MAX_uint32); }
};

enum class EEventMode { AutoReset, ManualReset };

class CORE_API FEventRef
{
public:
	explicit FEventRef(EEventMode Mode = EEventMode::AutoReset);
	~FEventRef();
	FEventRef(const FEventRef&) = delete;
	FEventRef& operator=(const FEventRef&) = delete;

	FEvent* operator->() const { return Event; }
	FEvent* Get() const { return Event; }

private:
	FEvent* Event;
};
