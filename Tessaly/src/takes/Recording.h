#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tessaly/AnimationState.h"
#include "Tessaly/Containers.h"
#include "Tessaly/Equipment.h"
#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/LensProfile.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/TakeRecords.h"
#include "Tessaly/Timecode.h"
#include "core/FileImage.h"
#include "takes/FileByteReader.h"
#include "takes/AnimationCollector.h"
#include "takes/PlatformCorrection.h"

namespace Tessaly
{

class CameraStateTracking;
class GlobalSettings;

// The camera's exposure when the take was shot: the take's own data, handed out by evaluation
// and written with every save of the take.
struct TakeExposure
{
    float ShutterSpeed = 0.0f;
    int32_t ISO = 0;
    float NDFilterStrength = 0.0f;
};

// Copies of what a new take is shot with.
struct TakeStart
{
    Quaternion PlatformInverseRotation;
    PlatformSettings Platform;
    RecordingSettings Settings;
    MasterSequenceSettings MasterSequence;
    LensProfile Lens;
    CameraProfile Camera;
    Tessaly::OutputFormat OutputFormat;
    FrameRatePreset FrameRate;
    uint8_t FocusMethod = 0;
    ShotTrackingData ShotTracking;
    Timecode InitialTimecode;
    TakeExposure Exposure;
};

// The camera values of one engine frame.
struct CameraFrameValues
{
    double MasterSequenceTime = 0.0;
    Vector ZeroPosition;
    Quaternion ZeroRotation;
    Vector AxisOffset;
    Rotator GlobalRotationOffset; // yaw and pitch exchanged, as the keyframe keeps them
    Rotator LocalRotationOffset;
    float FocalLength = 0.0f;
    float FStop = 0.0f;
    float FocusDistance = 0.0f;
    float UpOrientation = 0.0f;
    float ComfortTilt = 0.0f;
};

// A zero denominator counts as 1.
double FramesPerSecond(const FrameRatePreset& rate);
// The one frame rule of every take and export: a take of this many seconds has the frames whose
// times lie within them, frame k at k × Denominator / Numerator seconds (0 without a numerator).
uint32_t FramesWithin(const FrameRatePreset& rate, double seconds);
double FrameTime(const FrameRatePreset& rate, int64_t frame);
// A speed of 0, below 0 or not a number plays no take: such a take plays at speed 1.
float PlayableSpeed(float speed);

// One camera take: the raw keyframes recording appends to, the smoothed ones every evaluation
// reads, and copies of everything it was shot with. Once stopped it never records again.
class Recording
{
public:
    // The first bytes of every take file image.
    static constexpr std::string_view FileMagic = "REC_";

    explicit Recording(const TakeStart& start);
    // Reads a take file image. ID stays 0 when the image is refused; the per-user output formats
    // are only consulted to find a missing output-format id by name.
    Recording(std::string_view image, const GlobalSettings& global);
    // The same, read from a take file as it is built.
    Recording(FileByteReader& file, const GlobalSettings& global);
    virtual ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    void AddMainUpdateKeyFrame(const CameraFrameValues& values);
    void AddTrackingKeyFrame(const Vector& position, const Quaternion& rotation, double trackerTime,
                             const Timecode& timecode);
    // The next tracking keyframe lies where the take's clock stands, not a step of the tracker's
    // clock on from the last one.
    void RestartTrackingClock() { HasTrackingSample = false; }
    // Builds the smoothed store and adds "Date" and "Rating". Nothing the second time.
    void Stop(uint8_t exposureMode);
    // Until stopped; the per-frame update advances the take's clock only then.
    bool IsActive() const { return Active; }

    // Read at time × RecordingSpeed from the smoothed store.
    AnimationState GetAnimationStateAtTime(double time, const CameraStateTracking& tracking, AnimationState& state,
                                           double& masterSequenceTime) const;
    // The raw store at t, no speed and no smoothing.
    // Re-targets a state evaluated at time to the platform target now at the position and
    // rotation (a unit quaternion); start is the reader's own platform start, which a correction
    // at the start (or the reader's first) sets. overAdditive: an additive take is armed or
    // previewed over this take, so the state is the review's composed camera, which is only
    // moved from the recorded platform transform to the one given.
    void CorrectAnimationState(double time, AnimationState& state, const Vector& platformPosition,
                               const Quaternion& platformRotation, const CameraStateTracking& tracking,
                               PlatformStart& start, bool overAdditive = false) const;
    CameraKeyFrameV2 GetTickKeyFrameAtTime(double time) const;
    TrackingKeyFrame GetTrackingKeyFrameAtTime(double time) const;
    void SetSmoothingSettings(const SmoothingSettings& settings);
    // Every evaluated keyframe reports the focal length until the take is read again. Only the
    // evaluated keyframes change: the take file keeps the recorded values, whatever saves it.
    void ForceFocalLength(float focalLength);
    const SmoothingSettings& GetSmoothingSettings() const { return Smoothing; }
    const MasterSequenceSettings& GetMasterSequence() const { return MasterSequence; }
    // Counted as a change of master-sequence settings (MasterSequenceChanges.h).
    void SetMasterSequence(const MasterSequenceSettings& settings);
    double GetMasterSequenceStartTime() const;
    // Recorded time over the playable recording speed.
    double GetDuration() const;

