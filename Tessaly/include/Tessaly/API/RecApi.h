#pragma once

#include <cstdint>
#include <vector>

#include "Tessaly/Equipment.h"
#include "Tessaly/Export.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/TakeRecords.h"
#include "Tessaly/Timecode.h"

// Takes: starting and stopping them, the settings the next take is made with, and the data
// that belongs to a take at recording time. A take in its pre-roll does not count as recording.
// Functions that name a take by an id that names none return false (or do nothing) silently.
namespace Tessaly::API
{

TESSALY_C_API MasterSequenceSettings* REC_GetMasterSequenceSettings(MasterSequenceSettings* out);
// Refused while recording.
TESSALY_C_API bool REC_SetMasterSequenceSequenceSettings(const MasterSequenceSettings* in);
// The settings the next take is made with.
TESSALY_C_API RecordingSettings* REC_GetRecordingSettings(RecordingSettings* out);
// The running take's own settings (also in its pre-roll), else those of the next take.
TESSALY_C_API void REC_GetCurrentRecordingSettings(RecordingSettings* out);
// Refused while recording. With renumber (its low byte) a new name starts at its next free version.
TESSALY_C_API bool REC_SetRecordingSettings(const RecordingSettings* in, int32_t renumber);

// True when a take was created, pre-rolling or recording. A second start during the pre-roll
// cancels the pre-roll and returns false.
TESSALY_C_API bool REC_StartRecording();
// The stored take's id; 0 when nothing was recording or the take could not be stored.
TESSALY_C_API uint32_t REC_StopRecording();
TESSALY_C_API bool REC_IsPreRolling(float* secondsLeft);
// Discards a pre-rolling take: never stored, saved or announced.
TESSALY_C_API void REC_AbortPreRoll();
TESSALY_C_API bool REC_IsRecording();
TESSALY_C_API bool REC_IsAdditivelyRecording();
// The running take's recorded time over its recording speed; 0 without a take.
TESSALY_C_API double REC_GetRecordingTime();
TESSALY_C_API uint32_t REC_GetLastRecordingID();

TESSALY_C_API bool REC_GetFrameRatePreset(int32_t recordingId, FrameRatePreset* out);
TESSALY_C_API bool REC_GetStartingTimecode(int32_t recordingId, Timecode* out);
// Keeps at most 16 levels and writes the take at once.
TESSALY_C_API bool REC_SetRecordingLevels(int32_t recordingId, const RecordingLevels* in);
// True only when the take holds at least one level.
TESSALY_C_API bool REC_GetRecordingLevels(int32_t recordingId, RecordingLevels* out);
// The host's order of the take list.
TESSALY_C_API void REC_OnRecordingSorted(const std::vector<uint32_t>* recordingIds);

// Appended to the take's metadata file, which is written at once.
TESSALY_C_API bool REC_AddMetadataToRecording(int32_t recordingId, const CustomMetadata* in);
TESSALY_C_API bool REC_AddVectorMetadataToRecording(int32_t recordingId, const VectorCustomMetadata* in);
// The caller names the entry; the value comes back from the metadata file.
TESSALY_C_API bool REC_GetMetadataFromRecording(int32_t recordingId, CustomMetadata* inOut);
TESSALY_C_API bool REC_GetVectorMetadataFromRecording(int32_t recordingId, VectorCustomMetadata* inOut);

// Writes what is pending, then reads every take of the project again.
TESSALY_C_API void REC_ReloadRecordings();
// Attaches the checkpoint and the open scenes to the take and writes it; true when it changed.
TESSALY_C_API bool REC_UpdateShotTrackingCheckpoint(int32_t recordingId, const ShotTrackingCheckpoint* in);
TESSALY_C_API void REC_ClearShotTrackingCheckpoint(int32_t recordingId);
// Always writes the id selected for review; true once per selection the companion app made.
TESSALY_C_API bool REC_GetRecordingIDFromCompanion(int32_t* recordingId);

}
