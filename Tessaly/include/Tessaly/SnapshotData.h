#pragma once

#include <cstddef>
#include <cstdint>

#include "Tessaly/Equipment.h"
#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/LensProfile.h"
#include "Tessaly/Maths.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/SceneRecords.h"
#include "Tessaly/String.h"

namespace Tessaly
{

// A saved framing of the live camera. It names its equipment and also embeds copies of it,
// so the snapshot stays usable after the equipment is removed. Crosses the C API by value.
struct SnapshotData
{
    String Name;
    SceneObject SceneLocation;
    MasterSequenceSettings MasterSequence;
    CameraSettings Camera;
    FocusSettings Focus;
    float FocalLength = 0.0f;
    float FStop = 0.0f;
    float ShutterAngle = 0.0f;
    float NDFilter = 0.0f;
    int32_t ISO = 0;
    double MasterSequenceTime = 0.0; // seconds
    PlatformSettings Platforming;
    Vector ZeroPosition;
    Vector CameraPosition;
    Quaternion CameraRotation;
    Quaternion ZeroRotation;
    Tessaly::AxisLockSettings AxisLockSettings;
    Quaternion TrackingRotation;
    // Rotation offsets with their first two components exchanged: pitch, yaw, roll.
    float LocalRotation[3]{};
    float GlobalRotation[3]{};
    float GlobalUpOrientation = 0.0f;
    LensProfile Lens;
    OutputFormat Sensor;
    Tessaly::CameraProfile CameraProfile;
};

static_assert(sizeof(SnapshotData) == 6472);
static_assert(offsetof(SnapshotData, SceneLocation) == 16 && offsetof(SnapshotData, MasterSequence) == 112 &&
              offsetof(SnapshotData, Camera) == 256 && offsetof(SnapshotData, Focus) == 312 &&
              offsetof(SnapshotData, FocalLength) == 424 && offsetof(SnapshotData, NDFilter) == 436 &&
              offsetof(SnapshotData, ISO) == 440 && offsetof(SnapshotData, MasterSequenceTime) == 448 &&
              offsetof(SnapshotData, Platforming) == 456 && offsetof(SnapshotData, ZeroPosition) == 560 &&
              offsetof(SnapshotData, CameraPosition) == 572 && offsetof(SnapshotData, CameraRotation) == 584 &&
              offsetof(SnapshotData, ZeroRotation) == 600 && offsetof(SnapshotData, AxisLockSettings) == 616 &&
              offsetof(SnapshotData, TrackingRotation) == 640 && offsetof(SnapshotData, LocalRotation) == 656 &&
              offsetof(SnapshotData, GlobalRotation) == 668 && offsetof(SnapshotData, GlobalUpOrientation) == 680 &&
              offsetof(SnapshotData, Lens) == 688 && offsetof(SnapshotData, Sensor) == 6272 &&
              offsetof(SnapshotData, CameraProfile) == 6312);

}
