#include "Media/VantorMediaOutput.h"

#include "Records/VantorRecordingStructs.h"
#include "UObject/Package.h"
#include "VantorFunctions.h"
#include "VantorLog.h"

namespace
{
	// One size for each value of EVideoResolution, in its order.
	constexpr FIntPoint VideoResolutionSizes[] = {{426, 240}, {640, 360}, {854, 480}, {1280, 720}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
}

FIntPoint UVantorMediaOutput::GetRequestedSize() const
{
	const uint8 Resolution = static_cast<uint8>(UVantorFunctions::GetVideoRecordingSettings().VideoResolution);
	if (Resolution < UE_ARRAY_COUNT(VideoResolutionSizes)) return VideoResolutionSizes[Resolution];
	// Only a hand-edited settings file holds another value.
	UE_LOG(VantorLog, Warning, TEXT("The video resolution %d is unknown: the viewport video is recorded at 1920 x 1080."), Resolution);
	return FIntPoint(1920, 1080);
}

UMediaCapture* UVantorMediaOutput::CreateMediaCaptureImpl()
{
	UVantorMediaCapture* Capture = NewObject<UVantorMediaCapture>(GetTransientPackage());
	Capture->SetMediaOutput(this);
	return Capture;
}
