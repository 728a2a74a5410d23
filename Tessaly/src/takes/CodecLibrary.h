#pragma once

#include <string>

#include "takes/codecs/CodecsInterface.h"

namespace Tessaly
{

// The video and image encoders live in libTessalyCodecs.so, which the core loads on first use:
// OpenCV's video and image modules bring a few hundred libraries with them, which every process
// holding the core would otherwise load at start-up.
struct CodecFunctions
{
    decltype(&TessalyCodecs_OpenVideo) OpenVideo = nullptr;
    decltype(&TessalyCodecs_WriteVideoFrame) WriteVideoFrame = nullptr;
    decltype(&TessalyCodecs_CloseVideo) CloseVideo = nullptr;
    decltype(&TessalyCodecs_EncodeImage) EncodeImage = nullptr;
};

// The library's functions, loaded at the first call (from the folder of the module that holds
// the core, else by name through the run path) and kept for the life of the process; safe from
// any thread. Null when it cannot be loaded, with why in problem (the library's name and the
// loader's error); a failed load is not tried again.
const CodecFunctions* LoadCodecLibrary(std::string& problem);

}
