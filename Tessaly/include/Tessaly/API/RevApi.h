#pragma once

#include <cstdint>

#include "Tessaly/AnimationState.h"
#include "Tessaly/Equipment.h"
#include "Tessaly/Export.h"
#include "Tessaly/LensProfile.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/ReviewExportSettings.h"
#include "Tessaly/SceneRecords.h"
#include "Tessaly/TakeRecords.h"

// Reviewing takes. The first half reads and changes takes as stored data: a change marks the take
// and the next MAIN_Update writes its files (a renamed take's files and video follow its new
// name; a deleted take's files go). An id that names no take gives false, -1 or nothing without a
// line, but the custom-property functions log it. The second half is the review of one take:
// overrides tried on it until they are saved into it or dropped, and the review camera.
namespace Tessaly::API
{

// Takes as stored data.
// Reads the takes again when the folder's take files were changed from outside and nothing waits
// to be written; the number returned is the one held before, so the next call counts the reload.
TESSALY_C_API uint32_t REV_GetNumRecordings();
// 0 past the end and for a negative index.
TESSALY_C_API uint32_t REV_GetRecordingIDFromIndex(int32_t index);
TESSALY_C_API bool REV_DeleteRecording(int32_t recordingId);
// The take's files keep to the Recordings folder whatever the name holds.
TESSALY_C_API bool REV_SetRecordingName(int32_t recordingId, const String& name, int32_t version);
TESSALY_C_API bool REV_GetRecordingSettings(int32_t recordingId, RecordingSettings* out);
TESSALY_C_API bool REV_GetPlatformingSettings(int32_t recordingId, PlatformSettings* out);
TESSALY_C_API bool REV_GetMasterSequenceSettings(int32_t recordingId, MasterSequenceSettings* out);
TESSALY_C_API bool REV_SetMasterSequenceSettings(int32_t recordingId, const MasterSequenceSettings* in);
// -1 for no take.
TESSALY_C_API double REV_GetMasterSequenceStartTime(int32_t recordingId);
// The start time only while the take has a custom frame offset.
TESSALY_C_API void REV_SetMasterSequenceStartTime(int32_t recordingId, double seconds);
// Goes up with every change to what REV_GetMasterSequenceSettings and
// REV_GetReviewMasterSequenceSettings read (a take's settings, the takes there are, the take in
// review, the review's override). Takes no lock: the same count means the same settings.
TESSALY_C_API uint64_t REV_GetMasterSequenceChangeCount();
// Recorded time over recording speed; -1 for no take.
TESSALY_C_API double REV_GetDuration(int32_t recordingId);
// The take's frame range in the master sequence at its frame rate; -1 for no take.
TESSALY_C_API int32_t REV_GetStartFrame(int32_t recordingId);
TESSALY_C_API int32_t REV_GetEndFrame(int32_t recordingId);
// The take's frames, as every export of it counts them; -1 for no take.
TESSALY_C_API int32_t REV_GetNumFrames(int32_t recordingId);
TESSALY_C_API bool REV_GetFormat(int32_t recordingId, OutputFormat* out);
TESSALY_C_API bool REV_GetLens(int32_t recordingId, LensProfile* out);
TESSALY_C_API bool REV_GetCamera(int32_t recordingId, CameraProfile* out);
// Interpolated between keyframes, held at the first and last past the ends.
TESSALY_C_API bool REV_GetAnimationState(int32_t recordingId, AnimationState* out, double* sampleTime, double time);
// True also when the take refuses the settings.
// The state the take gave at time, re-targeted to its platform target now at position and
// rotation; false for an unknown id or a transform that is not finite.
TESSALY_C_API bool REV_CorrectAnimationState(int32_t recordingId, double time, AnimationState* state,
                                             const Vector* platformPosition, const Quaternion* platformRotation);
TESSALY_C_API bool REV_SetSmoothing(int32_t recordingId, const SmoothingSettings* in);
TESSALY_C_API bool REV_GetSmoothing(int32_t recordingId, SmoothingSettings* out);
// The project's focus method while additive recording is armed or previewed.
TESSALY_C_API bool REV_GetFocusMethod(int32_t recordingId, uint8_t* out);
TESSALY_C_API bool REV_GetExposureMode(int32_t recordingId, uint8_t* out);
// Seconds since 1970 at the take's stop.
TESSALY_C_API bool REV_GetTimestamp(int32_t recordingId, uint64_t* out);
TESSALY_C_API bool REV_GetShotTrackingData(int32_t recordingId, ShotTrackingData* out);
// The record is allocated and freed by the core only.
TESSALY_C_API ShotTrackingData* REV_AllocateShotTrackingData();
TESSALY_C_API void REV_DellocateShotTrackingData(ShotTrackingData** data);

TESSALY_C_API bool REV_GetNumCustomProperties(int32_t recordingId, uint32_t* out);
TESSALY_C_API bool REV_GetCustomPropertyFromIndex(int32_t recordingId, int32_t index, CustomFbxProperty* out);
TESSALY_C_API bool REV_AddCustomProperty(int32_t recordingId, int32_t* newIndex);
TESSALY_C_API bool REV_DeleteCustomProperty(int32_t recordingId, const CustomFbxProperty* property);
TESSALY_C_API bool REV_RenameCustomProperty(int32_t recordingId, const CustomFbxProperty* property, const String& name);
// Fires the custom-property hook unless source is 1 (the host), changed or not.
TESSALY_C_API bool REV_UpdateCustomPropertyValue(int32_t recordingId, const CustomFbxProperty* property, int32_t source);

TESSALY_C_API ReviewExportSettings* REV_GetExportSettings(ReviewExportSettings* out);
TESSALY_C_API void REV_SetExportSettings(const ReviewExportSettings* in);

// The take in review. Getters and setters report a review whose id names no take by false.
TESSALY_C_API uint32_t REV_GetReviewRecordingID();
// Another id drops the overrides; the same id keeps them.
TESSALY_C_API void REV_SetReviewRecordingID(int32_t recordingId);
// isOwn (may be null): the take's own profile was given.
TESSALY_C_API bool REV_GetReviewCamera(CameraProfile* out, bool* isOwn);
// Also chooses the camera's first output format.
TESSALY_C_API bool REV_SetReviewCamera(AssetIdentifier camera);
TESSALY_C_API bool REV_GetReviewFormat(OutputFormat* out);
// 0 clears the format override.
TESSALY_C_API bool REV_SetReviewFormat(int32_t formatId);
TESSALY_C_API bool REV_GetReviewLens(LensProfile* out, bool* isOwn);
TESSALY_C_API bool REV_SetReviewLens(AssetIdentifier lens);
TESSALY_C_API bool REV_GetReviewMasterSequenceSettings(MasterSequenceSettings* out);
// The take's own settings remove the override.
TESSALY_C_API bool REV_SetReviewMasterSequenceSettings(const MasterSequenceSettings* in);
TESSALY_C_API bool REV_GetReviewMasterSequenceStartTime(double* out);
TESSALY_C_API bool REV_SetReviewMasterSequenceStartTime(double seconds);
// The review camera at the review time, with the format override's filmback.
TESSALY_C_API bool REV_GetReviewState(AnimationState* out, double* sampleTime, double reviewTime);
TESSALY_C_API bool REV_GetReviewIsDirty(bool* out);
// Copies the overrides into the take, which the next MAIN_Update writes. Refused for a camera
// override without a format.
TESSALY_C_API bool REV_SaveReviewRecording();
TESSALY_C_API void REV_ReloadOriginalReviewRecording();
// Every sample of the reviewed take reports the focal length until the takes are read again; the
// take's files keep the recorded values.
TESSALY_C_API void REV_FORCE_OverrideFocalLength(double focalLength);
// True once per playback change asked of the host.
TESSALY_C_API bool REV_GetPlaybackState(uint8_t* out);
TESSALY_C_API void REV_SetPlaybackState(uint8_t state);
TESSALY_C_API void REV_SyncSelectedRecording();
// false cancels a pending re-send of the take in review; true leaves it.
TESSALY_C_API void REV_SyncReviewUI(bool keep);

}
