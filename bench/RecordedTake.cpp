#include "RecordedTake.h"

#include <cmath>

namespace VantorBench
{

std::unique_ptr<Tessaly::Recording> RecordTake(const char* name, double seconds, uint8_t platformMode)
{
    Tessaly::TakeStart start;
    start.Settings.RecordingName = name;
    start.Platform.PlatformMode = platformMode;
    start.FrameRate.Name = "60";
    start.FrameRate.Numerator = 60;
    start.FrameRate.Denominator = 1;
    auto take = std::make_unique<Tessaly::Recording>(start);
    const auto frames = static_cast<size_t>(seconds / FrameSeconds);
    for (size_t i = 0; i <= frames; ++i)
    {
        const auto f = static_cast<float>(i);
        take->LastTime = static_cast<double>(i) * FrameSeconds;
        for (int half = 0; half < 2; ++half)
            take->AddTrackingKeyFrame({f, 1.5f, 0.1f * f}, Tessaly::Quaternion(std::cos(f * 1e-3f), 0, std::sin(f * 1e-3f), 0),
                                      take->LastTime + half * FrameSeconds / 2.0, {});
        Tessaly::CameraFrameValues values;
        values.MasterSequenceTime = take->LastTime;
        values.FocalLength = 35.0f + 0.001f * f;
        values.FStop = 2.8f;
        values.FocusDistance = 200.0f;
        take->AddMainUpdateKeyFrame(values);
    }
    take->Stop(0);
    return take;
}

}
