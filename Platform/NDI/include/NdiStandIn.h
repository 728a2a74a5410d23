#pragma once

#include <cstdint>

#include "NdiRuntime.h"

// The receiving end of the stand-in runtime: what a test reads of the frames that were sent
// and how it plays the receivers and a missing runtime.

// What a receiver saw of one sent frame.
struct NdiStandInFrame
{
    uint32_t FourCC;
    int32_t Width;
    int32_t Height;
    int32_t LineStride;
    int32_t FrameRateNumerator;
    int32_t FrameRateDenominator;
    int64_t Timecode;
    uint8_t FirstBytes[16]; // the frame's first pixel bytes, zero past its end
    // How many different 4-byte words the frame's rows hold, counted up to 64; of a frame over
    // 16 KiB, the words of the 256 blocks its in-flight check reads.
    int32_t DistinctWords;
};

// Frames sent since the last reset, and one of them by its place in that order. Only the newest
// frames are kept (1024 unless a test asks for another count): false for an older one and past
// the end.
NDI_RUNTIME_API int32_t NdiStandIn_FrameCount();
NDI_RUNTIME_API bool NdiStandIn_GetFrame(int32_t index, NdiStandInFrame* frame);
// How many of the newest frames are kept, at least one; a reset keeps 1024 again.
NDI_RUNTIME_API void NdiStandIn_KeepFrames(int32_t count);

// Frames whose pixels changed between their send and the moment the runtime let go of them. A
// frame over 16 KiB is checked on 256 blocks of it spread from its first byte to its last.
NDI_RUNTIME_API int32_t NdiStandIn_FramesChangedInFlight();

// Frames whose pixels the runtime still reads: at most one per live send instance, until the
// instance's next send, a null frame or its destruction.
NDI_RUNTIME_API int32_t NdiStandIn_FramesInFlight();

// Calls of an NDIlib_ function by name since the last reset.
NDI_RUNTIME_API int32_t NdiStandIn_CallCount(const char* functionName);

// The name of the newest live send instance's source; empty when none lives.
NDI_RUNTIME_API const char* NdiStandIn_SourceName();

// The receiver count every send instance reports.
NDI_RUNTIME_API void NdiStandIn_SetConnections(int32_t count);

// Makes NDIlib_initialize fail, as on a machine without the runtime.
NDI_RUNTIME_API void NdiStandIn_SetRuntimeMissing(bool missing);

// Forgets frames and calls; connections 0, the runtime present, 1024 frames kept. Live
// instances stay.
NDI_RUNTIME_API void NdiStandIn_Reset();
