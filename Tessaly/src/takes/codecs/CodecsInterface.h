#pragma once

// The C interface of libTessalyCodecs.so, the library that holds the core's video and image
// encoders (OpenCV's). The library defines these functions; the core never links them but looks
// them up by name (takes/CodecLibrary.h), so one declaration serves both sides. Nothing thrown
// crosses it: a failure returns 0 or null and, where there is a reason, its text in the error.

#include <cstddef>

#define TESSALY_CODECS_EXPORT __attribute__((visibility("default")))

extern "C"
{

// What a failed call says; empty when it failed without a reason of its own.
struct TessalyCodecsError
{
    char Text[1024];
};

// An open video file with its encoder.
struct TessalyVideoEncoder;

enum TessalyVideoCodec
{
    TessalyVideoCodec_Mpeg4 = 0,
    TessalyVideoCodec_MotionJpeg = 1,
};

// Opens path for frames of width x height at rateNumerator / rateDenominator frames a second,
// encoded with codec by FFmpeg into the container of the path's extension; null when the file
// could not be opened (with a reason when the encoder gave one).
TESSALY_CODECS_EXPORT TessalyVideoEncoder* TessalyCodecs_OpenVideo(const char* path, int codec, int rateNumerator,
                                                                   int rateDenominator, int width, int height,
                                                                   TessalyCodecsError* error);
// Appends a frame of the open size: four 8-bit channels in BGRA order, rows stride bytes apart
// (0: packed). 0 on failure.
TESSALY_CODECS_EXPORT int TessalyCodecs_WriteVideoFrame(TessalyVideoEncoder* video, const unsigned char* bgra,
                                                        int width, int height, size_t stride,
                                                        TessalyCodecsError* error);
// Finishes the file and frees the encoder; null is ignored.
TESSALY_CODECS_EXPORT void TessalyCodecs_CloseVideo(TessalyVideoEncoder* video);

// Receives the encoded file's bytes.
typedef void (*TessalyCodecsBytesSink)(void* context, const unsigned char* bytes, size_t size);

// Encodes packed, upright pixels of 3 (BGR) or 4 (BGRA) channels as the file format of extension
// (".png", ".jpg", ".bmp" ...) and hands the bytes to sink once. 0 when nothing was encoded.
TESSALY_CODECS_EXPORT int TessalyCodecs_EncodeImage(const char* extension, const unsigned char* pixels, int width,
                                                    int height, int channels, TessalyCodecsBytesSink sink,
                                                    void* context, TessalyCodecsError* error);
}
