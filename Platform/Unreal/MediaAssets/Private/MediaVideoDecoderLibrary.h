// The video decoder lives in a library of its own beside MediaAssets', which the players load at
// the first video they open: OpenCV's video module brings a few hundred libraries with it, which
// every process of the editor would otherwise load, and initialise, at start-up.
#pragma once

#include "MediaPlayerVideo.h"

#define UNREAL_MEDIA_VIDEO_DECODER_LIBRARY "libUnrealMediaVideoDecoder.so"

extern "C" bool UnrealMediaVideoDecoder_DecodeVideoFile(const FString& Path, UE::StandIn::FDecodedVideo& Video);
