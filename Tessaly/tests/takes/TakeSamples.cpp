/*
 * Builds takes with predictable values, so that tests can compare what they load, evaluate or
 * export. Both keyframed builders begin from the same start values, set LastTime before they add
 * the keyframes of a step, and stop the take before they give it its id.
 */
#include "takes/TakeSamples.h"

#include <cmath>

#include "core/VectorMaths.h"

using namespace Tessaly;

namespace TessalyTest
{

namespace
{

TakeStart SampleStart(const char* name)
{
    TakeStart start;
    start.Settings.RecordingName = name;
    start.OutputFormat.Name = "Full Frame";
    start.OutputFormat.Width = 36.0f;
    start.OutputFormat.Height = 24.0f;
    start.OutputFormat.ID = 3;
    start.Lens.Name = "Prime 50";
    start.Camera.Name = "Cine";
    start.FocusMethod = 1;
    start.Exposure = {180.0f, 800, 0.6f};
    start.InitialTimecode = {1, 2, 3, 4, 0.5f, false};
    return start;
}

}

std::unique_ptr<Recording> NewTake(const char* name)
{
    return std::make_unique<Recording>(SampleStart(name));
}

std::unique_ptr<Recording> RecordedTake(uint32_t id, size_t trackingFrames, size_t cameraFrames, const char* name)
{
    std::unique_ptr<Recording> take = NewTake(name);
    // Camera keyframes fall on even steps only, so each needs two steps. With 3 tracking and 3
    // camera keyframes there are 6 steps: tracking on 0, 1 and 2, camera on 0, 2 and 4.
    const size_t frames = std::max(trackingFrames, cameraFrames * 2);
    for (size_t i = 0; i < frames; ++i)
    {
        const float f = static_cast<float>(i);
        // The integer division gives two steps one time: steps 2 and 3 both stand at 1/60 s, while
        // their tracking keyframes get 2/120 and 3/120 s.
        take->LastTime = static_cast<double>(i / 2) / 60.0;
        // The squares of the cosine and the sine add up to 1, so the rotation stays a unit
        // quaternion on each step.
        if (i < trackingFrames)
            take->AddTrackingKeyFrame({f, 2.0f * f, -f}, Quaternion(std::cos(f * 0.01f), std::sin(f * 0.01f), 0, 0),
                                      static_cast<double>(i) / 120.0, {});
        if (i % 2 == 0 && i / 2 < cameraFrames)
        {
            CameraFrameValues values;
            values.MasterSequenceTime = 10.0 + take->LastTime;
            values.ZeroPosition = {1.0f, f, 3.0f};
            values.AxisOffset = {f * 0.5f, 0.0f, 0.25f};
            values.GlobalRotationOffset = {0.0f, 5.0f, 0.0f};
            values.FocalLength = 35.0f + f * 0.01f;
            values.FStop = 2.8f;
            values.FocusDistance = 100.0f + f;
            values.UpOrientation = 90.0f;
            take->AddMainUpdateKeyFrame(values);
        }
    }
    take->Stop(1);
    take->ID = id;
    return take;
}

Quaternion OffsetTakePlatformTurn()
{
    return RotatorToQuaternion({30.0f, 0.0f, 0.0f});
}

std::unique_ptr<Recording> OffsetPlatformTake(uint32_t id, uint8_t mode)
{
    TakeStart start = SampleStart("Platformed");
    start.PlatformInverseRotation = RotatorToQuaternion({0.0f, 10.0f, 0.0f});
    start.Platform.PlatformMode = mode;
    std::unique_ptr<Recording> take = std::make_unique<Recording>(start);
    for (int i = 0; i < 3; ++i)
    {
        const double t = 0.5 * i;
        take->LastTime = t;
        take->AddTrackingKeyFrame({static_cast<float>(2.0 * t), 1.0f, 0.0f},
                                  RotatorToQuaternion({20.0f * static_cast<float>(i), 5.0f, 0.0f}), t, {});
        CameraFrameValues values;
        values.ZeroPosition = OffsetTakePlatform;
        // The platform's turn counts only in the mode that follows rotation. It is combined with
        // the inverse rotation the take was started with; in the other modes the zero rotation
        // stays the identity.
        values.ZeroRotation = mode == PlatformSettings::FollowLocationAndRotation
                                  ? OffsetTakePlatformTurn() * start.PlatformInverseRotation
                                  : Quaternion();
        values.AxisOffset = {0.0f, static_cast<float>(t), 0.5f};
        values.GlobalRotationOffset = {0.0f, 5.0f, 0.0f};
        values.LocalRotationOffset = {2.0f, 0.0f, 3.0f};
        values.UpOrientation = 90.0f;
        values.ComfortTilt = 4.0f;
        take->AddMainUpdateKeyFrame(values);
    }
    take->Stop(0);
    take->ID = id;
    return take;
}

}
