// FRenderCommandFence: a mark in the render thread's queue the game thread can wait for.
#pragma once

#include "CoreTypes.h"

#include <memory>

class RENDERCORE_API FRenderCommandFence
{
public:
	FRenderCommandFence();
	~FRenderCommandFence();

	// Marks the queue: the fence is done once every command queued before has run.
	void BeginFence(bool bSyncToRHIAndGPU = false);
	// Blocks until the fence is done; returns at once when none was begun.
	void Wait(bool bProcessGameThreadTasks = false) const;
	bool IsFenceComplete() const;

private:
	struct FState;
	std::shared_ptr<FState> State;
};
