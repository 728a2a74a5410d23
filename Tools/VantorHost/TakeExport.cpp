/*
 * Exports one take twice, first as FBX and then as a PNG sequence, by answering the core's export
 * tasks from a polling loop. ExportTake resolves the functions once and passes them to RunExport,
 * which stores the settings in the core, queues the take and calls Tick until no work is left or a
 * minute has passed. Tick settles file-name questions first, then feeds the next task its frames
 * and closes each kind of data it asked for. Both runs write the same settings in the core, so
 * they go one after the other.
 */
#include "TakeExport.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "Tessaly/API/ExpApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RevApi.h"
#include "ViewportRender.h"

namespace
{

namespace API = Tessaly::API;

// Function pointers into the loaded core, usable only after Resolve has returned true. A new entry
// needs a field, a lookup and a term in the final check; without that term a missing export would
// surface as a call through null.
struct ExportApi
{
    decltype(&API::REV_GetExportSettings) GetSettings;
    decltype(&API::REV_SetExportSettings) SetSettings;
    decltype(&API::REV_GetRecordingSettings) RecordingSettingsOf;
    // The result is taken as seconds, since FramesOf multiplies it by frames per second.
    decltype(&API::REV_GetDuration) DurationOf;
    decltype(&API::PKG_GetFrameRatePreset) PresetOf;
    decltype(&API::EXP_Export) Export;
    decltype(&API::EXP_AbortAll) AbortAll;
    // Works as a pair with MakePathChoice: this one yields a path that is already taken, the other
    // answers for it.
    decltype(&API::EXP_GetNextPathChoice) NextPathChoice;
    decltype(&API::EXP_MakeNextPathChoice) MakePathChoice;
    decltype(&API::EXP_GetNextTaskRequirements) Requirements;
    decltype(&API::EXP_GetNextTaskSettings) TaskSettings;
    decltype(&API::EXP_GetNextTaskFrameState) FrameState;
    decltype(&API::EXP_SetNextTaskPlatformingTransform) PlatformTransform;
    decltype(&API::EXP_NextTaskPushRenderedImage) PushImage;
    decltype(&API::EXP_NextTaskFinishAnimationCorrection) FinishCorrection;
    decltype(&API::EXP_NextTaskFinishReadingNativeData) FinishNativeData;
    decltype(&API::EXP_GetExportProgress) Progress;
    decltype(&API::EXP_GetNextTaskResult) NextResult;

