/*
 * Converts frames to one line of JSON ended by a newline, and back. The compact dump escapes
 * newlines inside names, so the only raw one is the terminator, by which a stream's reader can
 * split frames.
 */
#include "ViconWire.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace ViconWire
{

namespace
{

// A number too large for a double reads as infinite: no pose.
bool Finite(const Frame& frame)
{
    for (const Subject& subject : frame)
        for (const Segment& segment : subject.Segments)
            for (const Pose* pose : {&segment.Global, &segment.Local, &segment.Static})
                if (!std::all_of(pose->begin(), pose->end(), [](double part) { return std::isfinite(part); }))
                    return false;
    return true;
}

}

std::string EncodeFrame(const Frame& frame)
{
    nlohmann::json subjects = nlohmann::json::array();
    for (const Subject& subject : frame)
    {
        nlohmann::json segments = nlohmann::json::array();
        for (const Segment& segment : subject.Segments)
            segments.push_back(
                {{"name", segment.Name}, {"global", segment.Global}, {"local", segment.Local}, {"static", segment.Static}});
        subjects.push_back({{"name", subject.Name}, {"segments", segments}});
    }
    // A number that is not finite is written as null, which DecodeFrame refuses. dump throws when
    // a name is not valid UTF-8.
    return nlohmann::json{{"subjects", subjects}}.dump() + "\n";
}

// Writes to frame only when the whole line decodes. An empty subjects array is a valid frame
// without subjects.
bool DecodeFrame(const std::string& line, Frame& frame)
{
    // With exceptions off, malformed text gives a discarded value, which is not an object and
    // fails the next test.
    const nlohmann::json document = nlohmann::json::parse(line, nullptr, false);
    if (!document.is_object() || !document.contains("subjects") || !document["subjects"].is_array())
        return false;
    // A missing key or a value of the wrong type throws here, and one such segment rejects the
    // whole frame.
    try
    {
        Frame decoded;
        for (const nlohmann::json& subject : document["subjects"])
        {
            Subject& added = decoded.emplace_back();
            subject.at("name").get_to(added.Name);
            for (const nlohmann::json& segment : subject.at("segments"))
                added.Segments.push_back({segment.at("name").get<std::string>(), segment.at("global").get<Pose>(),
                                          segment.at("local").get<Pose>(), segment.at("static").get<Pose>()});
        }
        if (!Finite(decoded))
            return false;
        frame = std::move(decoded);
        return true;
    }
    catch (const nlohmann::json::exception&)
    {
        return false;
    }
}

}
