/*
 * Groups the values that describe a project and its takes into records that refer to equipment and
 * scene objects by identifier or name, not by pointer. The camera, focus, platform and recording
 * settings compare member by member and exactly, while MasterSequenceSettings has its own
 * inequality that lets small time differences pass. ShotTrackingData joins an array of scenes to a
 * checkpoint whose texts live in fixed 256-byte buffers. The assertions at the end stop the build
 * when a pinned size or offset changes.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Tessaly/Containers.h"
#include "Tessaly/SceneRecords.h"
#include "Tessaly/String.h"

// The project and take records. Field order and widths are part of the C API.
namespace Tessaly
{

struct CameraSettings
{
    // Holds just the identifier, although LensProfile is also the name of the struct with the full
    // lens data.
    AssetIdentifier LensProfile;
    uint32_t OutputFormat = 0;
    AssetIdentifier CameraProfile;

    bool operator==(const CameraSettings& other) const = default;
};

struct FocusSettings
{
    // The values of FocusMethod.
    static constexpr uint8_t NoFocus = 0;
    static constexpr uint8_t FixedDistance = 1;
    static constexpr uint8_t TrackedTarget = 2;

    uint8_t FocusMethod = NoFocus;
    float FixedFocusDistance = 0.0f;
    float FocusTargetOffset = 0.0f;
    SceneObject FocusTarget;

    // Also covers fields the chosen method has no use for: under NoFocus, two records that differ
    // only in FixedFocusDistance are still unequal.
    bool operator==(const FocusSettings& other) const = default;
};

struct PlatformSettings
{
    // The values of PlatformMode.
    static constexpr uint8_t NoPlatform = 0;
    static constexpr uint8_t FollowLocation = 1;
    static constexpr uint8_t FollowLocationAndRotation = 2;

    uint8_t PlatformMode = NoPlatform;
    SceneObject PlatformTarget;

    bool operator==(const PlatformSettings& other) const = default;
};

struct RecordingSettings
{
    float RecordingSpeed = 1.0f;
    uint32_t FrameRatePreset = 0;
    String RecordingName = "Vantor Shot";
    uint16_t Version = 1;
    float PreRollSeconds = 0.0f;
    uint8_t AppendVersionNumber = 1;

    bool operator==(const RecordingSettings& other) const = default;

    // The name every file, folder and display of the take uses.
    String GetTakeName() const
    {
        if (AppendVersionNumber == 0)
            return RecordingName;
        // Version 1 of the default name gives "Vantor Shot_v1". The number is not zero-padded, so
        // as text _v10 sorts before _v2. The temporary std::string lives until the end of the full
        // expression, which keeps its c_str() valid while the text is appended.
        return RecordingName + "_v" + std::to_string(Version).c_str();
    }
};

struct MasterSequenceSettings
{
    SceneObject MasterSequence;
    String OriginalMasterSequence;
    double MasterSequenceStartTime = 0.0;
    double MasterSequenceEndTime = 0.0;
    // Both flags are compared as numbers, so 1 and 2 count as a change although both are non-zero.
    int32_t bHasMasterSequence = 0;
    int32_t bHasCustomFrameOffset = 0;
    double MasterSequenceStartOffset = 0.0;

    // A time of 10.0 against 10.0005 is unchanged, against 10.002 it is changed. Equality within a
    // tolerance does not carry over from step to step: values that creep by 0.0005 match their
    // neighbours however far they drift in total, so the choice of reference record matters.
    bool operator!=(const MasterSequenceSettings& other) const
    {
        return MasterSequence != other.MasterSequence || OriginalMasterSequence != other.OriginalMasterSequence ||
               TimeDiffers(MasterSequenceStartTime, other.MasterSequenceStartTime) ||
               TimeDiffers(MasterSequenceEndTime, other.MasterSequenceEndTime) ||
               TimeDiffers(MasterSequenceStartOffset, other.MasterSequenceStartOffset) ||
               bHasMasterSequence != other.bHasMasterSequence || bHasCustomFrameOffset != other.bHasCustomFrameOffset;
    }

private:
    // The tolerance is the single-precision 0.001, widened; a NaN difference is a change.
    static constexpr double TimeTolerance = 0.001f;
    // Two infinities of the same sign also count as different, because subtracting them gives NaN.
    static bool TimeDiffers(double a, double b) { return !(std::fabs(a - b) < TimeTolerance); }
};

struct RecordingLevels
{
    // Room for 16 objects is reserved in place whatever the count: 16 * 96 = 1536 bytes, with
    // Count right after them.
    FixedArray<SceneObject, 16> Levels;
};

struct SceneInfo
{
    String SceneName = "UNKNOWN";
    uint64_t SceneID = 0;
};

struct ShotTrackingCheckpoint
{
    char SnapshotName[256];
    char SnapshotLevel[256];
    int32_t NumAssetChanges = 0;
    int32_t CheckpointIdentifier = 0;

    // The two arrays have no initialisers, so this constructor is what gives them defined text.
    ShotTrackingCheckpoint()
    {
        CopyText256(SnapshotName, "NewSnapshot");
        CopyText256(SnapshotLevel, "None");
    }

    // Declared explicitly because the implicit copy constructor is deprecated beside a
    // user-written assignment. With these declared there is no implicit move either, so moving a
    // checkpoint copies it.
    ShotTrackingCheckpoint(const ShotTrackingCheckpoint&) = default;

    // The texts go through CopyText256, so a source without a terminator is cut, not overrun.
    ShotTrackingCheckpoint& operator=(const ShotTrackingCheckpoint& other)
    {
        // Keeps CopyText256 from getting the same buffer as source and destination.
        if (this == &other)
            return *this;
        CopyText256(SnapshotName, other.SnapshotName);
        CopyText256(SnapshotLevel, other.SnapshotLevel);
        NumAssetChanges = other.NumAssetChanges;
        CheckpointIdentifier = other.CheckpointIdentifier;
        return *this;
    }
};

struct ShotTrackingData
{
    DynamicArray<SceneInfo> Scenes;
    ShotTrackingCheckpoint Checkpoint;
};

static_assert(sizeof(CameraSettings) == 56);
static_assert(offsetof(CameraSettings, LensProfile) == 0 && offsetof(CameraSettings, OutputFormat) == 24 &&
              offsetof(CameraSettings, CameraProfile) == 32);
// FocusTarget starts at 16, not 12, because String is 8-byte aligned; the four bytes between are
// padding.
static_assert(sizeof(FocusSettings) == 112);
static_assert(offsetof(FocusSettings, FocusMethod) == 0 && offsetof(FocusSettings, FixedFocusDistance) == 4 &&
              offsetof(FocusSettings, FocusTargetOffset) == 8 && offsetof(FocusSettings, FocusTarget) == 16);
static_assert(sizeof(PlatformSettings) == 104);
static_assert(offsetof(PlatformSettings, PlatformMode) == 0 && offsetof(PlatformSettings, PlatformTarget) == 8);
static_assert(sizeof(RecordingSettings) == 40);
static_assert(offsetof(RecordingSettings, RecordingSpeed) == 0 && offsetof(RecordingSettings, FrameRatePreset) == 4 &&
              offsetof(RecordingSettings, RecordingName) == 8 && offsetof(RecordingSettings, Version) == 24 &&
              offsetof(RecordingSettings, PreRollSeconds) == 28 &&
              offsetof(RecordingSettings, AppendVersionNumber) == 32);
static_assert(sizeof(MasterSequenceSettings) == 144);
static_assert(offsetof(MasterSequenceSettings, MasterSequence) == 0 &&
              offsetof(MasterSequenceSettings, OriginalMasterSequence) == 96 &&
              offsetof(MasterSequenceSettings, MasterSequenceStartTime) == 112 &&
              offsetof(MasterSequenceSettings, MasterSequenceEndTime) == 120 &&
              offsetof(MasterSequenceSettings, bHasMasterSequence) == 128 &&
              offsetof(MasterSequenceSettings, bHasCustomFrameOffset) == 132 &&
              offsetof(MasterSequenceSettings, MasterSequenceStartOffset) == 136);
static_assert(sizeof(RecordingLevels) == 1544);
static_assert(offsetof(RecordingLevels, Levels.Count) == 1536);
static_assert(sizeof(SceneInfo) == 24);
static_assert(offsetof(SceneInfo, SceneName) == 0 && offsetof(SceneInfo, SceneID) == 16);
static_assert(sizeof(ShotTrackingCheckpoint) == 520);
static_assert(offsetof(ShotTrackingCheckpoint, SnapshotName) == 0 &&
              offsetof(ShotTrackingCheckpoint, SnapshotLevel) == 256 &&
              offsetof(ShotTrackingCheckpoint, NumAssetChanges) == 512 &&
              offsetof(ShotTrackingCheckpoint, CheckpointIdentifier) == 516);
static_assert(sizeof(ShotTrackingData) == 544);
static_assert(offsetof(ShotTrackingData, Scenes) == 0 && offsetof(ShotTrackingData, Checkpoint) == 24);

}
