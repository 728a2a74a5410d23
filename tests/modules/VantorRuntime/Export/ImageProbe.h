// Reads written image files with ffprobe and ffmpeg, readers that share no code with the core's writers.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

// The -1 in Centre cannot be mistaken for a colour, since a channel that was read lies between 0
// and 255.
struct FProbedImage
{
	int Width = -1;
	int Height = -1;
	// Red, green and blue of the middle pixel.
	std::array<int, 3> Centre{-1, -1, -1};
};

// Runs the command through the shell and returns its standard output until the pipe closes. The
// result is empty when the pipe cannot be opened, and the exit status is not passed on.
inline std::string RunForOutput(const std::string& Command)
{
	std::string Output;
	if (FILE* Pipe = popen(Command.c_str(), "r"))
	{
		char Buffer[4096];
		// Appending by count keeps zero bytes, which raw pixels can contain.
		size_t Read;
		while ((Read = fread(Buffer, 1, sizeof(Buffer), Pipe)) > 0) Output.append(Buffer, Read);
		pclose(Pipe);
	}
	return Output;
}

inline FProbedImage ProbeImage(const std::filesystem::path& File)
{
	FProbedImage Image;
	const std::string Quoted = "'" + File.string() + "'";
	const std::string Size = RunForOutput("ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 " + Quoted);
	if (std::sscanf(Size.c_str(), "%d,%d", &Image.Width, &Image.Height) != 2 || Image.Width <= 0 || Image.Height <= 0) return Image;
	// Integer halves pick the middle: a 1920 by 1080 image is cropped at 960:540.
	const std::string Crop = "crop=1:1:" + std::to_string(Image.Width / 2) + ":" + std::to_string(Image.Height / 2);
	const std::string Pixel = RunForOutput("ffmpeg -v error -i " + Quoted + " -vf " + Crop + " -f rawvideo -pix_fmt rgb24 -");
	// One rgb24 pixel is exactly three bytes; any other length leaves Centre unread. Without the
	// casts a channel of 200 would become -56 where char is signed.
	if (Pixel.size() == 3) Image.Centre = {static_cast<unsigned char>(Pixel[0]), static_cast<unsigned char>(Pixel[1]), static_cast<unsigned char>(Pixel[2])};
	return Image;
}
