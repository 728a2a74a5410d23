#pragma once

#include <cstdint>
#include <vector>

#include "Tessaly/AnimationState.h"
#include "Tessaly/Equipment.h"
#include "Tessaly/LensProfile.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/SceneRecords.h"

namespace Tessaly
{

class GlobalSettings;
class Recording;
class RecordingTable;

// The take in review and the equipment and master-sequence placement tried on it. Nothing is
// copied into the take until SaveReviewRecording; overrides name per-user equipment, looked up
// each time, so one deleted since it was chosen falls back to the take's own. Every operation
// but the id list reports a review whose id names no take by false.
class ReviewState
{
public:
    ReviewState(const GlobalSettings& global, RecordingTable& takes) : Global(global), Takes(takes) {}

    uint32_t GetReviewRecordingId() const { return ReviewRecordingID; }
    // Another id first drops the overrides; the same id keeps them.
    void SetReviewRecordingId(uint32_t id);
    // The take in review; null when the id names none.
    Recording* ReviewedTake() const;

    // ownEquipment tells whether the take's own profile was given.
    bool GetReviewCamera(CameraProfile& out, bool* ownEquipment) const;
    // Choosing a camera also chooses its first output format.
    bool SetReviewCamera(const AssetIdentifier& camera);
    bool GetReviewLens(LensProfile& out, bool* ownEquipment) const;
    bool SetReviewLens(const AssetIdentifier& lens);
    bool GetReviewFormat(OutputFormat& out) const;
    // 0 clears the format override.
    bool SetReviewFormat(uint32_t formatId);
    bool GetReviewMasterSequence(MasterSequenceSettings& out) const;
    // Settings equal to the take's own remove the override.
    bool SetReviewMasterSequence(const MasterSequenceSettings& settings);
    bool GetReviewStartTime(double& seconds) const;
    bool SetReviewStartTime(double seconds);
    bool GetIsDirty(bool& dirty) const;
    // The take at t with the format override's filmback; the live additive blending is Main's.
    bool GetReviewState(AnimationState& out, double& sampleTime, double t, const class CameraStateTracking& tracking) const;
    // Copies the overrides into the take, marks it changed and drops them. Refused, with nothing
    // changed, for a camera override without a format.
    bool SaveReviewRecording();
    void ClearOverrides();

    // The take ids in display order: the table's, or the host's sorted order.
    const std::vector<uint32_t>& GetRecordingIds() const { return RecordingIDs; }
    void RebuildRecordingIdList();
    void SetSortedRecordingIds(const std::vector<uint32_t>& ids) { RecordingIDs = ids; }

private:
    bool HasCameraOverride() const { return OverrideCamera.ID != 0 || OverrideCamera.AssetPath.len() != 0; }
    bool HasLensOverride() const { return OverrideLens.ID != 0 || OverrideLens.AssetPath.len() != 0; }
    void DropMasterSequenceOverride();

    const GlobalSettings& Global;
    RecordingTable& Takes;
    uint32_t ReviewRecordingID = 0;
    AssetIdentifier OverrideCamera;
    uint32_t OverrideOutputFormatID = 0;
    AssetIdentifier OverrideLens;
    MasterSequenceSettings OverrideMasterSequence;
    bool bHasOverrideMasterSequence = false;
    std::vector<uint32_t> RecordingIDs;
};

}
