/*
 * Describes the tracker settings as constant tables that pair a JSON key with the struct member it
 * stands for. The four system tables are plugged into TrackerMembers through NestedRecord, so that
 * one table describes the whole tree. Being inline constexpr, the tables have one definition
 * shared by the source files that include them.
 */
#pragma once

#include "Tessaly/TrackerSettings.h"
#include "persistence/CustomMembersJson.h"
#include "persistence/RecordMembersJson.h"

// The "Tracker" section of the per-user settings document: the tracking mode and one object
// per tracking system. An absent system object keeps its defaults.
namespace Tessaly
{

inline constexpr RecordMember<ViveTrackingSettings> ViveTrackingMembers[] = {
    {"ActiveViveTrackerID", &ViveTrackingSettings::ActiveViveTrackerID},
    {"ActiveViveTrackerIndex", &ViveTrackingSettings::ActiveViveTrackerIndex},
    {"ActiveViveTrackerCount", &ViveTrackingSettings::ActiveViveTrackerCount},
};

inline constexpr RecordMember<OptitrackTrackingSettings> OptitrackTrackingMembers[] = {
    {"ConnectionType", &OptitrackTrackingSettings::ConnectionType},
    {"CoordinateSystem", &OptitrackTrackingSettings::CoordinateSystem},
    {"RigidBodyId", &OptitrackTrackingSettings::RigidBodyId},
    {"ClientIP", &OptitrackTrackingSettings::ClientIP},
    {"ServerIP", &OptitrackTrackingSettings::ServerIP},
    {"MulticastIP", &OptitrackTrackingSettings::MulticastIP},
    {"ServerCommandPort", &OptitrackTrackingSettings::ServerCommandPort},
    {"ServerDataPort", &OptitrackTrackingSettings::ServerDataPort},
};

inline constexpr RecordMember<LiveLinkTrackingSettings> LiveLinkTrackingMembers[] = {
    {"TrackingSourceName", &LiveLinkTrackingSettings::TrackingSourceName},
    {"TrackingSourceGUID", &LiveLinkTrackingSettings::TrackingSourceGUID},
    {"SubjectName", &LiveLinkTrackingSettings::SubjectName},
    {"IsCameraRole", BinaryFlag<LiveLinkTrackingSettings>{&LiveLinkTrackingSettings::IsCameraRole}},
    {"OverrideLensInformation",
     BinaryFlag<LiveLinkTrackingSettings>{&LiveLinkTrackingSettings::OverrideLensInformation}},
};

// CoordinateSystem and SubjectName are keys of other tables too; they stay apart because each
// table sits under its own system's key.
inline constexpr RecordMember<ViconTrackingSettings> ViconTrackingMembers[] = {
    {"MulticastAddress", &ViconTrackingSettings::MulticastAddress},
    {"LocalIP", &ViconTrackingSettings::LocalIP},
    {"SubjectName", &ViconTrackingSettings::SubjectName},
    {"CoordinateSystem", &ViconTrackingSettings::CoordinateSystem},
    {"SegmentSpace", &ViconTrackingSettings::SegmentSpace},
};

// Has to follow the four system tables, which it names as template arguments. A new tracking
// system needs its own table above and an entry here; without the entry its settings are not part
// of the description. TrackingMode goes through SignedByte, the systems through NestedRecord.
inline constexpr RecordMember<TrackerSettings> TrackerMembers[] = {
    {"TrackingMode", SignedByte<&TrackerSettings::TrackingMode>()},
    {"Vive", NestedRecord<&TrackerSettings::Vive, ViveTrackingMembers>()},
    {"Optitrack", NestedRecord<&TrackerSettings::Optitrack, OptitrackTrackingMembers>()},
    {"LiveLink", NestedRecord<&TrackerSettings::LiveLink, LiveLinkTrackingMembers>()},
    {"Vicon", NestedRecord<&TrackerSettings::Vicon, ViconTrackingMembers>()},
};

}
