#include <algorithm>
#include <string>
#include <utility>

#include "core/Log.h"
#include "core/Main.h"
#include "core/settings/RecordingTable.h"
#include "takes/HalvardShotTracking.h"
#include "takes/Recording.h"
#include "takes/TakeFiles.h"
#include "takes/export/ExportTaskQueue.h"

namespace Tessaly
{

RecordingTable& Main::Takes()
{
    return ProjectSettingsStore->Recordings();
}

const RecordingTable& Main::Takes() const
{
    return ProjectSettingsStore->Recordings();
}

Recording* Main::FindTake(int32_t recordingId) const
{
    const auto id = static_cast<uint32_t>(recordingId);
    return id != 0 ? Takes().GetRecording(id) : nullptr;
}

bool Main::SaveTake(const Recording& take, const char* caller)
{
    if (SerializerStore->SaveRecording(&take, *ProjectSettingsStore, *GlobalSettingsStore))
        return true;
    Takes().MarkRecordingChanged(take.ID);
    TESSALY_LOG_AS(caller, Level::Error,
                   "Could not write recording " + std::to_string(take.ID) +
                       "; the change is kept and written by a later save.");
    return false;
}

bool Main::SetTakeLevels(int32_t recordingId, const RecordingLevels& levels)
{
    Recording* take = FindTake(recordingId);
    if (!take)
        return false;
    take->Levels = levels;
    return SaveTake(*take, "REC_SetRecordingLevels");
}

bool Main::AddTakeMetadata(int32_t recordingId, const CustomMetadata& entry)
{
    Recording* take = FindTake(recordingId);
    if (!take)
        return false;
    take->AddCustomMetadata(entry);
    // The metadata file is written with the take file; the take is marked changed only when that failed.
    return SaveTake(*take, "REC_AddMetadataToRecording");
}

bool Main::AddTakeMetadata(int32_t recordingId, const VectorCustomMetadata& entry)
{
    Recording* take = FindTake(recordingId);
    if (!take)
        return false;
    take->AddVectorCustomMetadata(entry);
    return SaveTake(*take, "REC_AddVectorMetadataToRecording");
}

bool Main::GetTakeMetadata(int32_t recordingId, CustomMetadata& entry) const
{
    const Recording* take = FindTake(recordingId);
    return take && TakeFiles(SerializerStore->Folders()).GetCustomMetadata(*take, entry);
}

bool Main::GetTakeMetadata(int32_t recordingId, VectorCustomMetadata& entry) const
{
    const Recording* take = FindTake(recordingId);
    return take && TakeFiles(SerializerStore->Folders()).GetCustomMetadata(*take, entry);
}

void Main::ReloadTakes()
{
    SerializerStore->SaveRecordings(*ProjectSettingsStore, *GlobalSettingsStore, false);
    // A change whose files could not be written or deleted is not given up for what the files hold.
    RecordingTable::PendingRecordings unsaved = Takes().TakePendingRecordings();
    Takes().ClearRecordings();
    SerializerStore->LoadRecordings(Takes(), *GlobalSettingsStore);
    Takes().RestorePendingRecordings(std::move(unsaved));
}

bool Main::AttachCheckpoint(int32_t recordingId, const ShotTrackingCheckpoint& checkpoint)
{
    Recording* take = FindTake(recordingId);
    if (!take)
        return false;
    take->ShotTracking = BuildCheckpointRecord(*Hlvd, checkpoint);
    return SaveTake(*take, "REC_UpdateShotTrackingCheckpoint");
}

void Main::ClearCheckpoint(int32_t recordingId)
{
    Recording* take = FindTake(recordingId);
    if (!take)
        return;
    take->ShotTracking = ShotTrackingData{};
    SaveTake(*take, "REC_ClearShotTrackingCheckpoint");
}

void Main::BroadcastFinishedExport(int32_t recordingId, uint64_t value)
{
    const Recording* take = FindTake(recordingId);
    if (take && Hlvd->BroadcastVantorFinishLevelSequenceExport)
        Hlvd->BroadcastVantorFinishLevelSequenceExport(take->ShotTracking.Checkpoint.CheckpointIdentifier, value);
}

void Main::DropUnusedSmoothedStores()
{
    const SmoothedStoreReaders readers{ReviewStore.GetReviewRecordingId(), ReviewRecordingID,
                                       AdditiveState.Active ? AdditiveState.BaseRecordingId : 0,
                                       ExportQueue->GetTaskChanges()};
    if (readers == LastSmoothedStoreReaders)
        return;
    LastSmoothedStoreReaders = readers;
    std::vector<uint32_t> exported = ExportQueue->TakesRead();
    std::sort(exported.begin(), exported.end());
    for (const auto& [id, take] : Takes().All())
    {
        const bool read = id == readers.Review || id == readers.HostReview || id == readers.AdditiveBase ||
                          std::binary_search(exported.begin(), exported.end(), id);
        if (!read && take->HoldsSmoothedStore())
            take->DropSmoothedStore();
    }
}

bool Main::TakeCompanionReviewRequest(int32_t& recordingId)
{
    recordingId = static_cast<int32_t>(ReviewRecordingID);
    const bool requested = ReviewIDFromCompanionPending;
    ReviewIDFromCompanionPending = false;
    return requested;
}

void Main::SetRecordingFromCompanion(int32_t recordingId)
{
    if (recordingId != 0)
        TESSALY_LOG(Level::Info, "Recording selected from CompanionApp has ID:" + std::to_string(recordingId));
    else
        TESSALY_LOG(Level::Info, "Exit review mode from companion app");
    ReviewRecordingID = static_cast<uint32_t>(recordingId);
    ReviewIDFromCompanionPending = true;
}

}
