#pragma once

#include <cstddef>
#include <cstdint>

#include "Tessaly/String.h"

// The section records of the per-user settings store, each read and written whole
// through the C API. Field order and widths are part of that API.
namespace Tessaly
{

struct ScalingSettings
{
    uint8_t Space = 1; // camera movement is scaled in: 0 local, 1 local up-aligned, 2 global
    float X = 1.0f;
    float Y = 1.0f;
    float Z = 1.0f;

    bool operator==(const ScalingSettings& other) const = default;
};

struct TrackingSettings
{
    float ComfortTilt = 0.0f;   // degrees
    float UpOrientation = 0.0f; // degrees
    float TrackingToWorldUnits = 100.0f;

    bool operator==(const TrackingSettings& other) const = default;
};

// A nonzero flag locks that axis against axis input.
struct AxisLockSettings
{
    int32_t LocationX = 0;
    int32_t LocationY = 0;
    int32_t LocationZ = 0;
    int32_t RotationYaw = 0;
    int32_t RotationPitch = 0;
    int32_t RotationRoll = 0;

    bool operator==(const AxisLockSettings& other) const = default;
};

// Begins with the six lock flags of AxisLockSettings, in the same order.
struct AxisInputSettings
{
    int32_t LocationX = 0;
    int32_t LocationY = 0;
    int32_t LocationZ = 0;
    int32_t RotationYaw = 0;
    int32_t RotationPitch = 0;
    int32_t RotationRoll = 0;
    float JoystickSpeed = 1.0f; // scales joystick input only, never tracking

    bool operator==(const AxisInputSettings& other) const = default;

    AxisLockSettings Locks() const
    {
        return {LocationX, LocationY, LocationZ, RotationYaw, RotationPitch, RotationRoll};
    }

    void SetLocks(const AxisLockSettings& locks)
    {
        LocationX = locks.LocationX;
        LocationY = locks.LocationY;
        LocationZ = locks.LocationZ;
        RotationYaw = locks.RotationYaw;
        RotationPitch = locks.RotationPitch;
        RotationRoll = locks.RotationRoll;
    }
};

struct VideoRecordingSettings
{
    uint8_t Type = 0; // 0 animation only, 1 also the viewport as video
    int32_t FrameRate = 60;
    uint8_t Format = 0;          // 0 MP4, 1 AVI, 2 MOV
    uint8_t VideoResolution = 4; // 0 426x240 ... 4 1920x1080 ... 6 3840x2160

    bool operator==(const VideoRecordingSettings& other) const = default;
};

struct MiscellaneousSettings
{
    float NearClipPlane = 0.1f;
    float FarClipPlane = 1000000.0f;
    float CameraShapeScale = 1.0f;

    bool operator==(const MiscellaneousSettings& other) const = default;
};

struct CompanionAppSettings
{
    uint16_t Port = 8888;
    String ServerName = "Vantor Server";
    uint8_t Mode = 0;       // 0 viewport and control, 1 control only; kept for the host
    int32_t StreamMode = 0; // 0 NDI, 1 WebRTC, 2 legacy

    bool operator==(const CompanionAppSettings& other) const = default;
};

struct HUDSettings
{
    int32_t UseTimecode = 0;
    int32_t OverrideVantorViewport = 0;
    int32_t SyncWithTakeRecorder = 0;

    bool operator==(const HUDSettings& other) const = default;
};

// Channel modes as the engine offers them: 0 none, 1 keep, 2 add.
struct AdditiveRecordingSettings
{
    uint8_t Location = 1;
    uint8_t Rotation = 1;
    uint8_t FocusDistance = 1;
    uint8_t FocalLength = 1;
    uint8_t FStop = 1;
    float PreRollSeconds = 0.0f;

    bool operator==(const AdditiveRecordingSettings& other) const = default;
};

static_assert(sizeof(ScalingSettings) == 16);
static_assert(offsetof(ScalingSettings, Space) == 0 && offsetof(ScalingSettings, X) == 4 &&
              offsetof(ScalingSettings, Y) == 8 && offsetof(ScalingSettings, Z) == 12);
static_assert(sizeof(TrackingSettings) == 12);
static_assert(offsetof(TrackingSettings, ComfortTilt) == 0 && offsetof(TrackingSettings, UpOrientation) == 4 &&
              offsetof(TrackingSettings, TrackingToWorldUnits) == 8);
static_assert(sizeof(AxisLockSettings) == 24);
static_assert(offsetof(AxisLockSettings, LocationX) == 0 && offsetof(AxisLockSettings, RotationYaw) == 12 &&
              offsetof(AxisLockSettings, RotationRoll) == 20);
static_assert(sizeof(AxisInputSettings) == 28);
static_assert(offsetof(AxisInputSettings, LocationX) == offsetof(AxisLockSettings, LocationX) &&
              offsetof(AxisInputSettings, LocationY) == offsetof(AxisLockSettings, LocationY) &&
              offsetof(AxisInputSettings, LocationZ) == offsetof(AxisLockSettings, LocationZ) &&
              offsetof(AxisInputSettings, RotationYaw) == offsetof(AxisLockSettings, RotationYaw) &&
              offsetof(AxisInputSettings, RotationPitch) == offsetof(AxisLockSettings, RotationPitch) &&
              offsetof(AxisInputSettings, RotationRoll) == offsetof(AxisLockSettings, RotationRoll) &&
              offsetof(AxisInputSettings, JoystickSpeed) == 24);
static_assert(sizeof(VideoRecordingSettings) == 12);
static_assert(offsetof(VideoRecordingSettings, Type) == 0 && offsetof(VideoRecordingSettings, FrameRate) == 4 &&
              offsetof(VideoRecordingSettings, Format) == 8 && offsetof(VideoRecordingSettings, VideoResolution) == 9);
static_assert(sizeof(MiscellaneousSettings) == 12);
static_assert(offsetof(MiscellaneousSettings, NearClipPlane) == 0 &&
              offsetof(MiscellaneousSettings, FarClipPlane) == 4 &&
              offsetof(MiscellaneousSettings, CameraShapeScale) == 8);
static_assert(sizeof(CompanionAppSettings) == 32);
static_assert(offsetof(CompanionAppSettings, Port) == 0 && offsetof(CompanionAppSettings, ServerName) == 8 &&
              offsetof(CompanionAppSettings, Mode) == 24 && offsetof(CompanionAppSettings, StreamMode) == 28);
static_assert(sizeof(HUDSettings) == 12);
static_assert(offsetof(HUDSettings, UseTimecode) == 0 && offsetof(HUDSettings, OverrideVantorViewport) == 4 &&
              offsetof(HUDSettings, SyncWithTakeRecorder) == 8);
static_assert(sizeof(AdditiveRecordingSettings) == 12);
static_assert(offsetof(AdditiveRecordingSettings, Location) == 0 &&
              offsetof(AdditiveRecordingSettings, Rotation) == 1 &&
              offsetof(AdditiveRecordingSettings, FocusDistance) == 2 &&
              offsetof(AdditiveRecordingSettings, FocalLength) == 3 && offsetof(AdditiveRecordingSettings, FStop) == 4 &&
              offsetof(AdditiveRecordingSettings, PreRollSeconds) == 8);

}
