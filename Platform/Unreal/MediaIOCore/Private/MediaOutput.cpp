#include "MediaOutput.h"

#include "MediaCapture.h"

UMediaCapture* UMediaOutput::CreateMediaCapture()
{
	return CreateMediaCaptureImpl();
}
