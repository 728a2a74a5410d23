#include "SampleVideo.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace VantorPluginContent
{
	namespace
	{
		constexpr int Width = 640;
		constexpr int Height = 360;
		constexpr double FramesPerSecond = 24.0;
		constexpr int FrameCount = 24;
		// The figure is drawn in the coordinates of a 320 x 180 frame.
		constexpr int Scale = Width / 320;
		constexpr double Pi = 3.14159265358979323846;

		cv::Scalar Bgr(int Red, int Green, int Blue) { return cv::Scalar(Blue, Green, Red); }

		// The presenter stands in the middle, from the waist up, swaying once over the video.
		void DrawFrame(cv::Mat& Frame, int Index)
		{
			// A screen lit a little unevenly, brighter at the top.
			for (int Y = 0; Y < Height; ++Y)
			{
				const int Shade = 6 - 12 * Y / Height;
				Frame.row(Y).setTo(Bgr(ScreenRed + Shade / 2, ScreenGreen + Shade, ScreenBlue + Shade / 2));
			}
			const int Sway = static_cast<int>(std::lround(10.0 * std::sin(2.0 * Pi * Index / FrameCount)));
			const auto At = [](int X, int Y) { return cv::Point(X * Scale, Y * Scale); };
			const auto Extent = [](int X, int Y) { return cv::Size(X * Scale, Y * Scale); };
			const int HeadX = 160 + Sway;
			const int HeadY = 62;
			const cv::Scalar Shirt = Bgr(40, 70, 160);
			const cv::Scalar Skin = Bgr(226, 178, 146);
			const cv::Scalar Hair = Bgr(58, 38, 30);
			// Shoulders and arms, then the neck, head and hair.
			cv::ellipse(Frame, At(HeadX, 190), Extent(58, 88), 0.0, 180.0, 360.0, Shirt, cv::FILLED, cv::LINE_AA);
			cv::rectangle(Frame, At(HeadX - 9, HeadY + 18), At(HeadX + 9, HeadY + 36), Skin, cv::FILLED, cv::LINE_AA);
			cv::ellipse(Frame, At(HeadX, HeadY), Extent(21, 26), 0.0, 0.0, 360.0, Skin, cv::FILLED, cv::LINE_AA);
			cv::ellipse(Frame, At(HeadX, HeadY - 8), Extent(23, 20), 0.0, 180.0, 360.0, Hair, cv::FILLED, cv::LINE_AA);
			// A white badge on the shirt.
			cv::rectangle(Frame, At(HeadX + 14, HeadY + 60), At(HeadX + 30, HeadY + 70), Bgr(235, 235, 235), cv::FILLED, cv::LINE_AA);
		}
	}

	bool WriteSampleVideo(const std::string& Path)
	{
		const std::string Temporary = Path + ".tmp.avi";
		{
			cv::VideoWriter Writer(Temporary, cv::CAP_OPENCV_MJPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), FramesPerSecond, cv::Size(Width, Height));
			if (!Writer.isOpened())
			{
				std::fprintf(stderr, "Could not write %s\n", Temporary.c_str());
				return false;
			}
			Writer.set(cv::VIDEOWRITER_PROP_QUALITY, 95.0);
			cv::Mat Frame(Height, Width, CV_8UC3);
			for (int Index = 0; Index < FrameCount; ++Index)
			{
				DrawFrame(Frame, Index);
				Writer.write(Frame);
			}
		}
		std::error_code Error;
		std::filesystem::rename(Temporary, Path, Error);
		if (Error) std::fprintf(stderr, "Could not write %s: %s\n", Path.c_str(), Error.message().c_str());
		return !Error;
	}
}
