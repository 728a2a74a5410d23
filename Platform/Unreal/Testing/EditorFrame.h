// FEditorFrame: a headless editor session. Booting it lets the plug-in manager mount plug-in
// content, makes the editor engine with an unsaved editor world, loads the editor modules the
// plug-in uses, starts the Slate application and the render thread. Each frame does, in order:
// the engine tick (the worlds' actors and components, then the start and end of play sessions),
// the tickable objects, the Slate frame (each window laid out and painted, see SWidget.h), the
// game thread's task queue, then FCoreDelegates::OnEndFrame and, queued to the render thread,
// FCoreDelegates::OnEndFrameRT, and waits for the render thread to finish the frame; after every 60 seconds of frame
// time it collects garbage, as the editor does. Frame time is scripted: the frame moves the one
// clock by its delta.
#pragma once

#include "CoreMinimal.h"

class UWorld;

class FEditorFrame
{
public:
	FEditorFrame();
	~FEditorFrame();
	FEditorFrame(const FEditorFrame&) = delete;
	FEditorFrame& operator=(const FEditorFrame&) = delete;

	void Run(float DeltaSeconds);
	// The two halves of a frame, for tests of what happens when one comes without the other.
	void Tick(float DeltaSeconds);
	void EndFrame();

	// Plays in the editor: the play world exists after the next frame.
	void StartPlayInEditor();
	void EndPlayInEditor();

	// The render thread is flushed first, as at the end of an engine frame.
	void CollectGarbage();

	// As the engine's exit: FCoreDelegates::OnPreExit and OnExit, then stops the render thread and unloads the
	// modules. The destructor
	// does it when nobody did.
	void Exit();

	UWorld* GetEditorWorld() const;

private:
	void TickAndPaintSlate(float DeltaSeconds);

	double SecondsSinceGarbageCollection = 0.0;
	bool bExited = false;
};
