#pragma once

#include <cstdint>

#include "Tessaly/AnimationState.h"
#include "Tessaly/Export.h"
#include "Tessaly/ExportTaskResult.h"
#include "Tessaly/ImageBuffer.h"
#include "Tessaly/Maths.h"
#include "Tessaly/ReviewExportSettings.h"
#include "Tessaly/String.h"

// Exporting takes. A request queues one task per take; the runtime module then advances the
// first unfinished task once per tick: path choices, its settings, the platform transform and
// the rendered image of every frame, the end of the correction pass, the Native data. Every
// per-task function first removes the tasks that are done, and answers false when no task is
// left. How each task ended, failures included, is kept for EXP_GetNextTaskResult.
namespace Tessaly::API
{

// With the current export settings; false, with the reason logged, queues nothing.
TESSALY_C_API bool EXP_Export(const uint32_t* recordingIds, uint32_t count);
// Every task is dropped, its image workers joined.
TESSALY_C_API void EXP_AbortAll();
// The first unfinished task ends as failed, with its result; the tasks after it stay queued.
// For a task the engine cannot serve (nowhere to render its images). False without a task.
TESSALY_C_API bool EXP_FailNextTask();
TESSALY_C_API bool EXP_GetNextPathChoice(String* out);
// overwrite keeps the path, else the file gets the next free name ("_2", "_3" ...); applyToAll
// answers every pending choice of every task, else only the first one.
TESSALY_C_API void EXP_MakeNextPathChoice(bool overwrite, bool applyToAll);
// False when there is no task or it needs none of the four.
TESSALY_C_API bool EXP_GetNextTaskRequirements(bool* needsAnimationCorrection, bool* hasPathChoice,
                                               bool* needsNativeData, bool* needsImages);
TESSALY_C_API bool EXP_GetNextTaskSettings(int32_t* frameCount, ReviewExportSettings* out, int32_t* recordingId);
// 0 past the last frame.
TESSALY_C_API bool EXP_GetNextTaskMSTTime(uint32_t frameIndex, double* seconds);
// Past the last frame: the start offset and a neutral state.
TESSALY_C_API bool EXP_GetNextTaskFrameState(uint32_t frameIndex, double* seconds, AnimationState* out);
// False once the correction pass is finished, or when the transform is refused (not finite).
TESSALY_C_API bool EXP_SetNextTaskPlatformingTransform(uint32_t frameIndex, const Vector* position,
                                                       const Quaternion* rotation);
// The frames in order, from 0; the encoder copies the pixels. An image without width or
// height fails the task it was rendered for; the tasks after it stay queued.
TESSALY_C_API bool EXP_NextTaskPushRenderedImage(int32_t frameIndex, const ImageBuffer* image);
TESSALY_C_API bool EXP_NextTaskFinishReadingNativeData();
TESSALY_C_API bool EXP_NextTaskFinishAnimationCorrection();

// The oldest task still queued: frames written (or read) so far of its frames. A task that is
// done is seen with all its frames until the next per-task call removes it.
TESSALY_C_API bool EXP_GetExportProgress(int32_t* recordingId, uint32_t* framesDone, uint32_t* framesTotal);
// How each task ended, in the order they ended, once each; false when none waits.
TESSALY_C_API bool EXP_GetNextTaskResult(ExportTaskResult* out);

}
