// The sample video Simulcam's media plate shows: a presenter before a green screen, swaying, that
// the media plate's keyer keys out.
#pragma once

#include <string>

namespace VantorPluginContent
{
	// The screen's colour, as the video's pixels hold it (8-bit sRGB).
	constexpr unsigned char ScreenRed = 40;
	constexpr unsigned char ScreenGreen = 175;
	constexpr unsigned char ScreenBlue = 70;

	// Writes the video (Motion JPEG in AVI) whole to Path; false with a message on stderr.
	bool WriteSampleVideo(const std::string& Path);
}
