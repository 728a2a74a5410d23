/*
 * Reads and edits stored takes and drives the review of one selected take. Take functions look the
 * take up by id under the core lock, copy a field out or change it in place, and mark changed
 * takes so that they get written. Review functions work on the shared ReviewState instead, where
 * camera, lens, format and master sequence can be set for the review and later saved or dropped.
 * Playback and selection changes are passed between engine and companion app through flags in
 * Main.
 */
#include "Tessaly/API/RevApi.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Log.h"
#include "core/Main.h"
#include "core/settings/RecordingTable.h"
#include "takes/MasterSequenceChanges.h"
#include "takes/Recording.h"

namespace Tessaly::API
{

namespace
{

// Returns shared state without locking, so a CoreLock must already be held by the caller.
ReviewState& Review()
{
    return Main::Get().Review();
}

// One stored field of a take into the caller's record.
template <typename Out, typename Read>
bool ReadTake(int32_t recordingId, Out* out, Read read)
{
    // Needs the caller's CoreLock: the pointer leads into the stored takes, and read runs on it
    // before the lock is released.
    const Recording* take = Main::Get().FindTake(recordingId);
    // The output is written only after both checks, so on false the caller's record keeps its old
    // content.
    if (!take || !out)
        return false;
    *out = read(*take);
    return true;
}

// A change to a stored take, which the next update writes.
template <typename Change>
bool ChangeTake(int32_t recordingId, Change change)
{
    // Like ReadTake, this relies on the caller's CoreLock, here for the change and the mark
    // together.
    Recording* take = Main::Get().FindTake(recordingId);
    if (!take)
        return false;
    change(*take);
    // Marked after the change has run, so a change that throws leaves no mark behind. A change
    // made without this call would live in memory but not be queued for writing.
    Main::Get().Takes().MarkRecordingChanged(take->ID);
    return true;
}

// The lookup for the custom property functions. Unlike ReadTake and ChangeTake it logs an unknown
// id, under the name the API function passes in, so that the message points at the call and not at
// this helper.
Recording* TakeForProperties(int32_t recordingId, const char* function)
{
    Recording* take = Main::Get().FindTake(recordingId);
    if (!take)
        TESSALY_LOG_AS(function, Level::Error, "Recording with ID " + std::to_string(recordingId) + " does not exist!");
    return take;
}

}

uint32_t REV_GetNumRecordings()
try
{
    CoreLock lock;
    return Main::Get().CountTakes();
}
TESSALY_API_CATCH(0)

uint32_t REV_GetRecordingIDFromIndex(int32_t index)
try
{
    CoreLock lock;
    // Negative indices are answered with 0 before the cast, which would otherwise turn -1 into
    // index 4294967295.
    return index < 0 ? 0 : Main::Get().Takes().GetRecordingIdAtIndex(static_cast<uint32_t>(index));
}
TESSALY_API_CATCH(0)

bool REV_DeleteRecording(int32_t recordingId)
try
{
    CoreLock lock;
    // Deletion goes through Main and not just the take table, and the id is invalid for later
    // calls once it succeeds.
    return Main::Get().DeleteTake(recordingId);
}
TESSALY_API_CATCH(false)

bool REV_SetRecordingName(int32_t recordingId, const String& name, int32_t version)
try
{
    CoreLock lock;
    return ChangeTake(recordingId, [&](Recording& take) {
        take.Settings.RecordingName = name;
        // The version is stored in 16 bits, so only 0 to 65535 survive unchanged; 65537 would be
        // stored as 1.
        take.Settings.Version = static_cast<uint16_t>(version);
    });
}
TESSALY_API_CATCH(false)

bool REV_GetRecordingSettings(int32_t recordingId, RecordingSettings* out)
try
{
    CoreLock lock;
    // The lambda returns the settings by value, so the caller gets a copy that later edits to the
    // take do not affect.
    return ReadTake(recordingId, out, [](const Recording& take) { return take.Settings; });
}
TESSALY_API_CATCH(false)

bool REV_GetPlatformingSettings(int32_t recordingId, PlatformSettings* out)
try
{
    CoreLock lock;
    return ReadTake(recordingId, out, [](const Recording& take) { return take.Platform; });
}
TESSALY_API_CATCH(false)

bool REV_GetMasterSequenceSettings(int32_t recordingId, MasterSequenceSettings* out)
try
{
    CoreLock lock;
    return ReadTake(recordingId, out, [](const Recording& take) { return take.GetMasterSequence(); });
}
TESSALY_API_CATCH(false)

bool REV_SetMasterSequenceSettings(int32_t recordingId, const MasterSequenceSettings* in)
try
{
    CoreLock lock;
    // The record is captured by reference, which is fine because ChangeTake runs the lambda before
    // it returns.
    return in && ChangeTake(recordingId, [&](Recording& take) { take.SetMasterSequence(*in); });
}
TESSALY_API_CATCH(false)

double REV_GetMasterSequenceStartTime(int32_t recordingId)
try
{
    CoreLock lock;
    const Recording* take = Main::Get().FindTake(recordingId);
    // A missing take gives -1.0, the same value as the exception fallback, so callers have one
    // failure value to test for.
    return take ? take->GetMasterSequenceStartTime() : -1.0;
}
TESSALY_API_CATCH(-1.0)

void REV_SetMasterSequenceStartTime(int32_t recordingId, double seconds)
try
{
    CoreLock lock;
    ChangeTake(recordingId, [&](Recording& take) {
        // Reads the whole record, changes one field and writes it back through the setter, so the
        // other master sequence settings are kept.
        MasterSequenceSettings settings = take.GetMasterSequence();
        settings.MasterSequenceStartOffset = seconds;
        take.SetMasterSequence(settings);
    });
}
TESSALY_API_CATCH_VOID

uint64_t REV_GetMasterSequenceChangeCount()
{
    // Runs without a CoreLock and without a handler, so the counter function must be callable
    // outside the lock and must not throw: nothing here would stop the exception from reaching the
    // host.
    return GetMasterSequenceChangeCount();
}

double REV_GetDuration(int32_t recordingId)
try
{
    CoreLock lock;
    const Recording* take = Main::Get().FindTake(recordingId);
    // Computed by the take at each call; -1.0 again stands for an unknown id.
    return take ? take->GetDuration() : -1.0;
}
TESSALY_API_CATCH(-1.0)

int32_t REV_GetStartFrame(int32_t recordingId)
try
{
    CoreLock lock;
    const Recording* take = Main::Get().FindTake(recordingId);
    return take ? take->GetStartFrame() : -1;
}
TESSALY_API_CATCH(-1)

int32_t REV_GetEndFrame(int32_t recordingId)
try
{
    CoreLock lock;
    const Recording* take = Main::Get().FindTake(recordingId);
    return take ? take->GetEndFrame() : -1;
}
TESSALY_API_CATCH(-1)

int32_t REV_GetNumFrames(int32_t recordingId)
try
{
    CoreLock lock;
    const Recording* take = Main::Get().FindTake(recordingId);
    if (!take)
        return -1;
    // Clamped before the cast because the result is signed and -1 means failure. A count of
    // 3000000000 is returned as 2147483647, where a bare cast would give a negative number.
    return static_cast<int32_t>(std::min<uint32_t>(take->GetNumFrames(), std::numeric_limits<int32_t>::max()));
}
TESSALY_API_CATCH(-1)

bool REV_GetFormat(int32_t recordingId, OutputFormat* out)
try
{
    CoreLock lock;
    return ReadTake(recordingId, out, [](const Recording& take) { return take.OutputFormat; });
}
TESSALY_API_CATCH(false)

bool REV_GetLens(int32_t recordingId, LensProfile* out)
try
{
    CoreLock lock;
    return ReadTake(recordingId, out, [](const Recording& take) { return take.Lens; });
}
TESSALY_API_CATCH(false)

bool REV_GetCamera(int32_t recordingId, CameraProfile* out)
try
{
    CoreLock lock;
    return ReadTake(recordingId, out, [](const Recording& take) { return take.Camera; });
}
TESSALY_API_CATCH(false)

bool REV_GetAnimationState(int32_t recordingId, AnimationState* out, double* sampleTime, double time)
try
{
    CoreLock lock;
    // Both outputs are required: if either is null the sampling call is skipped and the other one
    // is left alone.
    return out && sampleTime && Main::Get().GetTakeAnimationState(recordingId, *out, *sampleTime, time);
}
TESSALY_API_CATCH(false)

bool REV_CorrectAnimationState(int32_t recordingId, double time, AnimationState* state, const Vector* platformPosition,
                               const Quaternion* platformRotation)
try
{
    CoreLock lock;
    // All three pointers are checked before Main is called, since each is dereferenced in the
    // argument list. The state is passed by reference and corrected in place.
    return state && platformPosition && platformRotation &&
           Main::Get().CorrectTakeAnimationState(recordingId, time, *state, *platformPosition, *platformRotation);
}
TESSALY_API_CATCH(false)

bool REV_SetSmoothing(int32_t recordingId, const SmoothingSettings* in)
try
{
    CoreLock lock;
    return in && ChangeTake(recordingId, [&](Recording& take) { take.SetSmoothingSettings(*in); });
}
TESSALY_API_CATCH(false)

bool REV_GetSmoothing(int32_t recordingId, SmoothingSettings* out)
try
{
    CoreLock lock;
    return ReadTake(recordingId, out, [](const Recording& take) { return take.GetSmoothingSettings(); });
}
TESSALY_API_CATCH(false)

bool REV_GetFocusMethod(int32_t recordingId, uint8_t* out)
try
{
    CoreLock lock;
    // While additive recording is running or in preview, the project's current focus method is
    // reported in place of the one stored with the take.
    const bool additive = Main::Get().IsAdditiveActive() || Main::Get().IsAdditiveInPreview();
    const uint8_t project = Main::Get().Project().GetFocusSettings().FocusMethod;
    // The take must exist even when its own value is not used, so an unknown id gives false in
    // additive mode too.
    return ReadTake(recordingId, out,
                    [&](const Recording& take) { return additive ? project : take.FocusMethod; });
}
TESSALY_API_CATCH(false)

bool REV_GetExposureMode(int32_t recordingId, uint8_t* out)
try
{
    CoreLock lock;
    return ReadTake(recordingId, out, [](const Recording& take) { return take.ExposureMode; });
}
TESSALY_API_CATCH(false)

bool REV_GetTimestamp(int32_t recordingId, uint64_t* out)
try
{
    CoreLock lock;
    return ReadTake(recordingId, out, [](const Recording& take) { return static_cast<uint64_t>(take.Timestamp); });
}
TESSALY_API_CATCH(false)

bool REV_GetShotTrackingData(int32_t recordingId, ShotTrackingData* out)
try
{
    CoreLock lock;
    return ReadTake(recordingId, out, [](const Recording& take) { return take.ShotTracking; });
}
TESSALY_API_CATCH(false)

ShotTrackingData* REV_AllocateShotTrackingData()
try
{
    // Ownership passes to the caller, who must give the object back through
    // REV_DellocateShotTrackingData so that it is freed by the same module that allocated it. No
    // shared state is involved, hence no lock.
    return new ShotTrackingData();
}
TESSALY_API_CATCH(nullptr)

void REV_DellocateShotTrackingData(ShotTrackingData** data)
try
{
    if (!data)
        return;
    // Deleting a null pointer does nothing, and the caller's pointer is cleared afterwards, so a
    // second call with the same variable has no effect. Other copies of the pointer are left
    // dangling.
    delete *data;
    *data = nullptr;
}
TESSALY_API_CATCH_VOID

bool REV_GetNumCustomProperties(int32_t recordingId, uint32_t* out)
try
{
    CoreLock lock;
    const Recording* take = TakeForProperties(recordingId, __func__);
    if (!take || !out)
        return false;
    *out = take->GetCustomPropertyCount();
    return true;
}
TESSALY_API_CATCH(false)

bool REV_GetCustomPropertyFromIndex(int32_t recordingId, int32_t index, CustomFbxProperty* out)
try
{
    CoreLock lock;
    const Recording* take = TakeForProperties(recordingId, __func__);
    // The sign is checked before the cast to unsigned, so a negative index fails here and never
    // turns into a huge one.
    return take && out && index >= 0 && take->GetCustomPropertyFromIndex(static_cast<uint32_t>(index), *out);
}
TESSALY_API_CATCH(false)

bool REV_AddCustomProperty(int32_t recordingId, int32_t* newIndex)
try
{
    CoreLock lock;
    Recording* take = TakeForProperties(recordingId, __func__);
    // The output is checked before the property is added; otherwise a null newIndex would leave
    // the take with a property whose index the caller never learned.
    if (!take || !newIndex)
        return false;
    *newIndex = take->AddCustomProperty();
    // These functions edit the take directly and not through ChangeTake, so they have to mark it
    // themselves.
    Main::Get().Takes().MarkRecordingChanged(take->ID);
    return true;
}
TESSALY_API_CATCH(false)

bool REV_DeleteCustomProperty(int32_t recordingId, const CustomFbxProperty* property)
try
{
    CoreLock lock;
    Recording* take = TakeForProperties(recordingId, __func__);
    // The delete call comes last in the condition, so it runs only with a valid take and property.
    // If it reports failure the function leaves before the mark, and an unchanged take is not
    // queued for writing.
    if (!take || !property || !take->DeleteCustomProperty(*property))
        return false;
    Main::Get().Takes().MarkRecordingChanged(take->ID);
    return true;
}
TESSALY_API_CATCH(false)

bool REV_RenameCustomProperty(int32_t recordingId, const CustomFbxProperty* property, const String& name)
try
{
    CoreLock lock;
    Recording* take = TakeForProperties(recordingId, __func__);
    // Same order as for deletion: the rename is tried last and the take is marked only if it
    // worked.
    if (!take || !property || !take->RenameCustomProperty(*property, name))
        return false;
    Main::Get().Takes().MarkRecordingChanged(take->ID);
    return true;
}
TESSALY_API_CATCH(false)

bool REV_UpdateCustomPropertyValue(int32_t recordingId, const CustomFbxProperty* property, int32_t source)
try
{
    CoreLock lock;
    Recording* take = TakeForProperties(recordingId, __func__);
    // Goes through Main, which also receives the source of the change, and places no mark here,
    // unlike adding, deleting and renaming.
    return take && property && Main::Get().UpdateCustomPropertyValue(*take, *property, static_cast<ChangeSource>(source));
}
TESSALY_API_CATCH(false)

ReviewExportSettings* REV_GetExportSettings(ReviewExportSettings* out)
try
{
    CoreLock lock;
    if (out)
        *out = Main::Get().Global().GetExportSettings();
    // Returns the argument itself, so the result is null exactly when the caller passed null.
    return out;
}
TESSALY_API_CATCH(out)

void REV_SetExportSettings(const ReviewExportSettings* in)
try
{
    CoreLock lock;
    if (in)
        Main::Get().Global().SetExportSettings(*in);
}
TESSALY_API_CATCH_VOID

uint32_t REV_GetReviewRecordingID()
try
{
    CoreLock lock;
    return Review().GetReviewRecordingId();
}
TESSALY_API_CATCH(0)

void REV_SetReviewRecordingID(int32_t recordingId)
try
{
    CoreLock lock;
    // The id is signed here but unsigned in the review state and in the getter, so a negative id
    // comes back as a large positive number.
    Review().SetReviewRecordingId(static_cast<uint32_t>(recordingId));
}
TESSALY_API_CATCH_VOID

bool REV_GetReviewCamera(CameraProfile* out, bool* isOwn)
try
{
    CoreLock lock;
    // Reads from the review state, not from the stored take; REV_GetCamera is the call for the
    // latter.
    return out && Review().GetReviewCamera(*out, isOwn);
}
TESSALY_API_CATCH(false)

bool REV_SetReviewCamera(AssetIdentifier camera)
try
{
    CoreLock lock;
    return Review().SetReviewCamera(camera);
}
TESSALY_API_CATCH(false)

bool REV_GetReviewFormat(OutputFormat* out)
try
{
    CoreLock lock;
    return out && Review().GetReviewFormat(*out);
}
TESSALY_API_CATCH(false)

bool REV_SetReviewFormat(int32_t formatId)
try
{
    CoreLock lock;
    return Review().SetReviewFormat(static_cast<uint32_t>(formatId));
}
TESSALY_API_CATCH(false)

bool REV_GetReviewLens(LensProfile* out, bool* isOwn)
try
{
    CoreLock lock;
    return out && Review().GetReviewLens(*out, isOwn);
}
TESSALY_API_CATCH(false)

bool REV_SetReviewLens(AssetIdentifier lens)
try
{
    CoreLock lock;
    return Review().SetReviewLens(lens);
}
TESSALY_API_CATCH(false)

bool REV_GetReviewMasterSequenceSettings(MasterSequenceSettings* out)
try
{
    CoreLock lock;
    return out && Review().GetReviewMasterSequence(*out);
}
TESSALY_API_CATCH(false)

bool REV_SetReviewMasterSequenceSettings(const MasterSequenceSettings* in)
try
{
    CoreLock lock;
    return in && Review().SetReviewMasterSequence(*in);
}
TESSALY_API_CATCH(false)

bool REV_GetReviewMasterSequenceStartTime(double* out)
try
{
    CoreLock lock;
    return out && Review().GetReviewStartTime(*out);
}
TESSALY_API_CATCH(false)

bool REV_SetReviewMasterSequenceStartTime(double seconds)
try
{
    CoreLock lock;
    // Sets the start time on the review state, while REV_SetMasterSequenceStartTime changes a
    // stored take and marks it.
    return Review().SetReviewStartTime(seconds);
}
TESSALY_API_CATCH(false)

bool REV_GetReviewState(AnimationState* out, double* sampleTime, double reviewTime)
try
{
    CoreLock lock;
    // Takes no recording id, unlike REV_GetAnimationState; Main works out the state for the given
    // review time.
    return out && sampleTime && Main::Get().GetReviewState(*out, *sampleTime, reviewTime);
}
TESSALY_API_CATCH(false)

bool REV_GetReviewIsDirty(bool* out)
try
{
    CoreLock lock;
    // The return value says whether an answer was available and the answer itself is in out, so
    // both must be looked at.
    return out && Review().GetIsDirty(*out);
}
TESSALY_API_CATCH(false)

bool REV_SaveReviewRecording()
try
{
    CoreLock lock;
    return Review().SaveReviewRecording();
}
TESSALY_API_CATCH(false)

void REV_ReloadOriginalReviewRecording()
try
{
    CoreLock lock;
    // Goes back to the original by dropping the review overrides; no take is reloaded by this
    // function.
    Review().ClearOverrides();
}
TESSALY_API_CATCH_VOID

void REV_FORCE_OverrideFocalLength(double focalLength)
try
{
    CoreLock lock;
    Main::Get().ForceReviewFocalLength(focalLength);
}
TESSALY_API_CATCH_VOID

bool REV_GetPlaybackState(uint8_t* out)
try
{
    CoreLock lock;
    Main& main = Main::Get();
    if (out)
        *out = static_cast<uint8_t>(main.PlaybackState);
    // Reading the flag also clears it. After one change the first call returns true and the next
    // returns false, although both write the current state, so a second poller would miss the
    // change.
    return std::exchange(main.PlaybackStateChangedForEngine, false);
}
TESSALY_API_CATCH(false)

void REV_SetPlaybackState(uint8_t state)
try
{
    CoreLock lock;
    Main& main = Main::Get();
    // The byte is cast without a range check, so the caller must pass a value that
    // PlaybackDirection defines.
    const auto playback = static_cast<PlaybackDirection>(state);
    // Setting the state that is already active stops here, so repeated calls do not tell the
    // companion about a change that did not happen.
    if (playback == main.PlaybackState)
        return;
    main.PlaybackState = playback;
    // Only the companion's flag is raised. The engine made this change itself, so
    // REV_GetPlaybackState does not report it back as new.
    main.PlaybackStateChangedForCompanion = true;
}
TESSALY_API_CATCH_VOID

void REV_SyncSelectedRecording()
try
{
    CoreLock lock;
    // Raises the flag without changing the selection, so the companion can be told about the
    // current one again.
    Main::Get().SelectedRecordingChangedForCompanion = true;
}
TESSALY_API_CATCH_VOID

void REV_SyncReviewUI(bool keep)
try
{
    CoreLock lock;
    // Passing false withdraws a pending selection notice for the companion; passing true does
    // nothing at all.
    if (!keep)
        Main::Get().SelectedRecordingChangedForCompanion = false;
}
TESSALY_API_CATCH_VOID

}
