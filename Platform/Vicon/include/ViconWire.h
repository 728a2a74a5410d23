#pragma once

#include <array>
#include <string>
#include <vector>

// A frame as the stand-in's server pushes it: one line of JSON per frame, poses in the server's
// axes, translations in millimetres, rotations as x, y, z, w.
namespace ViconWire
{

using Pose = std::array<double, 7>; // tx, ty, tz, qx, qy, qz, qw

struct Segment
{
    std::string Name;
    Pose Global{0, 0, 0, 0, 0, 0, 1};
    Pose Local{0, 0, 0, 0, 0, 0, 1};
    Pose Static{0, 0, 0, 0, 0, 0, 1};
};

struct Subject
{
    std::string Name;
    std::vector<Segment> Segments;
};

using Frame = std::vector<Subject>;

std::string EncodeFrame(const Frame& frame);
// False for a line that is not a frame.
bool DecodeFrame(const std::string& line, Frame& frame);

}