    // The take's frames at its frame-rate preset (FramesWithin its duration), the time of frame k
    // in take seconds, and the master-sequence frames of its start and end (rounded half up).
    uint32_t GetNumFrames() const;
    double GetFrameTime(uint32_t frame) const;
    int32_t GetStartFrame() const;
    int32_t GetEndFrame() const;

    // Completing an additive take from its base take, whose stores must be of this take's version.
    // The base take's tracking keyframes and times, for a take that received no tracker pose.
    void CopyTrackingFrom(const Recording& base);
    // The base take's keyframes after this take's end, so the take keeps the base take's length;
    // the channels the settings do not keep hold this take's last values.
    void AppendFramesAfter(const Recording& base, const AdditiveRecordingSettings& settings);

    // The take file image: header, raw keyframe block, platform rotation, then the document.
    std::string Save() const;
    // The same image as runs that point at the keyframe lists, valid while the take is unchanged.
    FileImage SaveImage() const;

    PlatformSettings GetPlatformSettings() const { return Platform; }
    RecordingSettings GetRecordingSettings() const { return Settings; }
    ShotTrackingData GetShotTrackingData() const { return ShotTracking; }

    bool GetCustomPropertyFromIndex(uint32_t index, CustomFbxProperty& property) const;
    int32_t AddCustomProperty();
    bool DeleteCustomProperty(const CustomFbxProperty& property);
    bool RenameCustomProperty(const CustomFbxProperty& property, const String& name);
    bool UpdateCustomPropertyValue(const CustomFbxProperty& property, bool& changed);
    uint32_t GetCustomPropertyCount() const { return static_cast<uint32_t>(CustomProperties.size()); }

    void AddCustomMetadata(const CustomMetadata& metadata) { Metadata.Add(metadata); }
    void AddVectorCustomMetadata(const VectorCustomMetadata& metadata) { VectorMetadata.Add(metadata); }

    const AnimationCollector* Raw() const { return RawKeyframes.get(); }
    // Built on its first read: a project loads many takes and reviews few.
    const AnimationCollector* SmoothedStore() const;
    // Whether the smoothed store is built, without building it.
    bool HoldsSmoothedStore() const;
    // A stopped take gives its smoothed store up once no review or export reads it; the next read
    // builds the same store again.
    void DropSmoothedStore();

    // The review's platform start; not stored in the take file.
    PlatformStart ReviewPlatformStart;
    DynamicArray<CustomMetadata> Metadata;
    DynamicArray<VectorCustomMetadata> VectorMetadata;
    // Entries of an earlier metadata file that neither list can hold (numbers, objects...), as a
    // JSON object: written back as they were.
    std::string KeptMetadata;
    uint32_t ID = 0;
    uint32_t CollectorVersion = 2;
    double LastTime = 0.0;
    double LastTimeTracking = 0.0;
    double LastTrackingTimeStamp = 0.0;
    Tessaly::OutputFormat OutputFormat;
    LensProfile Lens;
    CameraProfile Camera;
    FrameRatePreset FrameRate;
    TakeExposure Exposure;
    uint8_t ExposureMode = 0;
    Quaternion PlatformInverseRotation;
    PlatformSettings Platform;
    SmoothingSettings Smoothing;
    RecordingSettings Settings;
    uint8_t FocusMethod = 0;
    Timecode InitialTimecode;
    Timecode InitialTrackingTimecode;
    ShotTrackingData ShotTracking;
    RecordingLevels Levels;
    bool KeptPlatformLocation = true;
    bool KeptPlatformRotation = true;
    bool AddedPlatformLocation = false;
    bool AddedPlatformRotation = false;
    int64_t Timestamp = 0;
    std::vector<CustomFbxProperty> CustomProperties;

private:
    template <typename Reader>
    bool Load(Reader& in, const GlobalSettings& global);
    // A take file's rate and speed, settled by the rules every take has; false when its rate
    // cannot be used.
    bool SettleReadRateAndSpeed();
    // Marks the smoothed store for building on its next read.
    void RebuildSmoothed();
    // With SmoothedBuild held.
    void BuildSmoothed() const;
    // The store evaluation reads, and the time it is read at.
    const AnimationCollector* EvaluatedStore() const;
    double EvaluationTime(double time) const;

    MasterSequenceSettings MasterSequence;
    bool Active = false;
    bool HasTrackingSample = false;
    std::optional<float> ForcedFocalLength;
    std::unique_ptr<AnimationCollector> RawKeyframes;
    mutable std::unique_ptr<AnimationCollector> SmoothedKeyframes;
    mutable std::mutex SmoothedBuild;
    mutable std::atomic<bool> SmoothedStale{false};
};

}
