/*
 * Value records, each with defaults, for the tracking systems that need settings, gathered in
 * TrackerSettings beside the byte that selects a system. The four system records lie side by side
 * rather than in a union, so changing TrackingMode leaves the values of all of them in place.
 * Defaulted comparisons nest, so comparing two TrackerSettings walks the whole tree. The
 * static_asserts stop the build if a checked offset or size changes.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "Tessaly/String.h"

// The tracker section of the per-user settings: which system tracks the camera and
// how each system is reached. Field order and widths are part of the C API.
namespace Tessaly
{

// The numbers are written out so that a new entry cannot renumber the old ones. None, ARKit and
// Custom have no record of their own in TrackerSettings.
enum class TrackerType : uint8_t
{
    None = 0,
    ARKit = 1,
    Vive = 2,
    Optitrack = 3,
    LiveLink = 4,
    Vicon = 5,
    Custom = 6,
};

// The field order costs padding: the text starts at 8 and the count at 24, giving 32 bytes. Moving
// the count next to the index would shrink the record to 24 and break the layout.
struct ViveTrackingSettings
{
    uint16_t ActiveViveTrackerIndex = 0;
    String ActiveViveTrackerID;
    uint16_t ActiveViveTrackerCount = 0;

    bool operator==(const ViveTrackingSettings& other) const = default;
};

// The NatNet client settings.
struct OptitrackTrackingSettings
{
    uint8_t ConnectionType = 0;   // 0 multicast, 1 unicast
    uint8_t CoordinateSystem = 1; // 0 Z up, 1 Y up
    int32_t RigidBodyId = 0;
    String ClientIP = "127.0.0.1";
    String ServerIP = "127.0.0.1";
    String MulticastIP = "127.0.0.1";
    uint16_t ServerCommandPort = 1510;
    uint16_t ServerDataPort = 1511;

    bool operator==(const OptitrackTrackingSettings& other) const = default;
};

struct LiveLinkTrackingSettings
{
    String TrackingSourceName;
    String TrackingSourceGUID;
    String SubjectName;
    // A 32-bit number, compared as such: 1 and 2 count as different although both are nonzero.
    int32_t IsCameraRole = 0;
    int32_t OverrideLensInformation = 0;

    bool operator==(const LiveLinkTrackingSettings& other) const = default;
};

// The DataStream client settings.
struct ViconTrackingSettings
{
    // The port is part of the text here, after the colon, whereas the Optitrack record keeps its
    // ports in separate fields.
    String MulticastAddress = "239.0.0.0:44801";
    String LocalIP = "127.0.0.1:801";
    String SubjectName;
    uint8_t CoordinateSystem = 1; // 0 Z up, 1 Y up, 2 X up
    uint8_t SegmentSpace = 0;     // 0 global, 1 local, 2 static

    bool operator==(const ViconTrackingSettings& other) const = default;
};

// Each record starts where the one before it ends: 8 + 32 = 40, 40 + 64 = 104, 104 + 56 = 160, and
// 160 + 56 = 216 in total. Growing one record therefore shifts all that follow it.
struct TrackerSettings
{
    TrackerType TrackingMode = TrackerType::None;
    ViveTrackingSettings Vive;
    OptitrackTrackingSettings Optitrack;
    LiveLinkTrackingSettings LiveLink;
    ViconTrackingSettings Vicon;

    // Every field of every system counts; texts by length and bytes, numbers exactly.
    bool operator==(const TrackerSettings& other) const = default;
    bool operator!=(const TrackerSettings& other) const = default;
};

// Offsets are checked as well as sizes because swapping two fields of equal size, such as ClientIP
// and ServerIP, would leave the size at 64.
static_assert(sizeof(TrackerType) == 1);
static_assert(sizeof(ViveTrackingSettings) == 32);
static_assert(offsetof(ViveTrackingSettings, ActiveViveTrackerIndex) == 0 &&
              offsetof(ViveTrackingSettings, ActiveViveTrackerID) == 8 &&
              offsetof(ViveTrackingSettings, ActiveViveTrackerCount) == 24);
static_assert(sizeof(OptitrackTrackingSettings) == 64);
static_assert(offsetof(OptitrackTrackingSettings, ConnectionType) == 0 &&
              offsetof(OptitrackTrackingSettings, CoordinateSystem) == 1 &&
              offsetof(OptitrackTrackingSettings, RigidBodyId) == 4 && offsetof(OptitrackTrackingSettings, ClientIP) == 8 &&
              offsetof(OptitrackTrackingSettings, ServerIP) == 24 &&
              offsetof(OptitrackTrackingSettings, MulticastIP) == 40 &&
              offsetof(OptitrackTrackingSettings, ServerCommandPort) == 56 &&
              offsetof(OptitrackTrackingSettings, ServerDataPort) == 58);
static_assert(sizeof(LiveLinkTrackingSettings) == 56);
static_assert(offsetof(LiveLinkTrackingSettings, TrackingSourceName) == 0 &&
              offsetof(LiveLinkTrackingSettings, TrackingSourceGUID) == 16 &&
              offsetof(LiveLinkTrackingSettings, SubjectName) == 32 &&
              offsetof(LiveLinkTrackingSettings, IsCameraRole) == 48 &&
              offsetof(LiveLinkTrackingSettings, OverrideLensInformation) == 52);
static_assert(sizeof(ViconTrackingSettings) == 56);
static_assert(offsetof(ViconTrackingSettings, MulticastAddress) == 0 && offsetof(ViconTrackingSettings, LocalIP) == 16 &&
              offsetof(ViconTrackingSettings, SubjectName) == 32 &&
              offsetof(ViconTrackingSettings, CoordinateSystem) == 48 &&
              offsetof(ViconTrackingSettings, SegmentSpace) == 49);
static_assert(sizeof(TrackerSettings) == 216);
static_assert(offsetof(TrackerSettings, TrackingMode) == 0 && offsetof(TrackerSettings, Vive) == 8 &&
              offsetof(TrackerSettings, Optitrack) == 40 && offsetof(TrackerSettings, LiveLink) == 104 &&
              offsetof(TrackerSettings, Vicon) == 160);

}
