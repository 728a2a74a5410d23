// FCoreDelegates: engine-wide events.
#pragma once

#include "Delegates/Delegate.h"

class CORE_API FCoreDelegates
{
public:
	// The last step of every engine frame, on the game thread.
	static TMulticastDelegate<void()> OnEndFrame;
};
