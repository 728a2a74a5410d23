#pragma once

#include <cstdint>

#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/String.h"
#include "core/AdditiveRecordingState.h"
#include "takes/Recording.h"

namespace Tessaly
{

class CameraStateTracking;
class RecordingTable;

// The next version of a take name that no take holds: from version + 1, passing over every
// version met, in the table's order. 65535 wraps to 0, as the 16-bit version always has.
uint16_t NextFreeVersion(const RecordingTable& takes, const String& recordingName, uint16_t version);

// An additive take is shot with the base take's settings and equipment, at the name's next
// free version and without a pre-roll of its own.
void FillAdditiveTakeStart(const Recording& base, const RecordingTable& takes, TakeStart& start);

// The four platform flags of an additive take, from the additive settings and its platform mode.
void SetAdditivePlatformFlags(Recording& take, const AdditiveRecordingSettings& settings);

// What blending a frame of an additive take reads.
struct AdditiveBlend
{
    const Recording* Base = nullptr;
    const AdditiveRecordingSettings* Settings = nullptr;
    const AdditiveRecordingState* State = nullptr;
    const CameraStateTracking* Tracking = nullptr;
    double ReviewTime = 0.0;
    uint8_t ProjectFocusMethod = 0;
};

// The live frame blended channel by channel with the base take: kept channels follow the base
// take at the review time (else its start), added ones add the live change since arming. The
// focus-distance channel may set the take's focus method.
CameraFrameValues BlendCameraFrame(const CameraFrameValues& live, const AdditiveBlend& blend, Recording& take);

struct TrackedPose
{
    Vector Position;
    Quaternion Rotation;
};

TrackedPose BlendTrackedPose(const TrackedPose& live, const AdditiveBlend& blend);

}
