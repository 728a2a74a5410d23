#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/Maths.h"
#include "Tessaly/Overlay.h"

namespace Tessaly
{

// Types of the packages the core sends to the companion app besides the greeting.
enum class CompanionUiPackage : uint8_t
{
    ViewportImage = 0,
    TakeName = 4,
    TimelineState = 5,
    ScalingState = 6,
    OutputFormatList = 7,
    LensState = 8,
    StreamResolution = 20,
    ReviewPlaybackState = 22,
    TakeList = 24,
    ReviewedRecording = 25,
    OverlayEntry = 26,
    NdiSourceName = 27,
    CameraTransform = 31,
    AdditiveRecording = 34,
};

// What the timeline shows, live or in review.
struct TimelineValues
{
    uint8_t Mode = 0; // 0 live, 1 live and recording, 2 review, 3 review of an additive take
    float Length = 0.0f;
    float Time = 0.0f;
    int32_t LengthFrame = 0;
    int32_t TimeFrame = 0;
    float FramesPerSecond = 0.0f;
    float Start = 0.0f;
    float End = 0.0f;
    uint8_t HasMasterSequence = 0;
};

// The formats the tablet offers and which of them is selected.
struct OutputFormatChoice
{
    int32_t Selected = 0;
    std::vector<std::string> Names;
};

struct LensChoice
{
    int32_t Selected = 0;
    std::vector<std::string> Names;
};

// What the lens page shows; without a lens list the package stops after the focus values.
struct LensStateValues
{
    float FocalLength = 0.0f;
    float MinFocalLength = 0.0f;
    float MaxFocalLength = 0.0f;
    float FStop = 0.0f;
    float MinFStop = 0.0f;
    float MaxFStop = 0.0f;
    float FieldOfView = 0.0f;
    int32_t FocusMethod = 0;
    float FocusDistance = 0.0f;
    float FocusOffset = 0.0f;
    std::optional<LensChoice> Lenses;
};

std::vector<uint8_t> TimelinePayload(const TimelineValues& timeline);
std::vector<uint8_t> ScalingPayload(float x, float y, float z);
// The count is that of the names that follow, so the tablet never waits for a name not sent.
// Without formats: index 0, count 0 and the one placeholder "Invalid Format".
std::vector<uint8_t> OutputFormatListPayload(const std::optional<OutputFormatChoice>& formats);
std::vector<uint8_t> LensStatePayload(const LensStateValues& lens);
std::vector<uint8_t> StreamResolutionPayload(float width, float height);
std::vector<uint8_t> Int32Payload(int32_t value);
std::vector<uint8_t> OverlayEntryPayload(const OverlayEntry& entry);
std::vector<uint8_t> CameraTransformPayload(const Vector& position, const Quaternion& rotation);
std::vector<uint8_t> AdditivePayload(bool inPreview, const AdditiveRecordingSettings& settings);

}
