// Video files are decoded by OpenCV through FFmpeg, whole, when a player opens them.
#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include "Logging/LogMacros.h"
#include "MediaVideoDecoderLibrary.h"

DEFINE_LOG_CATEGORY_STATIC(LogMediaAssets, Log, All);

using UE::StandIn::FDecodedVideo;

extern "C" __attribute__((visibility("default"))) bool UnrealMediaVideoDecoder_DecodeVideoFile(const FString& Path, FDecodedVideo& Video)
{
	Video = FDecodedVideo();
	cv::VideoCapture Capture(TCHAR_TO_UTF8(*Path), cv::CAP_FFMPEG);
	if (!Capture.isOpened())
	{
		UE_LOG(LogMediaAssets, Warning, TEXT("Could not open the video %s"), *Path);
		return false;
	}
	cv::Mat Frame;
	while (Capture.read(Frame))
	{
		// Every frame of one video has the first frame's size, in 8-bit BGR.
		if (Frame.type() != CV_8UC3 || (!Video.Frames.IsEmpty() && (Frame.cols != Video.Size.X || Frame.rows != Video.Size.Y))) break;
		Video.Size = FIntPoint(Frame.cols, Frame.rows);
		TArray<FColor>& Pixels = Video.Frames.Emplace_GetRef();
		Pixels.SetNumUninitialized(Frame.cols * Frame.rows);
		for (int32 Y = 0; Y < Frame.rows; ++Y)
		{
			const cv::Vec3b* Row = Frame.ptr<cv::Vec3b>(Y);
			for (int32 X = 0; X < Frame.cols; ++X) Pixels[Y * Frame.cols + X] = FColor(Row[X][2], Row[X][1], Row[X][0], 255);
		}
	}
	Video.FrameRate = Capture.get(cv::CAP_PROP_FPS);
	if (Video.Frames.IsEmpty() || !(Video.FrameRate > 0.0))
	{
		UE_LOG(LogMediaAssets, Warning, TEXT("The video %s has no frames to play"), *Path);
		Video = FDecodedVideo();
		return false;
	}
	return true;
}
