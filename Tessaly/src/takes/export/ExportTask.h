#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "Tessaly/AnimationState.h"
#include "Tessaly/ExportTaskResult.h"
#include "Tessaly/ImageBuffer.h"
#include "Tessaly/ReviewExportSettings.h"
#include "takes/PlatformCorrection.h"
#include "takes/export/AsyncImageExport.h"

namespace Tessaly
{

class CameraStateTracking;
class Recording;
class RecordingTable;

// The values of ReviewExportSettings::Type.
namespace ExportType
{
inline constexpr uint8_t FBX = 0;
inline constexpr uint8_t PNG = 1;
inline constexpr uint8_t JPG = 2;
inline constexpr uint8_t Native = 3;
}

// A task's progress; it is finished when all five are set.
namespace ExportFlag
{
inline constexpr uint8_t PathsReady = 0x01;
inline constexpr uint8_t CorrectionFinished = 0x02;
inline constexpr uint8_t OutputStarted = 0x04;
inline constexpr uint8_t ImagesComplete = 0x08;
inline constexpr uint8_t NativeDataRead = 0x10;
inline constexpr uint8_t All = 0x1f;
}

// A take's platform correction of one frame state from the task's own platform start; false
// when it was refused.
using TakeCorrection =
    std::function<bool(uint32_t recordingId, double t, AnimationState& state, const Vector& platformPosition,
                       const Quaternion& platformRotation, PlatformStart& start)>;

// What a task reads of the core: the takes, the camera state they are evaluated with, and the
// correction that re-targets a platform take's frames.
struct ExportContext
{
    RecordingTable& Takes;
    const CameraStateTracking& Tracking;
    TakeCorrection CorrectTake;
};

struct ExportTaskProgress
{
    uint32_t RecordingId = 0;
    uint32_t FramesDone = 0;
    uint32_t FramesTotal = 0;
};

// One take's export: its frames evaluated at creation, its output paths, and the stages the
// runtime module drives it through (path choices, platform correction, rendered images,
// Native data). A task that cannot write its output is failed and finished at once.
class ExportTask
{
public:
    // claimed: the files other queued tasks will write, which count as existing.
    ExportTask(const ExportContext& context, uint32_t recordingId, bool exportWholeTake,
               const ReviewExportSettings& settings, const std::set<std::filesystem::path>& claimed = {});
    // The encoder's workers are stopped and joined first.
    ~ExportTask();
    ExportTask(const ExportTask&) = delete;
    ExportTask& operator=(const ExportTask&) = delete;

    // Starts the output stage once its preconditions hold.
    void CheckStartExport();
    void FinishAnimationCorrection();
    // Answers the first pending choice, or all of them: overwrite keeps the path, else it
    // becomes the next free name.
    void MakePathChoice(bool overwrite, bool applyToAll);
    void MarkNativeDataRead() { Flags |= ExportFlag::NativeDataRead; }
    // Nothing more will be done: the task is finished and reports failure.
    void Fail();

    uint32_t GetRecordingId() const { return RecordingId; }
    const ReviewExportSettings& GetSettings() const { return Settings; }
    bool HasFlag(uint8_t flag) const { return (Flags & flag) != 0; }
    bool IsFinished() const { return (Flags & ExportFlag::All) == ExportFlag::All; }
    // Finished, and every image file written or failed.
    bool IsComplete() const;
    bool HasPendingPathChoice() const { return !PendingPathChoices.empty(); }
    std::optional<std::filesystem::path> GetFirstPendingPath() const;
    const std::vector<std::filesystem::path>& GetFilesToBeWritten() const { return FilesToBeWritten; }
    // An encoder that still waits for rendered frames.
    bool NeedsImages() const;

    uint32_t GetNumFrames() const { return static_cast<uint32_t>(FrameTimes.size()); }
    // 0 past the end.
    double GetFrameTime(uint32_t frame) const;
    // The frame's time as handed out and keyed: with master-sequence times, shifted by the
    // take's start in the master sequence, once.
    double GetExportFrameTime(uint32_t frame) const;
    double GetMasterSequenceTime(uint32_t frame) const;
    // The neutral state past the end.
    AnimationState GetFrameState(uint32_t frame) const;
    // Re-targets a frame to the platform's current transform; nothing past the end or when
    // the take is gone. False when the correction refused the transform.
    bool CorrectFrame(uint32_t frame, const Vector& position, const Quaternion& rotation);

    // Hands a rendered frame to the encoder; true when it was taken.
    bool PushRenderedImage(int32_t frame, const ImageBuffer& image);

    ExportTaskProgress GetProgress() const;
    ExportTaskResult GetResult(bool aborted) const;

private:
    // False, with the reason logged and the task failed, when a folder cannot be made.
    bool BuildOutputPaths(const Recording& take, const std::set<std::filesystem::path>& claimed);
    void WriteFbxFile();
    void StartImageEncoder();
    double MasterSequenceOffset() const;

    const ExportContext Context;
    const uint32_t RecordingId;
    // The request's, with the range the task exports.
    ReviewExportSettings Settings;
    const bool bExportWholeTake;
    uint32_t FirstFrame = 0;
    std::vector<double> FrameTimes;
    std::vector<double> MasterSequenceTimes;
    std::vector<AnimationState> FrameStates;
    // The task's own: its corrections leave the review's as it was.
    PlatformStart CorrectionStart;
    std::vector<std::filesystem::path> FilesToBeWritten;
    // Ordered, so the reported choice is the one answered next.
    std::set<size_t> PendingPathChoices;
    uint8_t Flags = 0;
    bool Failed = false;
    bool FbxWritten = false;
    // The image files written before the encoder was stopped by a failure.
    uint32_t ImagesWrittenBeforeFailure = 0;
    std::unique_ptr<AsyncImageExport> ImageEncoder;
};

}
