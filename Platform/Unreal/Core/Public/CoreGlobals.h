// Process-wide state: which thread is the game thread.
#pragma once

#include "CoreTypes.h"

// The game thread is the thread that loaded the engine's core library.
CORE_API bool IsInGameThread();

// Frames the engine has ticked.
extern CORE_API uint64 GFrameCounter;
