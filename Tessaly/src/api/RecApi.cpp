/*
 * Controls recording and gives access to the data attached to finished takes: levels, metadata,
 * timecode, frame rate and shot tracking checkpoints. Start, stop and pre-roll calls go to Main,
 * and takes are looked up by id at every call, so the host holds ids and never pointers to takes.
 * Outputs are copied while the core lock is held. Functions that return bool answer false for a
 * null input record, and take getters leave the output untouched when the take is missing.
 */
#include "Tessaly/API/RecApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"
#include "takes/Recording.h"

namespace Tessaly::API
{

MasterSequenceSettings* REC_GetMasterSequenceSettings(MasterSequenceSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Main::Get().Project().GetMasterSequenceSettings();
    // Hands back the caller's pointer whether or not anything was copied, so a null argument gives
    // a null result.
    return out;
}
TESSALY_API_CATCH(out)

bool REC_SetMasterSequenceSequenceSettings(const MasterSequenceSettings* in)
try
{
    CoreLock lock;
    // The null test comes first and short-circuits, so the dereference is never reached without a
    // record. The other setters here that return bool rely on the same order.
    return in && Main::Get().SetMasterSequenceSettings(*in);
}
TESSALY_API_CATCH(false)

RecordingSettings* REC_GetRecordingSettings(RecordingSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Main::Get().Global().GetRecordingSettings();
    return out;
}
TESSALY_API_CATCH(out)

void REC_GetCurrentRecordingSettings(RecordingSettings* out)
try
{
    CoreLock lock;
    // Asks Main for the settings, where REC_GetRecordingSettings reads the global store directly.
    if (out)
        *out = Main::Get().GetCurrentRecordingSettings();
}
TESSALY_API_CATCH_VOID

bool REC_SetRecordingSettings(const RecordingSettings* in, int32_t renumber)
try
{
    CoreLock lock;
    // Only the low byte of renumber counts: 1 and 257 both mean true, while 256 has a zero low
    // byte and means false.
    return in && Main::Get().SetRecordingSettings(*in, (renumber & 0xff) != 0);
}
TESSALY_API_CATCH(false)

bool REC_StartRecording()
try
{
    CoreLock lock;
    return Main::Get().StartRecording();
}
TESSALY_API_CATCH(false)

uint32_t REC_StopRecording()
try
{
    CoreLock lock;
    return Main::Get().StopRecording();
}
TESSALY_API_CATCH(0u)

bool REC_IsPreRolling(float* secondsLeft)
try
{
    CoreLock lock;
    float left = 0.0f;
    const bool rolling = Main::Get().GetPreRollTimeLeft(left);
    // Written only during a pre-roll; otherwise the caller's value stays as it was and must not be
    // read as time left.
    if (rolling && secondsLeft)
        *secondsLeft = left;
    return rolling;
}
TESSALY_API_CATCH(false)

void REC_AbortPreRoll()
try
{
    CoreLock lock;
    Main::Get().AbortPreRoll();
}
TESSALY_API_CATCH_VOID

bool REC_IsRecording()
try
{
    CoreLock lock;
    return Main::Get().IsRecording();
}
TESSALY_API_CATCH(false)

bool REC_IsAdditivelyRecording()
try
{
    CoreLock lock;
    return Main::Get().IsAdditiveActive();
}
TESSALY_API_CATCH(false)

double REC_GetRecordingTime()
try
{
    CoreLock lock;
    return Main::Get().GetRecordingTime();
}
TESSALY_API_CATCH(0.0)

uint32_t REC_GetLastRecordingID()
try
{
    CoreLock lock;
    return Main::Get().LastRecordingID;
}
TESSALY_API_CATCH(0u)

bool REC_GetFrameRatePreset(int32_t recordingId, FrameRatePreset* out)
try
{
    CoreLock lock;
    // The pointer refers to the stored take and is good only under the lock, hence the copy before
    // returning.
    const Recording* take = Main::Get().FindTake(recordingId);
    if (!take || !out)
        return false;
    *out = take->FrameRate;
    return true;
}
TESSALY_API_CATCH(false)

bool REC_GetStartingTimecode(int32_t recordingId, Timecode* out)
try
{
    CoreLock lock;
    const Recording* take = Main::Get().FindTake(recordingId);
    if (!take || !out)
        return false;
    *out = take->InitialTimecode;
    return true;
}
TESSALY_API_CATCH(false)

bool REC_SetRecordingLevels(int32_t recordingId, const RecordingLevels* in)
try
{
    CoreLock lock;
    return in && Main::Get().SetTakeLevels(recordingId, *in);
}
TESSALY_API_CATCH(false)

bool REC_GetRecordingLevels(int32_t recordingId, RecordingLevels* out)
try
{
    CoreLock lock;
    const Recording* take = Main::Get().FindTake(recordingId);
    // A take without any levels counts as a failure, so false does not always mean that the id is
    // unknown.
    if (!take || !out || take->Levels.Levels.Count <= 0)
        return false;
    *out = take->Levels;
    return true;
}
TESSALY_API_CATCH(false)

void REC_OnRecordingSorted(const std::vector<uint32_t>* recordingIds)
try
{
    CoreLock lock;
    // The list is passed by reference and is read during this call; a null list leaves the order
    // alone.
    if (recordingIds)
        Main::Get().SetTakeOrder(*recordingIds);
}
TESSALY_API_CATCH_VOID

bool REC_AddMetadataToRecording(int32_t recordingId, const CustomMetadata* in)
try
{
    CoreLock lock;
    return in && Main::Get().AddTakeMetadata(recordingId, *in);
}
TESSALY_API_CATCH(false)

bool REC_AddVectorMetadataToRecording(int32_t recordingId, const VectorCustomMetadata* in)
try
{
    CoreLock lock;
    // Same call as for plain metadata; the type of the record decides how Main handles it.
    return in && Main::Get().AddTakeMetadata(recordingId, *in);
}
TESSALY_API_CATCH(false)

bool REC_GetMetadataFromRecording(int32_t recordingId, CustomMetadata* inOut)
try
{
    CoreLock lock;
    // Main works directly on the caller's record, so there is no separate result to copy back.
    return inOut && Main::Get().GetTakeMetadata(recordingId, *inOut);
}
TESSALY_API_CATCH(false)

bool REC_GetVectorMetadataFromRecording(int32_t recordingId, VectorCustomMetadata* inOut)
try
{
    CoreLock lock;
    return inOut && Main::Get().GetTakeMetadata(recordingId, *inOut);
}
TESSALY_API_CATCH(false)

void REC_ReloadRecordings()
try
{
    CoreLock lock;
    Main::Get().ReloadTakes();
}
TESSALY_API_CATCH_VOID

bool REC_UpdateShotTrackingCheckpoint(int32_t recordingId, const ShotTrackingCheckpoint* in)
try
{
    CoreLock lock;
    return in && Main::Get().AttachCheckpoint(recordingId, *in);
}
TESSALY_API_CATCH(false)

void REC_ClearShotTrackingCheckpoint(int32_t recordingId)
try
{
    CoreLock lock;
    Main::Get().ClearCheckpoint(recordingId);
}
TESSALY_API_CATCH_VOID

bool REC_GetRecordingIDFromCompanion(int32_t* recordingId)
try
{
    CoreLock lock;
    int32_t selected = 0;
    // The request is fetched even when recordingId is null. Without a request the caller may still
    // see its variable overwritten, with 0 if Main leaves selected alone, so the return value must
    // be checked first.
    const bool requested = Main::Get().TakeCompanionReviewRequest(selected);
    if (recordingId)
        *recordingId = selected;
    return requested;
}
TESSALY_API_CATCH(false)

}
