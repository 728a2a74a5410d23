// Reads a take's video with ffprobe and ffmpeg, readers that share no code with the core's writer.
#pragma once

#include "Export/ImageProbe.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

struct FProbedVideo
{
	std::string Codec;
	int Width = -1;
	int Height = -1;
	// Counted by decoding every frame.
	int Frames = -1;
};

// The take videos among the recordings, named "<take>_..." with a video extension.
inline std::vector<std::filesystem::path> TakeVideos(const std::filesystem::path& Recordings)
{
	std::vector<std::filesystem::path> Videos;
	std::error_code Error;
	for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Recordings, Error))
	{
		const std::string Extension = Entry.path().extension().string();
		if (Extension == ".mp4" || Extension == ".avi" || Extension == ".mov") Videos.push_back(Entry.path());
	}
	return Videos;
}

// The take's video file written since Before was listed (earlier tests leave theirs), or an
// empty path when it has none.
inline std::filesystem::path NewVideoOfTake(const std::filesystem::path& Recordings, const std::vector<std::filesystem::path>& Before, unsigned Take)
{
	for (const std::filesystem::path& Video : TakeVideos(Recordings))
	{
		const bool bNew = std::find(Before.begin(), Before.end(), Video) == Before.end();
		if (bNew && Video.filename().string().rfind(std::to_string(Take) + "_", 0) == 0) return Video;
	}
	return {};
}

inline FProbedVideo ProbeVideo(const std::filesystem::path& Video)
{
	FProbedVideo Probed;
	const std::string Output = RunForOutput("ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=codec_name,width,height,nb_read_frames -of csv=p=0 '"
		+ Video.string() + "'");
	char Codec[64] = {};
	if (std::sscanf(Output.c_str(), "%63[^,],%d,%d,%d", Codec, &Probed.Width, &Probed.Height, &Probed.Frames) != 4) return FProbedVideo();
	Probed.Codec = Codec;
	return Probed;
}

// The video's frame rate as ffprobe reads it: "30000/1001", "60/1" ...
inline std::string ProbeFrameRate(const std::filesystem::path& Video)
{
	std::string Rate = RunForOutput("ffprobe -v error -select_streams v:0 -show_entries stream=r_frame_rate -of csv=p=0 '" + Video.string() + "'");
	Rate.erase(std::remove_if(Rate.begin(), Rate.end(), [](char Character) { return Character == '\n' || Character == '\r'; }), Rate.end());
	return Rate;
}

// Blue, green, red and alpha of the middle pixel of that frame, decoded by ffmpeg; -1 each when unreadable.
inline std::array<int, 4> DecodedCentreBGRA(const std::filesystem::path& Video, int FrameIndex)
{
	const std::string Pixel = RunForOutput("ffmpeg -v error -i '" + Video.string() + "' -vf \"select=eq(n\\," + std::to_string(FrameIndex)
		+ "),format=bgra,crop=1:1:iw/2:ih/2\" -frames:v 1 -f rawvideo -pix_fmt bgra -");
	if (Pixel.size() != 4) return {-1, -1, -1, -1};
	return {static_cast<unsigned char>(Pixel[0]), static_cast<unsigned char>(Pixel[1]), static_cast<unsigned char>(Pixel[2]), static_cast<unsigned char>(Pixel[3])};
}
