// FCoreDelegates: engine-wide events.
#pragma once

#include "Delegates/Delegate.h"

class CORE_API FCoreDelegates
{
public:
	// The last step of every engine frame, on the game thread.
	static TMulticastDelegate<void()> OnEndFrame;
	// The last step of every engine frame on the render thread: a render command queued after
	// OnEndFrame.
	static TMulticastDelegate<void()> OnEndFrameRT;
	// As the engine starts to exit, before the modules shut down.
	static TMulticastDelegate<void()> OnPreExit;
	// After OnPreExit, still before the modules shut down.
	static TMulticastDelegate<void()> OnExit;
};
