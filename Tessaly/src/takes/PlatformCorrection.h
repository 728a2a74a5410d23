#pragma once

#include <functional>

#include "Tessaly/AnimationState.h"
#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/Maths.h"
#include "core/AdditiveRecordingState.h"

namespace Tessaly
{

// An additive take armed or previewed over the take being corrected: the live camera and the
// additive rules decide, channel by channel, what the moved platform changes.
struct AdditivePlatformCorrection
{
    AdditiveRecordingSettings Settings;
    // An additive take is recorded over the take; else it is only previewed.
    bool Armed = false;
    Vector LiveZeroPosition;
    Quaternion LiveZeroRotation;
    // The reference states: the base take at arming, the second record, and the preview's.
    const AdditiveRecordingState* State = nullptr;
    // The take at a (speed-scaled) time combined with the live camera, placed on the zero
    // position and rotation given.
    std::function<AnimationState(double time, const Vector& zeroPosition, const Quaternion& zeroRotation)>
        CombineWithLive;
};

}
