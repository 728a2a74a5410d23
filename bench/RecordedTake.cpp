/*
 * Builds synthetic takes in memory, frame by frame, and turns one into a set of files of a wanted
 * size. WriteTakeFiles calls RecordTake twice: first to measure what a second of take costs in
 * bytes, then to record the take it saves under each id.
 */
#include "RecordedTake.h"

#include <cmath>
#include <fstream>
#include <string>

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
    // The cast truncates and the loop includes the last index: 0.99 seconds gives 59.4, cut to 59,
    // and so 60 camera keyframes.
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

std::filesystem::path TakeFileIn(const std::filesystem::path& folder, int32_t index)
{
    return folder / (std::to_string(index + 1) + "_Take.rec");
}

void WriteTakeFiles(const std::filesystem::path& folder, int32_t count, std::size_t bytes)
{
    std::filesystem::create_directories(folder);
    // A 60-second probe yields the rate; were it 100,000 bytes a second, a 4,000,000-byte file
    // would need 40 seconds.
    const double bytesPerSecond = double(RecordTake("Take", 60.0, Tessaly::PlatformSettings::NoPlatform)->Save().size()) / 60.0;
    const std::unique_ptr<Tessaly::Recording> take =
        RecordTake("Take", double(bytes) / bytesPerSecond, Tessaly::PlatformSettings::NoPlatform);
    for (int32_t index = 0; index < count; ++index)
    {
        // Set before Save so that the image is taken with this id; index 0 gives 1, as in
        // TakeFileIn's name.
        take->ID = uint32_t(index + 1);
        const std::string image = take->Save();
        std::ofstream(TakeFileIn(folder, index), std::ios::binary).write(image.data(), std::streamsize(image.size()));
    }
}

}