    bool Resolve(const CoreLibrary& library)
    {
        GetSettings = TESSALY_FIND_EXPORT(library, REV_GetExportSettings);
        SetSettings = TESSALY_FIND_EXPORT(library, REV_SetExportSettings);
        RecordingSettingsOf = TESSALY_FIND_EXPORT(library, REV_GetRecordingSettings);
        DurationOf = TESSALY_FIND_EXPORT(library, REV_GetDuration);
        PresetOf = TESSALY_FIND_EXPORT(library, PKG_GetFrameRatePreset);
        Export = TESSALY_FIND_EXPORT(library, EXP_Export);
        AbortAll = TESSALY_FIND_EXPORT(library, EXP_AbortAll);
        NextPathChoice = TESSALY_FIND_EXPORT(library, EXP_GetNextPathChoice);
        MakePathChoice = TESSALY_FIND_EXPORT(library, EXP_MakeNextPathChoice);
        Requirements = TESSALY_FIND_EXPORT(library, EXP_GetNextTaskRequirements);
        TaskSettings = TESSALY_FIND_EXPORT(library, EXP_GetNextTaskSettings);
        FrameState = TESSALY_FIND_EXPORT(library, EXP_GetNextTaskFrameState);
        PlatformTransform = TESSALY_FIND_EXPORT(library, EXP_SetNextTaskPlatformingTransform);
        PushImage = TESSALY_FIND_EXPORT(library, EXP_NextTaskPushRenderedImage);
        FinishCorrection = TESSALY_FIND_EXPORT(library, EXP_NextTaskFinishAnimationCorrection);
        FinishNativeData = TESSALY_FIND_EXPORT(library, EXP_NextTaskFinishReadingNativeData);
        Progress = TESSALY_FIND_EXPORT(library, EXP_GetExportProgress);
        NextResult = TESSALY_FIND_EXPORT(library, EXP_GetNextTaskResult);
        return GetSettings && SetSettings && RecordingSettingsOf && DurationOf && PresetOf && Export && AbortAll &&
               NextPathChoice && MakePathChoice && Requirements && TaskSettings && FrameState && PlatformTransform &&
               PushImage && FinishCorrection && FinishNativeData && Progress && NextResult;
    }
};

// The take's frame count, as the runtime module finds the range's end.
uint32_t FramesOf(const ExportApi& api, uint32_t takeId)
{
    Tessaly::RecordingSettings recording;
    Tessaly::FrameRatePreset preset;
    if (!api.RecordingSettingsOf(static_cast<int32_t>(takeId), &recording) ||
        !api.PresetOf(recording.FrameRatePreset, &preset) || preset.Denominator == 0)
        return 0;
    // Dividing as doubles keeps fractional rates: 30000/1001 gives about 29.97, where integer
    // division would give 29.
    const double rate = static_cast<double>(preset.Numerator) / static_cast<double>(preset.Denominator);
    // A take of 2 seconds at 60/1 gives 120 + 1 = 121, and RunExport then sets 120 as its last
    // frame.
    return static_cast<uint32_t>(rate * api.DurationOf(static_cast<int32_t>(takeId)) + 0.5 + 0.5);
}

// Progress in quarters, so a long export prints a few lines.
void PrintProgress(const ExportApi& api, int& lastQuarter)
{
    int32_t id = 0;
    uint32_t done = 0, total = 0;
    if (!api.Progress(&id, &done, &total) || total == 0)
        return;
    // With 30 of 120 frames done this is 4 * 30 / 120 = 1, and it reaches 4 only when all are
    // done. The product is 64-bit, so a large frame count can't overflow it.
    const int quarter = static_cast<int>(4 * static_cast<uint64_t>(done) / total);
    if (quarter == lastQuarter)
        return;
    lastQuarter = quarter;
    std::printf("  [host] export progress: take %d, %u of %u frames\n", id, done, total);
}

// One editor tick of the runtime module's export step; false once no task is left.
bool Tick(const ExportApi& api, ViewportRender& viewport)
{
    String path;
    // Several files may be waiting for an answer, so the questions are emptied before a task is
    // looked at.
    while (api.NextPathChoice(&path))
    {
        // Headless: nobody to ask, so the new file gets a name of its own.
        std::printf("  [host] %s exists: the export gets a new name\n", path.c_str());
        api.MakePathChoice(false, true);
    }
    bool correction = false, choice = false, native = false, images = false;
    // No task wants data right now, which doesn't mean the export is over: the progress call tells
    // whether to keep ticking.
    if (!api.Requirements(&correction, &choice, &native, &images))
    {
        int32_t id = 0;
        uint32_t done = 0, total = 0;
        return api.Progress(&id, &done, &total);
    }
    int32_t frameCount = 0, id = 0;
    Tessaly::ReviewExportSettings settings;
    // Without settings there is nothing to feed yet, so the export counts as running and the next
    // tick asks again.
    if (!api.TaskSettings(&frameCount, &settings, &id))
        return true;
    for (int32_t i = 0; i < frameCount; ++i)
    {
        if (correction)
        {
            // The host's platform stays where it was recorded.
            const Tessaly::Vector position;
            const Tessaly::Quaternion rotation;
            api.PlatformTransform(static_cast<uint32_t>(i), &position, &rotation);
        }
        if (images)
        {
            double seconds = 0.0;
            Tessaly::AnimationState state;
            api.FrameState(static_cast<uint32_t>(i), &seconds, &state);
            // Render refills one shared buffer, so the image passed here holds this frame only
            // until the next Render call. A refused image ends the whole tick loop, and the finish
            // calls below are skipped.
            if (!api.PushImage(i, &viewport.Render(state)))
                return false;
        }
    }
    // The finish calls come after the loop because they close the data for all the frames of this
    // batch, not for one frame.
    if (correction)
        api.FinishCorrection();
    if (native)
        api.FinishNativeData();
    return true;
}

bool RunExport(const ExportApi& api, uint32_t takeId, uint8_t type, const std::filesystem::path& folder)
{
    Tessaly::ReviewExportSettings settings;
    // Reading the current settings first keeps the core's values for the fields that aren't set
    // below.
    api.GetSettings(&settings);
    settings.Type = type;
    settings.FilePath = folder.c_str();
    settings.FilePolicy = 2; // a second run keeps the first run's files
    settings.FrameStart = 0;
    settings.FrameEnd = FramesOf(api, takeId) - 1;
    settings.ImageSettings.Width = ViewportRender::Width;
    api.SetSettings(&settings);
    if (!api.Export(&takeId, 1))
        return false;
    ViewportRender viewport;
    // No quarter equals -1, so the first progress report is printed even at 0 frames done.
    int lastQuarter = -1;
    // A steady clock keeps the limit at 60 seconds even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool running = true;
    while (running && std::chrono::steady_clock::now() < deadline)
    {
        PrintProgress(api, lastQuarter);
        running = Tick(api, viewport);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (running)
    {
        std::printf("  [host] export of take %u did not finish in time\n", takeId);
        api.AbortAll();
    }
    bool succeeded = false;
    Tessaly::ExportTaskResult result;
    // Results are read after an abort too, so an aborted task is still reported. If there are
    // several, the last one decides the return value.
    while (api.NextResult(&result))
    {
        std::printf("  [host] export of take %u %s: %u files written, %u failed, first %s\n", result.RecordingId,
                    result.bSucceeded ? "succeeded" : (result.bAborted ? "was aborted" : "failed"), result.FilesWritten,
                    result.FilesFailed, result.FirstFile.c_str());
        succeeded = result.bSucceeded != 0;
    }
    return succeeded;
}

}

bool ExportTake(const CoreLibrary& library, uint32_t takeId, const std::filesystem::path& folder)
{
    ExportApi api{};
    if (!api.Resolve(library))
    {
        std::printf("  [host] the core library lacks an export function\n");
        return false;
    }
    constexpr uint8_t FBX = 0;
    constexpr uint8_t PNG = 1;
    // Both exports run before the results are combined, so a failed FBX export doesn't keep the
    // PNG sequence from being tried.
    const bool fbx = RunExport(api, takeId, FBX, folder);
    const bool png = RunExport(api, takeId, PNG, folder);
    return fbx && png;
}
