/*
 * Answers which pose each tracker has at a given stream time, either from a formula or from a list
 * of timed lines read from a file. The loader checks each line before it builds the file source,
 * so playback can rely on at least one line, the same tracker count throughout and times that do
 * not decrease. Neither source changes once built, so the same time gives the same poses again.
 */
#include "PoseSource.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace PoseHub
{

namespace
{

class ScriptedPath final : public PoseSource
{
public:
    explicit ScriptedPath(size_t count) : Count(count) {}
    size_t TrackerCount() const override { return Count; }

    std::vector<TrackerPose> PosesAt(double seconds) const override
    {
        std::vector<TrackerPose> poses(Count);
        // Tracker 0 is left for the block below; tracker 2, say, stands at x 2 and keeps the
        // default rotation, which is no turn.
        for (size_t i = 1; i < Count; ++i)
            poses[i].Position = {static_cast<double>(i), 1.0, 0.0};
        if (Count > 0)
        {
            const double yaw = 0.25 * seconds; // radians about the up axis
            poses[0].Position = {0.5 * seconds, 1.6, 0.1 * std::sin(seconds)};
            // A turn by yaw about y is the quaternion (0, sin(yaw/2), 0, cos(yaw/2)), hence the
            // halves. At 4 seconds yaw is 1 radian and x is 2 metres.
            poses[0].Rotation = {0.0, std::sin(yaw / 2), 0.0, std::cos(yaw / 2)};
        }
        return poses;
    }

private:
    size_t Count;
};

struct PoseLine
{
    double Seconds = 0.0;
    std::vector<TrackerPose> Poses;
};

class PoseFile final : public PoseSource
{
public:
    explicit PoseFile(std::vector<PoseLine> lines) : Lines(std::move(lines)) {}
    // Needs at least one line, which LoadPoseFile ensures.
    size_t TrackerCount() const override { return Lines.front().Poses.size(); }

    // The last line at or before the time, within the file's length.
    std::vector<TrackerPose> PosesAt(double seconds) const override
    {
        const double length = Lines.back().Seconds;
        // With a last time of 10, second 23 plays as 3 and second 10 as 0. A length of 0 is kept
        // from fmod, which would give NaN.
        const double at = length > 0.0 ? std::fmod(seconds, length) : 0.0;
        // Starting at the first line covers a file whose first time is above 0. Among lines of
        // equal time the last one wins.
        const PoseLine* current = &Lines.front();
        for (const PoseLine& line : Lines)
            if (line.Seconds <= at)
                current = &line;
        return current->Poses;
    }

private:
    std::vector<PoseLine> Lines;
};

// Appends to the line's poses, so the caller must pass a fresh PoseLine.
bool ReadLine(const std::string& text, PoseLine& line)
{
    std::istringstream in(text);
    // Keeps the decimal point a dot whatever the global locale is.
    in.imbue(std::locale::classic());
    std::vector<double> numbers;
    double number = 0.0;
    while (in >> number)
        numbers.push_back(number);
    // One tracker makes 8 numbers and two make 15; 9 leaves a remainder of 1 and is refused. A
    // word such as "x" stops the reading before the end, so eof is not set.
    if (!in.eof() || numbers.size() < 8 || (numbers.size() - 1) % 7 != 0)
        return false;
    line.Seconds = numbers[0];
    for (size_t at = 1; at < numbers.size(); at += 7)
        line.Poses.push_back({{numbers[at], numbers[at + 1], numbers[at + 2]},
                              {numbers[at + 3], numbers[at + 4], numbers[at + 5], numbers[at + 6]}});
    return true;
}

}

std::unique_ptr<PoseSource> MakeScriptedPath(size_t trackerCount)
{
    return std::make_unique<ScriptedPath>(trackerCount);
}

std::unique_ptr<PoseSource> LoadPoseFile(const std::string& path, std::string& error)
{
    std::ifstream file(path);
    if (!file)
    {
        error = "cannot read " + path;
        return nullptr;
    }
    std::vector<PoseLine> lines;
    std::string text;
    // Skipped lines are counted too, so the number in the error matches the file.
    for (int number = 1; std::getline(file, text); ++number)
    {
        if (const size_t comment = text.find('#'); comment != std::string::npos)
            text.erase(comment);
        if (text.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        PoseLine line;
        // The first line has nothing to be compared with and sets the tracker count for the rest;
        // equal times pass.
        if (!ReadLine(text, line) || (!lines.empty() && (line.Poses.size() != lines.front().Poses.size() ||
                                                         line.Seconds < lines.back().Seconds)))
        {
            error = path + ":" + std::to_string(number) +
                    ": expected seconds then seven numbers per tracker, as many trackers as the first line and "
                    "times that do not go back";
            return nullptr;
        }
        lines.push_back(std::move(line));
    }
    if (lines.empty())
    {
        error = path + " holds no poses";
        return nullptr;
    }
    return std::make_unique<PoseFile>(std::move(lines));
}

}
