// FRunnable: the work a FRunnableThread runs. On the new thread: Init, then (when Init
// succeeded) Run and Exit. Stop is called from another thread to ask Run to return early.
#pragma once

#include "CoreTypes.h"

class CORE_API FRunnable
{
public:
	virtual ~FRunnable() = default;

	virtual bool Init() { return true; }
	virtual uint32 Run() = 0;
	virtual void Stop() {}
	virtual void Exit() {}
};
