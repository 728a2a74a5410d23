#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/camera/TrackerPose.h"
#include "devices/trackers/Tracker.h"
#include "devices/trackers/vive/ViveTrackerSelection.h"

namespace Tessaly::Vive
{

// What the tracker service said of its trackers and the state of the link to it, shared by the
// receive thread (which processes the service's packets), the game thread and the C API; every
// member is read and written under one lock, never held across a socket call.
class ViveTrackerList
{
public:
    // An init packet listing more trackers than this lists this many.
    static constexpr int64_t MaxTrackers = 64;

    // Receive thread: one frame's text from the service. The active tracker's sample, when the
    // frame is a tracking packet that brings one with a usable time.
    std::optional<TrackerPose> ProcessFrame(const std::string& text, std::chrono::steady_clock::time_point now);
    void ProcessInitPacket(const nlohmann::json& packet);
    std::optional<TrackerPose> ProcessTrackingPacket(const nlohmann::json& packet,
                                                     std::chrono::steady_clock::time_point now);

    // Forgets the trackers and the choice among them.
    void Reset();
    ConnectionState GetLinkState() const;
    void SetLinkState(ConnectionState state);

    // For the C API. The count once an init packet listed trackers.
    std::optional<uint16_t> TrackerCount() const;
    // While the link is up, the id of a listed tracker.
    std::optional<std::string> TrackerID(uint16_t index) const;
    // While a tracker streams, the index of the active one.
    std::optional<uint16_t> ActiveTrackerIndex() const;
    // While the link is up, makes a listed tracker the active one, which then streams.
    bool SetActiveTrackerIndex(uint16_t index);

private:
    mutable std::mutex Lock;
    uint32_t Count = 0;
    std::vector<std::string> Ids;
    std::vector<Vector> Positions;
    std::vector<Quaternion> Rotations;
    ViveTrackerSelection Selection;
    int32_t ActiveIndex = -1;
    ConnectionState LinkState = ConnectionState::None;
};

}
