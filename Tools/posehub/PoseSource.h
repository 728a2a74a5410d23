#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Where the service's tracker poses come from: a scripted path or a file of poses.
namespace PoseHub
{

struct TrackerPose
{
    std::array<double, 3> Position{};            // metres, y up
    std::array<double, 4> Rotation{0, 0, 0, 1}; // x, y, z, w
};

class PoseSource
{
public:
    virtual ~PoseSource() = default;
    virtual size_t TrackerCount() const = 0;
    // Every tracker's pose at the time, in seconds since the stream began.
    virtual std::vector<TrackerPose> PosesAt(double seconds) const = 0;
};

// Tracker 0 dollies along x while panning, as a camera on set; the others stand still a metre
// apart beside it.
std::unique_ptr<PoseSource> MakeScriptedPath(size_t trackerCount);

// Lines of "seconds" then seven numbers per tracker (x y z, then the rotation x y z w); "#"
// starts a comment. Played in order and again from the start; null with the reason when the
// file cannot be used.
std::unique_ptr<PoseSource> LoadPoseFile(const std::string& path, std::string& error);

}
