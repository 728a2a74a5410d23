/*
 * Counts a scene capture, runs the test's callback if there is one, and then lets the engine
 * capture.
 */
#include "CaptureRecorders.h"

void UCaptureRecorderComponent::UpdateSceneCaptureContents(FSceneInterface* Scene)
{
	// Counted first, so the callback already sees the capture it runs in.
	++Captures;
	if (WhileCapturing) WhileCapturing();
	USceneCaptureComponent2D::UpdateSceneCaptureContents(Scene);
}

ACaptureRecorderActor::ACaptureRecorderActor()
{
	Capture = CreateDefaultSubobject<UCaptureRecorderComponent>(TEXT("Capture"));
	SetRootComponent(Capture);
}
