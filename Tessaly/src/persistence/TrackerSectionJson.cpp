/*
 * Converts the tracker settings between the store and one section of a JSON document. One member
 * table per tracking system pairs each JSON key with a struct member, and the same table serves
 * writing and reading, so the two directions stay in step. Writing builds the section whole before
 * putting it into the document; reading fills a fresh TrackerSettings and hands it to the store in
 * one call.
 */
#include "persistence/TrackerSectionJson.h"

#include <utility>

#include "Tessaly/TrackerSettings.h"
#include "core/settings/GlobalSettings.h"
#include "persistence/RecordMembersJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

constexpr char TrackingModeKey[] = "TrackingMode";
constexpr char ViveKey[] = "Vive";
constexpr char OptitrackKey[] = "Optitrack";
constexpr char LiveLinkKey[] = "LiveLink";
constexpr char ViconKey[] = "Vicon";

using Vive = ViveTrackingSettings;
// A new member has to be entered in its system's table to be written and read by the two functions
// below.
constexpr RecordMember<Vive> ViveMembers[] = {
    {"ActiveViveTrackerID", &Vive::ActiveViveTrackerID},
    {"ActiveViveTrackerIndex", &Vive::ActiveViveTrackerIndex},
    {"ActiveViveTrackerCount", &Vive::ActiveViveTrackerCount},
};

using Optitrack = OptitrackTrackingSettings;
constexpr RecordMember<Optitrack> OptitrackMembers[] = {
    {"ConnectionType", &Optitrack::ConnectionType},
    {"CoordinateSystem", &Optitrack::CoordinateSystem},
    {"RigidBodyId", &Optitrack::RigidBodyId},
    {"ClientIP", &Optitrack::ClientIP},
    {"ServerIP", &Optitrack::ServerIP},
    {"MulticastIP", &Optitrack::MulticastIP},
    {"ServerCommandPort", &Optitrack::ServerCommandPort},
    {"ServerDataPort", &Optitrack::ServerDataPort},
};

using LiveLink = LiveLinkTrackingSettings;
constexpr RecordMember<LiveLink> LiveLinkMembers[] = {
    {"TrackingSourceName", &LiveLink::TrackingSourceName},
    {"TrackingSourceGUID", &LiveLink::TrackingSourceGUID},
    {"SubjectName", &LiveLink::SubjectName},
    {"IsCameraRole", BinaryFlag<LiveLink>{&LiveLink::IsCameraRole}},
    {"OverrideLensInformation", BinaryFlag<LiveLink>{&LiveLink::OverrideLensInformation}},
};

using Vicon = ViconTrackingSettings;
constexpr RecordMember<Vicon> ViconMembers[] = {
    {"MulticastAddress", &Vicon::MulticastAddress},
    {"LocalIP", &Vicon::LocalIP},
    {"SubjectName", &Vicon::SubjectName},
    {"CoordinateSystem", &Vicon::CoordinateSystem},
    {"SegmentSpace", &Vicon::SegmentSpace},
};

}

void WriteTrackerSection(Json& document, const char* key, const GlobalSettings& store)
{
    const TrackerSettings& tracker = store.GetTrackerSettings();
    // A list holding one pair that starts with a string becomes a JSON object, so mode 2 gives
    // {"TrackingMode": 2}, to which the system objects are then added.
    Json section = {{TrackingModeKey, static_cast<uint8_t>(tracker.TrackingMode)}};
    WriteMemberObject(section, ViveKey, tracker.Vive, ViveMembers);
    WriteMemberObject(section, OptitrackKey, tracker.Optitrack, OptitrackMembers);
    WriteMemberObject(section, LiveLinkKey, tracker.LiveLink, LiveLinkMembers);
    WriteMemberObject(section, ViconKey, tracker.Vicon, ViconMembers);
    SetMember(document, key, std::move(section));
}

void ReadTrackerSection(const Json& document, const char* key, GlobalSettings& store, const ReadSite& site)
{
    const Json* section = FindMember(document, key);
    // Without the section the store keeps the settings it has.
    if (section == nullptr)
        return;
    // Starts from defaults, not from the store's current settings: what the section lacks goes
    // back to its default instead of keeping the old value.
    TrackerSettings tracker;
    // Read through a plain byte, the form it is written in; the enum is set only when the read
    // reports success.
    uint8_t mode = static_cast<uint8_t>(tracker.TrackingMode);
    if (GuardedRead(*section, TrackingModeKey, mode, site))
        tracker.TrackingMode = static_cast<TrackerType>(mode);
    ReadMemberObject(*section, ViveKey, tracker.Vive, ViveMembers, site);
    ReadMemberObject(*section, OptitrackKey, tracker.Optitrack, OptitrackMembers, site);
    ReadMemberObject(*section, LiveLinkKey, tracker.LiveLink, LiveLinkMembers, site);
    ReadMemberObject(*section, ViconKey, tracker.Vicon, ViconMembers, site);
    store.SetTrackerSettings(tracker);
}

}
