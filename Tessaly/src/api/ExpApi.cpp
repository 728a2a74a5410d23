/*
 * Exports through which the host feeds the export queue and does the work that the next task needs
 * from it. EXP_Export queues recordings; the host then polls EXP_GetNextTaskRequirements and
 * answers with path choices, corrected transforms, native data or rendered images. Separate calls
 * finish the correction and native data steps, and progress and results are fetched by polling.
 * The queue picks the task on each call, so no task handle crosses the API. Outputs are written
 * only after the checks have passed.
 */
#include "Tessaly/API/ExpApi.h"

#include <string>
#include <vector>

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"
#include "takes/export/ExportTaskQueue.h"

namespace Tessaly::API
{

namespace
{

ExportTaskQueue& Queue()
{
    return Main::Get().Exports();
}

}

bool EXP_Export(const uint32_t* recordingIds, uint32_t count)
try
{
    CoreLock lock;
    // A null pointer is accepted with a count of 0, which makes an empty list; the queue decides
    // what that means.
    if (recordingIds == nullptr && count != 0)
        return false;
    return Queue().Export(std::vector<uint32_t>(recordingIds, recordingIds + count));
}
TESSALY_API_CATCH(false)

void EXP_AbortAll()
try
{
    CoreLock lock;
    Queue().AbortAll();
}
TESSALY_API_CATCH_VOID

bool EXP_FailNextTask()
try
{
    CoreLock lock;
    return Queue().FailNextTask();
}
TESSALY_API_CATCH(false)

bool EXP_GetNextPathChoice(String* out)
try
{
    CoreLock lock;
    std::string path;
    // The pointer is tested first, so the queue is not asked when there is nowhere to put the
    // path.
    if (out == nullptr || !Queue().GetNextPathChoice(path))
        return false;
    *out = path.c_str();
    return true;
}
TESSALY_API_CATCH(false)

void EXP_MakeNextPathChoice(bool overwrite, bool applyToAll)
try
{
    CoreLock lock;
    Queue().MakeNextPathChoice(overwrite, applyToAll);
}
TESSALY_API_CATCH_VOID

bool EXP_GetNextTaskRequirements(bool* needsAnimationCorrection, bool* hasPathChoice, bool* needsNativeData,
                                 bool* needsImages)
try
{
    CoreLock lock;
    if (!needsAnimationCorrection || !hasPathChoice || !needsNativeData || !needsImages)
        return false;
    // Null means there is no next task. The four outputs then keep what the caller had in them.
    const ExportTask* task = Queue().GetNextTask();
    if (task == nullptr)
        return false;
    *needsAnimationCorrection = !task->HasFlag(ExportFlag::CorrectionFinished);
    *hasPathChoice = task->HasPendingPathChoice();
    *needsNativeData = !task->HasFlag(ExportFlag::NativeDataRead);
    *needsImages = task->NeedsImages();
    // The first and third outputs are inverted flags: a step is needed while its finished flag is
    // unset. With correction finished, no path choice, native data unread and no images needed,
    // the outputs are false, false, true, false and the result is true. A false result therefore
    // means either no task or nothing left to supply.
    return *needsAnimationCorrection || *hasPathChoice || *needsNativeData || *needsImages;
}
TESSALY_API_CATCH(false)

bool EXP_GetNextTaskSettings(int32_t* frameCount, ReviewExportSettings* out, int32_t* recordingId)
try
{
    CoreLock lock;
    if (!frameCount || !out || !recordingId)
        return false;
    const ExportTask* task = Queue().GetNextTask();
    if (task == nullptr)
        return false;
    *frameCount = static_cast<int32_t>(task->GetNumFrames());
    *out = task->GetSettings();
    *recordingId = static_cast<int32_t>(task->GetRecordingId());
    return true;
}
TESSALY_API_CATCH(false)

bool EXP_GetNextTaskMSTTime(uint32_t frameIndex, double* seconds)
try
{
    CoreLock lock;
    const ExportTask* task = Queue().GetNextTask();
    if (task == nullptr || seconds == nullptr)
        return false;
    *seconds = task->GetMasterSequenceTime(frameIndex);
    return true;
}
TESSALY_API_CATCH(false)

bool EXP_GetNextTaskFrameState(uint32_t frameIndex, double* seconds, AnimationState* out)
try
{
    CoreLock lock;
    const ExportTask* task = Queue().GetNextTask();
    if (task == nullptr || seconds == nullptr || out == nullptr)
        return false;
    *seconds = task->GetExportFrameTime(frameIndex);
    *out = task->GetFrameState(frameIndex);
    return true;
}
TESSALY_API_CATCH(false)

bool EXP_SetNextTaskPlatformingTransform(uint32_t frameIndex, const Vector* position, const Quaternion* rotation)
try
{
    CoreLock lock;
    ExportTask* task = Queue().GetNextTask();
    // Once the correction is marked finished, further transforms are refused, so the host must
    // send them all before EXP_NextTaskFinishAnimationCorrection.
    if (task == nullptr || task->HasFlag(ExportFlag::CorrectionFinished) || !position || !rotation)
        return false;
    return task->CorrectFrame(frameIndex, *position, *rotation);
}
TESSALY_API_CATCH(false)

bool EXP_NextTaskPushRenderedImage(int32_t frameIndex, const ImageBuffer* image)
try
{
    CoreLock lock;
    return image != nullptr && Queue().NextTaskPushRenderedImage(frameIndex, *image);
}
TESSALY_API_CATCH(false)

bool EXP_NextTaskFinishReadingNativeData()
try
{
    CoreLock lock;
    ExportTask* task = Queue().GetNextTask();
    // A task whose native data is already marked as read gives false, so the step is not carried
    // out again.
    if (task == nullptr || task->HasFlag(ExportFlag::NativeDataRead))
        return false;
    task->MarkNativeDataRead();
    return true;
}
TESSALY_API_CATCH(false)

bool EXP_NextTaskFinishAnimationCorrection()
try
{
    CoreLock lock;
    ExportTask* task = Queue().GetNextTask();
    // Refuses a task that is already finished with correction, so FinishAnimationCorrection is not
    // run again on it.
    if (task == nullptr || task->HasFlag(ExportFlag::CorrectionFinished))
        return false;
    task->FinishAnimationCorrection();
    return true;
}
TESSALY_API_CATCH(false)

bool EXP_GetExportProgress(int32_t* recordingId, uint32_t* framesDone, uint32_t* framesTotal)
try
{
    CoreLock lock;
    ExportTaskProgress progress;
    // Progress lands in a local record first, so the caller's three values change together or not
    // at all.
    if (!recordingId || !framesDone || !framesTotal || !Queue().GetProgress(progress))
        return false;
    *recordingId = static_cast<int32_t>(progress.RecordingId);
    *framesDone = progress.FramesDone;
    *framesTotal = progress.FramesTotal;
    return true;
}
TESSALY_API_CATCH(false)

bool EXP_GetNextTaskResult(ExportTaskResult* out)
try
{
    CoreLock lock;
    // The pointer test precedes TakeResult, so a null call does not reach the queue's results.
    return out != nullptr && Queue().TakeResult(*out);
}
TESSALY_API_CATCH(false)

}
