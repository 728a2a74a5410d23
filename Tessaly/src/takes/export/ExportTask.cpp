/*
 * Carries one take from its recorded frames to finished output, as a state machine over five flag
 * bits. The constructor evaluates times and states, settles the output paths and may already start
 * the output. Later calls answer path questions, correct frames or deliver images, and
 * CheckStartExport starts the output once its preconditions hold. An FBX file is written there in
 * one blocking call, images go frame by frame to an encoder, and Native data waits for the caller
 * to mark it read. Fail sets all the flags, so a failed task counts as finished.
 */
#include "takes/export/ExportTask.h"

#include <limits>
#include <string>
#include <system_error>

#include "core/Log.h"
#include "core/camera/LensFocalLength.h"
#include "core/settings/RecordingTable.h"
#include "takes/Recording.h"
#include "takes/export/FbxExport.h"
#include "takes/export/ImageSequencePaths.h"

namespace Tessaly
{
namespace
{

constexpr uint8_t PolicyOverwrite = 1;
constexpr uint8_t PolicyAutorename = 2;

// Stages a type does not go through are set from the start, so IsFinished can ask for the same
// five bits whatever the type. FBX starts at 0x18 and still needs paths, correction and output
// start, 0x07.
uint8_t InitialFlags(uint8_t type)
{
    if (type == ExportType::PNG || type == ExportType::JPG)
        return ExportFlag::NativeDataRead;
    if (type == ExportType::Native)
        return ExportFlag::ImagesComplete;
    return ExportFlag::ImagesComplete | ExportFlag::NativeDataRead;
}

bool IsImageType(uint8_t type)
{
    return type == ExportType::PNG || type == ExportType::JPG;
}

// The lens as the take's review frames with it: the squeeze its field of view has, and the
// lens's own film back and focal length where the plug-in's camera takes them.
FbxLensFraming LensFramingOf(const LensProfile& lens)
{
    FbxLensFraming framing;
    framing.SqueezeRatio = LensSqueeze(lens);
    framing.Filmback = LensFilmback(lens);
    const std::optional<Vector2> fxFy = LensFxFy(lens);
    if (fxFy && UsesLensFocalLength(lens, *fxFy))
        framing.FxFy = fxFy;
    else if (!fxFy && AsksForLensFocalLength(lens))
        TESSALY_LOG_AS("Export", Level::Warning,
                       "The lens's FxFy is a curve asset only the engine evaluates: the FBX keeps the recorded focal length");
    return framing;
}

FbxTakeInfo TakeInfoOf(const Recording& take)
{
    FbxTakeInfo info;
    info.RecordingId = take.ID;
    info.TakeName = take.Settings.GetTakeName().c_str();
    info.FramesPerSecond = FramesPerSecond(take.FrameRate);
    if (take.Platform.PlatformMode != PlatformSettings::NoPlatform)
        info.PlatformSubName = take.Platform.PlatformTarget.SubName.c_str();
    for (const CustomFbxProperty& property : take.CustomProperties)
        info.CustomProperties.push_back({property.Name.c_str(), property.Type, property.IntValue, property.FloatValue,
                                         property.StringValue.c_str()});
    info.Lens = LensFramingOf(take.Lens);
    return info;
}

}

ExportTask::ExportTask(const ExportContext& context, uint32_t recordingId, bool exportWholeTake,
                       const ReviewExportSettings& settings, const std::set<std::filesystem::path>& claimed)
    : Context(context), RecordingId(recordingId), Settings(settings), bExportWholeTake(exportWholeTake),
      Flags(InitialFlags(settings.Type))
{
    const Recording* take = Context.Takes.GetRecording(RecordingId);
    if (take == nullptr)
    {
        TESSALY_LOG_AS("Export", Level::Error, "Failed to find recording with ID: " + std::to_string(RecordingId));
        Fail();
        return;
    }
    // The request has checked a single take's range against its frames.
    const uint32_t frames = take->GetNumFrames();
    FirstFrame = bExportWholeTake ? 0 : Settings.FrameStart;
    // Both ends are included: FrameStart 10 and FrameEnd 19 give 10 frames. FrameEnd must not lie
    // below FrameStart, or the unsigned subtraction wraps.
    const uint32_t count = bExportWholeTake ? frames : Settings.FrameEnd - Settings.FrameStart + 1;
    // The task's settings tell the engine the take's frames it exports, a whole take's too.
    Settings.FrameStart = FirstFrame;
    Settings.FrameEnd = FirstFrame + count - 1;
    if (count == 0)
    {
        TESSALY_LOG_AS("CheckStartExport", Level::Error, "Trying to export with no frames!");
        Fail();
        return;
    }
    // The engine counts an export's frames in a signed 32-bit number.
    if (count > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
    {
        TESSALY_LOG_AS("CheckStartExport", Level::Error,
                       "Trying to export " + std::to_string(count) + " frames of recording " +
                           std::to_string(RecordingId) + ", more than an export can hold! Aborting export!");
        Fail();
        return;
    }
    // GetNumFrames is the size of FrameTimes, and BuildOutputPaths needs it for the last frame's
    // number, so the times are filled before the paths are built.
    FrameTimes.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        FrameTimes.push_back(take->GetFrameTime(FirstFrame + i));
    MasterSequenceTimes.resize(count);

    // Paths come before the frame states, so a folder that cannot be made spares the evaluation of
    // the frames.
    if (!BuildOutputPaths(*take, claimed))
    {
        Fail();
        return;
    }
    FrameStates.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        AnimationState state;
        take->GetAnimationStateAtTime(FrameTimes[i], Context.Tracking, state, MasterSequenceTimes[i]);
        FrameStates.push_back(state);
    }
    // Without a platform there is nothing to correct, so the stage is closed here.
    // FinishAnimationCorrection itself calls CheckStartExport, so an FBX file with settled paths
    // is written before the constructor returns, and the call below then finds OutputStarted set
    // and does nothing.
    if (take->Platform.PlatformMode == PlatformSettings::NoPlatform)
        FinishAnimationCorrection();
    CheckStartExport();
}

ExportTask::~ExportTask()
{
    ImageEncoder.reset();
}

bool ExportTask::BuildOutputPaths(const Recording& take, const std::set<std::filesystem::path>& claimed)
{
    FilesToBeWritten.clear();
    PendingPathChoices.clear();
    if (Settings.Type == ExportType::Native)
    {
        Flags |= ExportFlag::PathsReady;
        return true;
    }
    const std::filesystem::path folder(Settings.FilePath.c_str());
    const std::string takeName = take.Settings.GetTakeName().c_str();
    const std::string prefix = Settings.FilePrefix.c_str();
    if (IsImageType(Settings.Type))
    {
        const uint32_t last = FirstFrame + GetNumFrames() - 1;
        FilesToBeWritten = ImageSequencePaths(folder, prefix, takeName, FirstFrame, last,
                                              Settings.Type == ExportType::PNG ? ".png" : ".jpg");
    }
    else
    {
        const std::filesystem::path takeFolder = bExportWholeTake && Settings.bCreateSubFoldersForMultiExport != 0
                                                     ? folder / SanitizeFileName(takeName)
                                                     : folder;
        FilesToBeWritten.push_back(takeFolder / SanitizeFileName(prefix + takeName + ".fbx"));
    }

    // Another queued task's file counts as existing, so two takes of one name never write
    // over each other unasked.
    std::error_code error;
    // The overload with an error code does not throw when the query fails; it returns false, and
    // the path then counts as free unless it is claimed.
    const auto isTaken = [&](const std::filesystem::path& path) {
        return claimed.contains(path) || std::filesystem::exists(path, error);
    };
    for (size_t i = 0; i < FilesToBeWritten.size(); ++i)
    {
        std::filesystem::path& path = FilesToBeWritten[i];
        if (Settings.FilePolicy == PolicyOverwrite || !isTaken(path))
            continue;
        if (Settings.FilePolicy == PolicyAutorename)
            path = MakeUniquePath(path, isTaken);
        else // Prompt, and any policy this version does not know: the user decides.
            PendingPathChoices.insert(i);
    }
    // Every file of a task lies in one folder.
    if (!FilesToBeWritten.empty())
    {
        const std::filesystem::path outputFolder = FilesToBeWritten.front().parent_path();
        std::filesystem::create_directories(outputFolder, error);
        // create_directories also returns false for a folder that already exists, so the error
        // code is what tells a failure.
        if (error)
        {
            TESSALY_LOG_AS("Export", Level::Error,
                           "Could not create the export folder " + outputFolder.string() + ": " + error.message());
            return false;
        }
    }
    // With open questions the flag is held back until MakePathChoice settles the last one. The
    // result is true all the same, since waiting for an answer is no failure.
    if (PendingPathChoices.empty())
        Flags |= ExportFlag::PathsReady;
    return true;
}

// Called whenever a stage that could unblock the output ends, in whatever order they end.
// OutputStarted makes the start a one-time step, so extra calls change nothing.
void ExportTask::CheckStartExport()
{
    if (Failed || HasFlag(ExportFlag::OutputStarted))
        return;
    if (IsImageType(Settings.Type))
    {
        if (!HasFlag(ExportFlag::PathsReady))
            return;
        Flags |= ExportFlag::OutputStarted;
        StartImageEncoder();
    }
    else if (Settings.Type == ExportType::FBX)
    {
        // The file is made from the frame states, which corrections change in place, so it waits
        // for the last of them.
        if (!HasFlag(ExportFlag::PathsReady) || !HasFlag(ExportFlag::CorrectionFinished))
            return;
        Flags |= ExportFlag::OutputStarted;
        WriteFbxFile();
    }
    else
        Flags |= ExportFlag::OutputStarted;
}

void ExportTask::StartImageEncoder()
{
    // The platform correction is not awaited: each image is rendered from its frame as it is then.
    ImageEncoder = std::make_unique<AsyncImageExport>(Settings, GetNumFrames(), FilesToBeWritten);
    // A pool that could not start shows in the encoder's result, so it is asked before the first
    // frame is due. Fail then drops the encoder, and the files that were not written count as
    // failed.
    if (ImageEncoder->GetResult() == ImageExportResult::Failed)
    {
        TESSALY_LOG_AS("CheckStartExport", Level::Error,
                       "The image export of recording " + std::to_string(RecordingId) + " could not start");
        Fail();
    }
}

void ExportTask::WriteFbxFile()
{
    if (MasterSequenceTimes.empty())
    {
        TESSALY_LOG_AS("CheckStartExport", Level::Error, "Trying to export with no frames!");
        Fail();
        return;
    }
    if (FilesToBeWritten.empty())
    {
        TESSALY_LOG_AS("CheckStartExport", Level::Error, "FilesToBeWritten is empty!");
        Fail();
        return;
    }
    const Recording* take = Context.Takes.GetRecording(RecordingId);
    if (take == nullptr)
    {
        TESSALY_LOG_AS("CheckStartExport", Level::Error,
                       "Could not retrieve Recording for ID: " + std::to_string(RecordingId));
        Fail();
        return;
    }
    // The keys keep the exported range's own times, shifted once: by the take's start in the
    // master sequence when times are master-sequence relative, else by the start frame the
    // request found for the take.
    double offset = MasterSequenceOffset();
    // With relative times on, the offset from MasterSequenceOffset stands. With them off that
    // offset is 0.0, and a nonzero start frame replaces it with its own time.
    const int32_t startFrame = Settings.FBXSettings.MasterSequenceStartFrame;
    if (Settings.bUseMasterSequenceRelativeExportFrameTimes == 0 && startFrame != 0)
        offset = FrameTime(take->FrameRate, startFrame);
    FbxExport writer(Settings.FBXSettings.bAscii != 0);
    FbxWritten = writer.ExportRecording(TakeInfoOf(*take), offset, FrameTimes, FrameStates,
                                        FilesToBeWritten.front().c_str(), Settings);
    if (!FbxWritten)
        Fail();
}

void ExportTask::FinishAnimationCorrection()
{
    if (HasFlag(ExportFlag::CorrectionFinished))
    {
        TESSALY_LOG_AS("FinishAnimationCorrection", Level::Error, "Correction can only be finished once.");
        return;
    }
    Flags |= ExportFlag::CorrectionFinished;
    CheckStartExport();
}

void ExportTask::MakePathChoice(bool overwrite, bool applyToAll)
{
    // The lowest index goes first. With 0, 3 and 4 open, a single answer settles 0 and returns
    // with 3 next; applyToAll gives the three the same answer and goes on to PathsReady.
    while (!PendingPathChoices.empty())
    {
        const size_t index = *PendingPathChoices.begin();
        if (!overwrite)
            FilesToBeWritten[index] = MakeUniquePath(FilesToBeWritten[index]);
        PendingPathChoices.erase(PendingPathChoices.begin());
        if (!applyToAll && !PendingPathChoices.empty())
            return;
    }
    Flags |= ExportFlag::PathsReady;
    CheckStartExport();
}

void ExportTask::Fail()
{
    Failed = true;
    // Closes every stage at once, so the task reads as finished and CheckStartExport starts
    // nothing more. After a failure HasFlag therefore no longer proves that a stage was reached.
    Flags = ExportFlag::All;
    PendingPathChoices.clear();
    if (ImageEncoder)
    {
        // Stop joins the workers first, so the counts read next are final: 40 frames done with 2
        // failed gives 38 files written. The number is saved because the encoder is dropped below
        // and GetResult still needs it. A second Fail finds no encoder and leaves the number
        // alone.
        ImageEncoder->Stop();
        const ImageExportProgress progress = ImageEncoder->GetProgress();
        ImagesWrittenBeforeFailure = progress.FramesDone - progress.FramesFailed;
    }
    ImageEncoder.reset();
}

bool ExportTask::IsComplete() const
{
    if (!IsFinished())
        return false;
    // The flags can be complete as soon as the last frame is queued, while workers are still
    // encoding, so the encoder must also report that it is done. Destroying the task earlier would
    // drop the queued frames.
    return !ImageEncoder ||
           (ImageEncoder->GetFramesReceived() >= ImageEncoder->GetFrameCount() && ImageEncoder->IsDone());
}

std::optional<std::filesystem::path> ExportTask::GetFirstPendingPath() const
{
    if (PendingPathChoices.empty())
        return std::nullopt;
    return FilesToBeWritten[*PendingPathChoices.begin()];
}

bool ExportTask::NeedsImages() const
{
    return ImageEncoder && ImageEncoder->GetFramesReceived() < ImageEncoder->GetFrameCount();
}

double ExportTask::GetFrameTime(uint32_t frame) const
{
    return frame < FrameTimes.size() ? FrameTimes[frame] : 0.0;
}

double ExportTask::MasterSequenceOffset() const
{
    // The first frame's master-sequence time already holds the range's start: only the take's
    // own start in the master sequence is added, so a later start frame is not counted twice.
    if (Settings.bUseMasterSequenceRelativeExportFrameTimes == 0 || MasterSequenceTimes.empty())
        return 0.0;
    // Both lists have the same length, so one check for empty covers both. A range starting at 2.0
    // s in the take and 12.0 s in the master sequence gives 10.0, and GetExportFrameTime then puts
    // its first frame at 12.0.
    return MasterSequenceTimes.front() - FrameTimes.front();
}

double ExportTask::GetExportFrameTime(uint32_t frame) const
{
    return GetFrameTime(frame) + MasterSequenceOffset();
}

double ExportTask::GetMasterSequenceTime(uint32_t frame) const
{
    return frame < MasterSequenceTimes.size() ? MasterSequenceTimes[frame] : 0.0;
}

AnimationState ExportTask::GetFrameState(uint32_t frame) const
{
    return frame < FrameStates.size() ? FrameStates[frame] : AnimationState{};
}

bool ExportTask::CorrectFrame(uint32_t frame, const Vector& position, const Quaternion& rotation)
{
    const Recording* take = Context.Takes.GetRecording(RecordingId);
    if (frame >= FrameStates.size() || take == nullptr || take->Platform.PlatformMode == PlatformSettings::NoPlatform)
        return true;
    // The stored state is changed in place, and CorrectionStart is shared by the task's frames.
    // Corrections meant for an FBX file must come before FinishAnimationCorrection, which may
    // write it.
    return Context.CorrectTake(RecordingId, FrameTimes[frame], FrameStates[frame], position, rotation,
                              CorrectionStart);
}

bool ExportTask::PushRenderedImage(int32_t frame, const ImageBuffer& image)
{
    if (!NeedsImages())
        return false;
    // Tested before the cast to unsigned, which would turn -1 into 4294967295.
    if (frame < 0)
    {
        TESSALY_LOG_AS("ProvideExportFrame", Level::Error,
                       "Invalid frame provided: " + std::to_string(frame) +
                           " expected: " + std::to_string(ImageEncoder->GetFramesReceived()));
        return false;
    }
    // A frame the encoder refused is not reported as taken.
    const bool taken = ImageEncoder->ProvideExportFrame(static_cast<uint32_t>(frame), image);
    if (ImageEncoder->GetFramesReceived() >= ImageEncoder->GetFrameCount())
        Flags |= ExportFlag::ImagesComplete;
    return taken;
}

ExportTaskProgress ExportTask::GetProgress() const
{
    ExportTaskProgress progress{RecordingId, 0, GetNumFrames()};
    // The encoder's FramesDone includes failed frames, so progress can reach the total even when
    // some files fail. The other types jump from 0 to the total, as they have no count per frame.
    if (ImageEncoder)
        progress.FramesDone = ImageEncoder->GetProgress().FramesDone;
    else if (Settings.Type == ExportType::Native ? HasFlag(ExportFlag::NativeDataRead)
                                                 : HasFlag(ExportFlag::OutputStarted))
        progress.FramesDone = progress.FramesTotal;
    return progress;
}

ExportTaskResult ExportTask::GetResult(bool aborted) const
{
    ExportTaskResult result;
    result.RecordingId = RecordingId;
    result.Type = Settings.Type;
    bool complete = false;
    uint32_t failedFiles = 0;
    // An image task has an encoder from the start of its output until a failure. The image branch
    // further down therefore covers a task that failed or has not started, and complete stays
    // false there.
    if (ImageEncoder)
    {
        const ImageExportProgress progress = ImageEncoder->GetProgress();
        result.FilesWritten = progress.FramesDone - progress.FramesFailed;
        failedFiles = progress.FramesFailed;
        complete = ImageEncoder->GetResult() == ImageExportResult::Written;
    }
    else if (Settings.Type == ExportType::Native)
        complete = HasFlag(ExportFlag::NativeDataRead);
    else if (IsImageType(Settings.Type))
        result.FilesWritten = ImagesWrittenBeforeFailure;
    else
    {
        result.FilesWritten = FbxWritten ? 1 : 0;
        complete = FbxWritten;
    }
    // A task failed before its output ran counts every file it would have written.
    result.FilesFailed = Failed ? static_cast<uint32_t>(FilesToBeWritten.size()) - result.FilesWritten : failedFiles;
    // The failed count above is whatever was not written: 100 paths with 38 written give 62.
    // Failed is tested beside complete because Fail also sets NativeDataRead, which would make a
    // failed Native task look successful.
    result.bSucceeded = !Failed && complete ? 1 : 0;
    // A task that completed before the queue was aborted keeps its success and is not reported as
    // aborted.
    result.bAborted = aborted && !complete ? 1 : 0;
    if (!FilesToBeWritten.empty())
        result.FirstFile = FilesToBeWritten.front().c_str();
    return result;
}

}
