#include "MediaCapture.h"

#include "RenderingThread.h"

void UMediaCapture::StopCapture(bool bAllowPendingFrameToBeProcess)
{
	if (CaptureState == EMediaCaptureState::Stopped) return;
	if (bAllowPendingFrameToBeProcess)
	{
		CaptureState = EMediaCaptureState::StopRequested;
		FlushRenderingCommands();
	}
	CaptureState = EMediaCaptureState::Stopped;
}
