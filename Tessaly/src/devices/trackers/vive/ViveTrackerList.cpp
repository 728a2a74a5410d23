/*
 * Turns the JSON text of the service's packets into the tracker list, the link state and pose
 * samples. ProcessFrame parses a frame and passes it on by its function number: an init packet
 * replaces the list, while a tracking packet replaces the poses, settles the active tracker if
 * there is none yet and returns its pose. Packet contents are read into locals first and moved
 * into the members under the lock, so parsing does not hold up the other threads.
 */
#include "devices/trackers/vive/ViveTrackerList.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/VectorMaths.h"

namespace Tessaly::Vive
{

namespace
{

using Json = nlohmann::json;

constexpr int InitFunction = 0;
constexpr int TrackingFunction = 1;

// Samples at or before the service's time origin carry no usable time.
constexpr double EarliestSampleTime = std::numeric_limits<double>::epsilon();

// A number too large for a float reads as not finite, like a NaN the service sent.
float ReadFloat(const Json& value)
{
    // The range is checked before the cast, because converting a double beyond float's range is
    // undefined. 1e39 therefore becomes NaN, which the tracking code replaces with a default
    // value.
    const double number = value.get<double>();
    return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()
               ? static_cast<float>(number)
               : std::numeric_limits<float>::quiet_NaN();
}

// A count is a whole number; one that is none, or negative, is refused.
int64_t ReadCount(const Json& value)
{
    if (value.is_number_float())
    {
        const double number = value.get<double>();
        // Written as a negated range so that NaN is refused too. The upper bound keeps the cast
        // well inside int64_t.
        if (!(number >= 0.0 && number < 9.0e15))
            throw std::out_of_range("trackerCount is not a count");
        return static_cast<int64_t>(number);
    }
    // A string or null makes get throw. An unsigned number past the int64_t range turns negative
    // in the conversion, so the test below refuses it as well.
    const auto count = value.get<int64_t>();
    if (count < 0)
        throw std::out_of_range("trackerCount is not a count");
    return count;
}

std::optional<Json> ParseFrame(const std::string& text)
{
    try
    {
        return Json::parse(text);
    }
    // Also a number too large for a double, which the parser reports as out of range.
    catch (const Json::exception& error)
    {
        TESSALY_LOG_AS("GetViveLatestPacket", Level::Error,
                       std::string(error.what()) + ". Failed to parse Json: " + text);
        return std::nullopt;
    }
}

}

std::optional<TrackerPose> ViveTrackerList::ProcessFrame(const std::string& text,
                                                         std::chrono::steady_clock::time_point now)
{
    const std::optional<Json> packet = ParseFrame(text);
    if (!packet || !packet->is_object() || !packet->contains("function"))
        return std::nullopt;
    // The packet is const, so operator[] must not be used with an absent key; the contains test
    // above guarantees it is there. A value of another type, such as the string "0", equals
    // neither number and ends in the log line.
    const Json& function = (*packet)["function"];
    if (function == InitFunction)
        ProcessInitPacket(*packet);
    else if (function == TrackingFunction)
        return ProcessTrackingPacket(*packet, now);
    else
        TESSALY_LOG_AS("AsyncUpdateTrackerData", Level::Info, "Unexpected packet function type.");
    return std::nullopt;
}

void ViveTrackerList::ProcessInitPacket(const Json& packet)
{
    // Comes before any reading, so an init packet with an unreadable count still discards the old
    // list, and the choice of the active tracker starts over.
    Reset();
    int64_t count = 0;
    std::vector<std::string> ids;
    try
    {
        count = ReadCount(packet.at("trackerCount"));
    }
    catch (const std::exception& error)
    {
        TESSALY_LOG(Level::Info, std::string("Vive init data error: ") + error.what() + " " + packet.dump());
        return;
    }
    if (count > MaxTrackers)
    {
        TESSALY_LOG(Level::Warning, "Vive init data lists " + std::to_string(count) + " trackers; taking the first " +
                                        std::to_string(MaxTrackers) + ".");
        count = MaxTrackers;
    }
    // A bad entry ends only the reading of ids; the count and the ids before it are kept. With
    // three trackers and a broken second entry, Count is 3 but Ids holds one, so TrackerID(1)
    // gives nothing.
    try
    {
        if (packet.contains("trackerID"))
            for (const Json& tracker : packet.at("trackerID"))
                if (ids.size() < static_cast<size_t>(count))
                    ids.push_back(tracker.at("id").get<std::string>());
    }
    catch (const std::exception& error)
    {
        TESSALY_LOG(Level::Info, std::string("Vive init data error: ") + error.what() + " " + packet.dump());
    }
    {
        std::lock_guard lock(Lock);
        Count = static_cast<uint32_t>(count);
        Ids = std::move(ids);
        // The trackers are listed but none streams yet; the first tracking packet with a pose for
        // the active one raises this to Connected.
        LinkState = ConnectionState::NotConnected;
    }
    TESSALY_LOG(Level::Info, "Received Vive Tracker Init data. Tracker Count: " + std::to_string(count));
}

std::optional<TrackerPose> ViveTrackerList::ProcessTrackingPacket(const Json& packet,
                                                                  std::chrono::steady_clock::time_point now)
{
    // Filled completely before the lock is taken, so a packet that throws halfway leaves the
    // previous poses as they were.
    double time = 0.0;
    std::vector<Vector> positions;
    std::vector<Quaternion> rotations;
    try
    {
        packet.at("timing").at("ts").get_to(time);
        if (packet.contains("trackers"))
            for (const Json& tracker : packet.at("trackers"))
            {
                const Json& transform = tracker.at("transform");
                const auto read = [&](const char* key) { return ReadFloat(transform.at(key)); };
                Vector position{read("Tx"), read("Ty"), read("Tz")};
                Quaternion rotation(read("Rw"), read("Rx"), read("Ry"), read("Rz"));
                // A pose that is not finite still takes its place in the vector, since the index
                // is what ties a pose to its tracker.
                positions.push_back(IsFinite(position) ? position : Vector());
                rotations.push_back(IsFinite(rotation) ? rotation : Quaternion());
            }
    }
    catch (const std::exception& error)
    {
        TESSALY_LOG(Level::Info, std::string("Vive Tracking data error: ") + error.what() + " " + packet.dump());
        return std::nullopt;
    }

    std::lock_guard lock(Lock);
    Positions = std::move(positions);
    Rotations = std::move(rotations);
    // Asked again on each packet while the index is -1. Once set, it stays until Reset or
    // SetActiveTrackerIndex.
    if (ActiveIndex == -1)
        ActiveIndex = Selection.Choose(Positions, Count, now);
    // The active tracker may be absent from this packet: index 2 with two poses gives no sample
    // and leaves the link state alone.
    if (ActiveIndex < 0 || static_cast<size_t>(ActiveIndex) >= Positions.size())
        return std::nullopt;
    LinkState = ConnectionState::Connected;
    // Tested after the state change, so a packet with time 0 marks the link as connected but
    // yields no sample. NaN fails the comparison, infinity the second test.
    if (!(time >= EarliestSampleTime && std::isfinite(time)))
        return std::nullopt;
    const auto active = static_cast<size_t>(ActiveIndex);
    return TrackerPose{Positions[active], QuaternionToRotator(Rotations[active]), time, {}};
}

void ViveTrackerList::Reset()
{
    std::lock_guard lock(Lock);
    // LinkState is left out on purpose of this list: callers that need another state set it
    // themselves.
    Selection.Reset();
    ActiveIndex = -1;
    Count = 0;
    Ids.clear();
    Positions.clear();
    Rotations.clear();
}

ConnectionState ViveTrackerList::GetLinkState() const
{
    std::lock_guard lock(Lock);
    return LinkState;
}

void ViveTrackerList::SetLinkState(ConnectionState state)
{
    std::lock_guard lock(Lock);
    LinkState = state;
}

std::optional<uint16_t> ViveTrackerList::TrackerCount() const
{
    std::lock_guard lock(Lock);
    if (Count == 0)
        return std::nullopt;
    return static_cast<uint16_t>(Count);
}

std::optional<std::string> ViveTrackerList::TrackerID(uint16_t index) const
{
    std::lock_guard lock(Lock);
    if (LinkState == ConnectionState::None || index >= Count || index >= Ids.size())
        return std::nullopt;
    return Ids[index];
}

std::optional<uint16_t> ViveTrackerList::ActiveTrackerIndex() const
{
    std::lock_guard lock(Lock);
    if (LinkState != ConnectionState::Connected || ActiveIndex < 0)
        return std::nullopt;
    return static_cast<uint16_t>(ActiveIndex);
}

bool ViveTrackerList::SetActiveTrackerIndex(uint16_t index)
{
    std::lock_guard lock(Lock);
    if (LinkState == ConnectionState::None || index >= Count)
        return false;
    // An index other than -1 also stops the automatic choice, so a later packet cannot override
    // this one.
    ActiveIndex = index;
    LinkState = ConnectionState::Connected;
    return true;
}

}
