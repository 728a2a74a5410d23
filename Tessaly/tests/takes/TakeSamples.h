#pragma once

#include <cstddef>
#include <memory>

#include "core/camera/CameraStateTracking.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "support/IdleStoreOwner.h"
#include "takes/Recording.h"

namespace TessalyTest
{

// The stores a take is loaded and evaluated with.
struct TakeStores
{
    IdleStoreOwner Owner;
    Tessaly::GlobalSettings Global{Owner};
    Tessaly::ProjectSettings Project{Global, Owner};
    Tessaly::CameraStateTracking Tracking{Global, Project};
};

// A running take named name, without keyframes.
std::unique_ptr<Tessaly::Recording> NewTake(const char* name = "Take");

// A stopped take with the id, tracking keyframes every 1/120 s and camera keyframes every
// 1/60 s, values that differ from keyframe to keyframe.
std::unique_ptr<Tessaly::Recording> RecordedTake(uint32_t id, size_t trackingFrames, size_t cameraFrames,
                                                 const char* name = "Take");

// A stopped take of keyframes at 0, 0.5 and 1 s recorded on a platform in the mode that stood at
// OffsetTakePlatform, turned by OffsetTakePlatformTurn() (in mode 2), with a platform offset,
// rotation offsets, an up orientation and a comfort tilt, the tracked camera moving and turning.
std::unique_ptr<Tessaly::Recording> OffsetPlatformTake(uint32_t id, uint8_t mode);
inline constexpr Tessaly::Vector OffsetTakePlatform{0.0f, 0.0f, 10.0f};
Tessaly::Quaternion OffsetTakePlatformTurn();

}
