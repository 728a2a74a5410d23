/*
 * Tells the media capture framework what size to record at, taken from the video recording
 * settings, and makes the capture object that receives the frames.
 */
#include "Media/VantorMediaOutput.h"

#include "Options/VantorOptionTables.h"
#include "Records/VantorRecordingStructs.h"
#include "UObject/Package.h"
#include "VantorFunctions.h"
#include "VantorLog.h"

FIntPoint UVantorMediaOutput::GetRequestedSize() const
{
	// The setting's number serves as an index, so the table must keep the order of the enum.
	const uint8 Resolution = static_cast<uint8>(UVantorFunctions::GetVideoRecordingSettings().VideoResolution);
	if (VideoResolutionSizes.IsValidIndex(Resolution)) return FIntPoint(VideoResolutionSizes[Resolution].Key, VideoResolutionSizes[Resolution].Value);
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
