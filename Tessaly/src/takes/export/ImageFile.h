#pragma once

#include <filesystem>

#include "Tessaly/ImageBuffer.h"

namespace Tessaly
{

// Writes the image upright as a PNG file at path, whatever its extension, creating its folder;
// four-channel images keep their colours and alpha, three-channel ones their colours. False,
// with a line, for an empty or unexportable image or a failed write.
bool WriteImageToDisk(const ImageBuffer& image, const std::filesystem::path& path);

}
