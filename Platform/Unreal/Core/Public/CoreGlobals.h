// Process-wide state: which thread is the game thread, the frame count, the editor's switches.
#pragma once

#include "CoreTypes.h"

// The game thread is the thread that loaded the engine's core library.
CORE_API bool IsInGameThread();

// Frames the engine has ticked.
extern CORE_API uint64 GFrameCounter;

// Whether actors' script code runs in the editor world; calls that need it set it for their
// duration.
extern CORE_API bool GAllowActorScriptExecutionInEditor;
