#pragma once

#include <cstddef>
#include <cstdint>

#include "Tessaly/String.h"

// How the export of takes writes FBX files and image sequences. Every export task
// holds its own copy. Field order and widths are part of the C API.
namespace Tessaly
{

struct ReviewFBXExportSettings
{
    int32_t bAscii = 0;
    int32_t bYUp = 1;
    int32_t bXForward = 0;
    int32_t bInverseForward = 0;
    int32_t bLeftHanded = 0;
    float UnitConversion = 1.0f;
    // Set per take by an FBX export request; not kept in the settings file.
    int32_t MasterSequenceStartFrame = 0;
    int32_t MasterSequenceEndFrame = 0;

    bool operator==(const ReviewFBXExportSettings& other) const = default;
};

struct ReviewImageExportSettings
{
    uint16_t Width = 720; // pixels
    uint8_t JPGQuality = 50;

    bool operator==(const ReviewImageExportSettings& other) const = default;
};

struct ReviewExportSettings
{
    uint8_t MaxNumExportThreads = 16; // workers of an image export
    uint32_t MaxExportRamUseMB = 1024;
    uint8_t FilePolicy = 0; // an existing file: 0 prompt, 1 overwrite, 2 rename automatically
    String FilePath;
    String FilePrefix;
    int32_t bCreateSubFoldersForMultiExport = 0;
    int32_t bUseMasterSequenceRelativeExportFrameTimes = 0;
    int32_t bStartAtEmbeddedTimecode = 0;
    uint32_t FrameStart = 0;
    uint32_t FrameEnd = 0;
    uint8_t Type = 0; // 0 FBX, 1 PNG, 2 JPG, 3 native
    ReviewFBXExportSettings FBXSettings;
    ReviewImageExportSettings ImageSettings;

    bool operator==(const ReviewExportSettings& other) const = default;
};

static_assert(sizeof(ReviewFBXExportSettings) == 32);
static_assert(offsetof(ReviewFBXExportSettings, bAscii) == 0 && offsetof(ReviewFBXExportSettings, bYUp) == 4 &&
              offsetof(ReviewFBXExportSettings, bXForward) == 8 &&
              offsetof(ReviewFBXExportSettings, bInverseForward) == 12 &&
              offsetof(ReviewFBXExportSettings, bLeftHanded) == 16 &&
              offsetof(ReviewFBXExportSettings, UnitConversion) == 20 &&
              offsetof(ReviewFBXExportSettings, MasterSequenceStartFrame) == 24 &&
              offsetof(ReviewFBXExportSettings, MasterSequenceEndFrame) == 28);
static_assert(sizeof(ReviewImageExportSettings) == 4);
static_assert(offsetof(ReviewImageExportSettings, Width) == 0 && offsetof(ReviewImageExportSettings, JPGQuality) == 2);
static_assert(sizeof(ReviewExportSettings) == 112);
static_assert(offsetof(ReviewExportSettings, MaxNumExportThreads) == 0 &&
              offsetof(ReviewExportSettings, MaxExportRamUseMB) == 4 && offsetof(ReviewExportSettings, FilePolicy) == 8 &&
              offsetof(ReviewExportSettings, FilePath) == 16 && offsetof(ReviewExportSettings, FilePrefix) == 32 &&
              offsetof(ReviewExportSettings, bCreateSubFoldersForMultiExport) == 48 &&
              offsetof(ReviewExportSettings, bUseMasterSequenceRelativeExportFrameTimes) == 52 &&
              offsetof(ReviewExportSettings, bStartAtEmbeddedTimecode) == 56 &&
              offsetof(ReviewExportSettings, FrameStart) == 60 && offsetof(ReviewExportSettings, FrameEnd) == 64 &&
              offsetof(ReviewExportSettings, Type) == 68 && offsetof(ReviewExportSettings, FBXSettings) == 72 &&
              offsetof(ReviewExportSettings, ImageSettings) == 104);

}
