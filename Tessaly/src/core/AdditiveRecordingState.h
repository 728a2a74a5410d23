#pragma once

#include <cstdint>

#include "Tessaly/AnimationState.h"
#include "Tessaly/Maths.h"
#include "Tessaly/ProjectRecords.h"

namespace Tessaly
{

// The camera at one moment, as additive recording compares the live camera with the base take.
struct AdditiveFrame
{
    AnimationState State;
    Vector TrackingOffset;
    Quaternion TrackedRotation;
    Vector AxisOffset;
    Rotator GlobalRotationOffset;
    Rotator LocalRotationOffset;
    float ComfortTilt = 0.0f;
    float UpOrientation = 0.0f;
};

// Whether an additive take is armed over the reviewed base take, whether its preview is on,
// and the base take's state at its start. The base take is held by id and looked up whenever it
// is needed, so a reload or a delete of takes can never leave it dangling.
struct AdditiveRecordingState
{
    bool Active = false;
    bool InPreview = false;
    // BaseState's tracked pose was taken from the first tracker sample after arming.
    bool BasePoseCaptured = false;
    // The companion link sends the additive settings and the preview again.
    bool ChangedForCompanion = false;
    AdditiveFrame BaseState;
    // Never written: it enters the additive formulas with its initial values.
    AdditiveFrame SecondState;
    AdditiveFrame PreviewState;
    uint32_t BaseRecordingId = 0;
    CameraSettings SavedCameraSelection;

    // Back to no additive take, after a stop, an abort or a refused start.
    void Disarm()
    {
        Active = false;
        BasePoseCaptured = false;
        BaseRecordingId = 0;
    }
};

}
