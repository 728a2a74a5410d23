// FTickableEditorObject: an object the editor ticks every frame, in registration order. The
// constructor registers it (game thread only); it ticks from the frame after the one it was
// registered in. The destructor unregisters it, also during a tick.
#pragma once

#include "Stats/Stats.h"
#include "Tickable.h"

class UNREALED_API FTickableEditorObject
{
public:
	FTickableEditorObject();
	virtual ~FTickableEditorObject();
	FTickableEditorObject(const FTickableEditorObject&) = delete;
	FTickableEditorObject& operator=(const FTickableEditorObject&) = delete;

	virtual void Tick(float DeltaTime) = 0;
	virtual ETickableTickType GetTickableTickType() const { return ETickableTickType::Conditional; }
	virtual bool IsTickable() const { return true; }
	virtual bool IsTickableWhenPaused() const { return true; }
	virtual TStatId GetStatId() const = 0;

	// Makes the objects registered so far tickable; the frame loop calls it as a frame begins.
	static void AddPendingObjects();
	static void TickObjects(float DeltaSeconds);
};
