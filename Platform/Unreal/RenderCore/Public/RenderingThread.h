// The render thread: render commands queued from the game thread run on it in order.
// FlushRenderingCommands waits until every command queued before it has run.
#pragma once

#include "RHICommandList.h"
#include "RenderCommandFence.h"
#include "Templates/Function.h"

RENDERCORE_API void StartRenderingThread();
// Runs what is queued, then joins the thread.
RENDERCORE_API void StopRenderingThread();
// True on the render thread; without one running, on the game thread, as in the engine.
RENDERCORE_API bool IsInRenderingThread();
RENDERCORE_API void FlushRenderingCommands();
// Without a running render thread a command runs at once on the calling thread, as in the
// engine's single-threaded mode.
RENDERCORE_API void EnqueueUniqueRenderCommand(TUniqueFunction<void(FRHICommandListImmediate&)> Command);

#define ENQUEUE_RENDER_COMMAND(Type) EnqueueUniqueRenderCommand
