#pragma once

#include <filesystem>

#include "Tessaly/ImageBuffer.h"

namespace Tessaly
{

// Writes the image upright through OpenCV's encoder for the path's extension (".png", ".jpg",
// ".bmp", ...; in the codec library, loaded by the first write), creating its folder. The pixels
// are read in their own format, so RGBA and BGRA keep their colours; PNG keeps alpha. False, with
// a line, for an empty or unexportable image, a codec library that cannot be loaded, an extension
// OpenCV cannot write or a failed write.
bool WriteImageToDisk(const ImageBuffer& image, const std::filesystem::path& path);

}
