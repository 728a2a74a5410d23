#pragma once

#include <cstddef>
#include <cstdint>

// The part of the NDI runtime library that Vantor calls, declared in the library's binary
// layout. The functions keep their runtime names because they are bound by name.
#define NDI_RUNTIME_API extern "C" __attribute__((visibility("default")))

struct NdiSendInstance; // owned by the runtime
using NdiSendHandle = NdiSendInstance*;

// A pixel layout code: four characters, the first in the lowest byte.
constexpr uint32_t NdiFourCC(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

inline constexpr uint32_t NdiFourCCUYVY = NdiFourCC('U', 'Y', 'V', 'Y'); // 4:2:2, two bytes a pixel
inline constexpr uint32_t NdiFourCCBGRA = NdiFourCC('B', 'G', 'R', 'A');
inline constexpr uint32_t NdiFourCCRGBA = NdiFourCC('R', 'G', 'B', 'A');

inline constexpr int32_t NdiFrameFormatProgressive = 1;

// Asks the runtime to make the timecode up itself.
inline constexpr int64_t NdiSynthesizeTimecode = INT64_MAX;

struct NdiSendSettings
{
    const char* Name;
    const char* Groups; // null: the default groups
    bool ClockVideo;    // the runtime paces video sends to the frame rate
    bool ClockAudio;
};

struct NdiSource
{
    const char* Name;
    const char* UrlAddress;
};

struct NdiVideoFrame
{
    int32_t Width;
    int32_t Height;
    uint32_t FourCC;
    int32_t FrameRateNumerator;
    int32_t FrameRateDenominator;
    float PictureAspectRatio; // 0: square pixels
    int32_t FrameFormatType;
    int64_t Timecode; // 100 ns units
    uint8_t* Data;
    int32_t LineStride; // bytes from one row to the next
    const char* Metadata;
    int64_t Timestamp;
};

static_assert(sizeof(NdiSendSettings) == 24);
static_assert(sizeof(NdiSource) == 16);
static_assert(sizeof(NdiVideoFrame) == 72);
static_assert(offsetof(NdiVideoFrame, Timecode) == 32);
static_assert(offsetof(NdiVideoFrame, Data) == 40);
static_assert(offsetof(NdiVideoFrame, LineStride) == 48);
static_assert(offsetof(NdiVideoFrame, Metadata) == 56);

NDI_RUNTIME_API bool NDIlib_initialize();
NDI_RUNTIME_API void NDIlib_destroy();
NDI_RUNTIME_API NdiSendHandle NDIlib_send_create(const NdiSendSettings* settings);
NDI_RUNTIME_API void NDIlib_send_destroy(NdiSendHandle instance);
// The runtime reads the frame's pixels until the next send on the instance, a send of a null
// frame (which waits for that) or the instance's destruction.
NDI_RUNTIME_API void NDIlib_send_send_video_async_v2(NdiSendHandle instance, const NdiVideoFrame* frame);
NDI_RUNTIME_API int NDIlib_send_get_no_connections(NdiSendHandle instance, uint32_t timeoutMilliseconds);
// The source as receivers see it; valid while the instance lives.
NDI_RUNTIME_API const NdiSource* NDIlib_send_get_source_name(NdiSendHandle instance);
