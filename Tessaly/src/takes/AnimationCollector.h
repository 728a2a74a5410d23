#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Tessaly/AnimationState.h"
#include "Tessaly/TakeRecords.h"
#include "takes/ByteReader.h"
#include "takes/FileByteReader.h"
#include "takes/KeyFrameList.h"
#include "takes/KeyFrames.h"

namespace Tessaly
{

class CameraStateTracking;

// The versioned keyframe store of a take: the tracker's poses on the tracking clock and the
// camera state of every frame on the take clock, each list with its times, same index.
class AnimationCollector
{
public:
    explicit AnimationCollector(uint32_t version) : Version(version) {}
    virtual ~AnimationCollector() = default;

    // The binary block: tracking times, camera times, tracking keyframes, camera keyframes,
    // each list led by its u64 count. The image points at the lists.
    virtual void Serialize(FileImage& out) const = 0;
    // Replaces the lists. False, and every list from the failing one on empty, when the block is
    // cut short or a count is larger than the bytes left.
    virtual bool Deserialize(ByteReader& in) = 0;
    virtual bool Deserialize(FileByteReader& in) = 0;
    // The composed camera at t; returns the keyframe's master-sequence time. Field of view,
    // sensor and exposure are the take's to fill.
    virtual double Evaluate(double t, const CameraStateTracking& tracking, AnimationState& state) const = 0;
    virtual void FinalizeRotations() = 0;
    virtual void OverrideFocalLength(float focalLength) = 0;
    // A store of the same version, smoothed from this one.
    virtual std::unique_ptr<AnimationCollector> Smoothed(const SmoothingSettings& settings) const = 0;
    // The camera keyframe at t in the version-2 layout.
    virtual CameraKeyFrameV2 CameraKeyFrameAt(double t, size_t* index = nullptr) const = 0;
    virtual size_t CameraKeyFrameCount() const = 0;

    TrackingKeyFrame TrackingKeyFrameAt(double t, size_t* index = nullptr) const;
    // Appends, or overwrites the last keyframe when its time is the same.
    void AddTrackingKeyFrame(const TrackingKeyFrame& frame, double time);
    double LastTrackingTime() const { return TrackingTimes.empty() ? 0.0 : TrackingTimes.back(); }

    const uint32_t Version;
    KeyFrameList<TrackingKeyFrame> TrackingKeyFrames;
    KeyFrameList<double> TrackingTimes;
    KeyFrameList<double> CameraTimes;
};

template <typename Frame>
class VersionedCollector final : public AnimationCollector
{
public:
    VersionedCollector();

    void Serialize(FileImage& out) const override;
    bool Deserialize(ByteReader& in) override;
    bool Deserialize(FileByteReader& in) override;
    double Evaluate(double t, const CameraStateTracking& tracking, AnimationState& state) const override;
    void FinalizeRotations() override;
    void OverrideFocalLength(float focalLength) override;
    std::unique_ptr<AnimationCollector> Smoothed(const SmoothingSettings& settings) const override;
    CameraKeyFrameV2 CameraKeyFrameAt(double t, size_t* index = nullptr) const override;
    size_t CameraKeyFrameCount() const override { return CameraKeyFrames.size(); }

    void AddCameraKeyFrame(const Frame& frame, double time);

    KeyFrameList<Frame> CameraKeyFrames;

private:
    template <typename Reader>
    bool ReadLists(Reader& in);
};

// The older store, met only in takes read from old files.
using AnimationCollectorV1 = VersionedCollector<CameraKeyFrameV1>;
// The store of every new take.
using AnimationCollectorV2 = VersionedCollector<CameraKeyFrameV2>;

// An empty store of the version; null for a version that does not exist.
std::unique_ptr<AnimationCollector> MakeAnimationCollector(uint32_t version);

}
