/*
 * Holds trial choices of camera, lens, output format and master sequence over the take in review.
 * The getters look up an override and fall back to the take's own value, and the setters change
 * only the overrides. SaveReviewRecording copies them into the take and then clears them. Changes
 * to the master sequence placement, and to which take is reviewed, are announced through
 * NoteMasterSequenceChange.
 */
#include "takes/ReviewState.h"

#include "core/Log.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/RecordingTable.h"
#include "takes/MasterSequenceChanges.h"
#include "takes/Recording.h"

namespace Tessaly
{

void ReviewState::SetReviewRecordingId(uint32_t id)
{
    if (id == ReviewRecordingID)
        return;
    ClearOverrides();
    ReviewRecordingID = id;
    // ClearOverrides has already noted a change, but while the old id was still set; this one
    // comes with the new take in place.
    NoteMasterSequenceChange();
}

Recording* ReviewState::ReviewedTake() const
{
    return ReviewRecordingID != 0 ? Takes.GetRecording(ReviewRecordingID) : nullptr;
}

bool ReviewState::GetReviewCamera(CameraProfile& out, bool* ownEquipment) const
{
    const Recording* take = ReviewedTake();
    if (!take)
        return false;
    // Null both without an override and when the chosen camera no longer exists; either way the
    // take's own camera is given and ownEquipment is true.
    const CameraProfile* chosen = HasCameraOverride() ? Global.GetCameraProfile(OverrideCamera) : nullptr;
    out = chosen ? *chosen : take->Camera;
    if (ownEquipment)
        *ownEquipment = chosen == nullptr;
    return true;
}

bool ReviewState::SetReviewCamera(const AssetIdentifier& camera)
{
    if (!ReviewedTake())
        return false;
    // Choosing the same camera again returns early, so a format picked after the camera is not
    // reset to the camera's first.
    if (camera == OverrideCamera)
        return true;
    OverrideCamera = camera;
    const CameraProfile* profile = Global.GetCameraProfile(camera);
    // A camera that is not found or lists no formats leaves 0 here, and SaveReviewRecording
    // refuses a camera override until a format is set.
    OverrideOutputFormatID = profile && profile->OutputFormats.Count > 0 ? profile->OutputFormats.Items[0] : 0;
    return true;
}

bool ReviewState::GetReviewLens(LensProfile& out, bool* ownEquipment) const
{
    const Recording* take = ReviewedTake();
    if (!take)
        return false;
    const LensProfile* chosen = HasLensOverride() ? Global.GetLensProfile(OverrideLens) : nullptr;
    out = chosen ? *chosen : take->Lens;
    if (ownEquipment)
        *ownEquipment = chosen == nullptr;
    return true;
}

bool ReviewState::SetReviewLens(const AssetIdentifier& lens)
{
    if (!ReviewedTake())
        return false;
    if (!(lens == OverrideLens))
        OverrideLens = lens;
    return true;
}

bool ReviewState::GetReviewFormat(OutputFormat& out) const
{
    const Recording* take = ReviewedTake();
    if (!take)
        return false;
    const OutputFormat* chosen = OverrideOutputFormatID != 0 ? Global.GetOutputFormat(OverrideOutputFormatID) : nullptr;
    out = chosen ? *chosen : take->OutputFormat;
    return true;
}

bool ReviewState::SetReviewFormat(uint32_t formatId)
{
    if (!ReviewedTake())
        return false;
    // The id is not looked up here; GetReviewFormat falls back to the take's format when it names
    // none.
    OverrideOutputFormatID = formatId;
    return true;
}

bool ReviewState::GetReviewMasterSequence(MasterSequenceSettings& out) const
{
    const Recording* take = ReviewedTake();
    if (!take)
        return false;
    out = bHasOverrideMasterSequence ? OverrideMasterSequence : take->GetMasterSequence();
    return true;
}

bool ReviewState::SetReviewMasterSequence(const MasterSequenceSettings& settings)
{
    const Recording* take = ReviewedTake();
    if (!take)
        return false;
    // Going back to the take's own settings removes the override, so the review no longer counts
    // as dirty on their account.
    if (!(settings != take->GetMasterSequence()))
    {
        DropMasterSequenceOverride();
        return true;
    }
    OverrideMasterSequence = settings;
    bHasOverrideMasterSequence = true;
    NoteMasterSequenceChange();
    return true;
}

bool ReviewState::GetReviewStartTime(double& seconds) const
{
    const Recording* take = ReviewedTake();
    if (!take)
        return false;
    if (!bHasOverrideMasterSequence)
    {
        seconds = take->GetMasterSequenceStartTime();
        return true;
    }
    // An override without a master sequence or without a custom offset has no start time: false is
    // returned although a take is in review, and seconds is left untouched.
    if (OverrideMasterSequence.bHasMasterSequence == 0 || OverrideMasterSequence.bHasCustomFrameOffset == 0)
        return false;
    seconds = OverrideMasterSequence.MasterSequenceStartOffset;
    return true;
}

bool ReviewState::SetReviewStartTime(double seconds)
{
    const Recording* take = ReviewedTake();
    if (!take)
        return false;
    if (bHasOverrideMasterSequence)
    {
        OverrideMasterSequence.MasterSequenceStartOffset = seconds;
        NoteMasterSequenceChange();
        // With a take offset of 2.0, setting 3.5 creates an override below; setting 2.0 again
        // makes it equal to the take's settings, and it is dropped here.
        if (!(OverrideMasterSequence != take->GetMasterSequence()))
            DropMasterSequenceOverride();
        return true;
    }
    if (seconds != take->GetMasterSequence().MasterSequenceStartOffset)
    {
        // Starts from a copy of the take's settings so that the override differs from them in the
        // offset alone.
        OverrideMasterSequence = take->GetMasterSequence();
        OverrideMasterSequence.MasterSequenceStartOffset = seconds;
        bHasOverrideMasterSequence = true;
        NoteMasterSequenceChange();
    }
    return true;
}

bool ReviewState::GetIsDirty(bool& dirty) const
{
    if (!ReviewedTake())
        return false;
    // Camera, lens and format count as soon as they are set, even if they name what the take
    // already has; only the master sequence is compared with the take, when it is set.
    dirty = HasCameraOverride() || OverrideOutputFormatID != 0 || HasLensOverride() || bHasOverrideMasterSequence;
    return true;
}

bool ReviewState::GetReviewState(AnimationState& out, double& sampleTime, double t,
                                 const CameraStateTracking& tracking) const
{
    const Recording* take = ReviewedTake();
    if (!take)
        return false;
    take->GetAnimationStateAtTime(t, tracking, out, sampleTime);
    // Applied after the take has filled the state, so that the sensor size of the chosen format
    // replaces the recorded one. A format that no longer exists leaves the take's size.
    if (OverrideOutputFormatID != 0)
        if (const OutputFormat* format = Global.GetOutputFormat(OverrideOutputFormatID))
        {
            out.SensorWidth = format->Width;
            out.SensorHeight = format->Height;
        }
    return true;
}

// Every override is checked against the equipment before anything is copied, so a refusal
// leaves the take as it was.
bool ReviewState::SaveReviewRecording()
{
    Recording* take = ReviewedTake();
    if (!take)
    {
        TESSALY_LOG(Level::Error, "Cannot save the review: no recording is under review!");
        return false;
    }
    const CameraProfile* camera = HasCameraOverride() ? Global.GetCameraProfile(OverrideCamera) : nullptr;
    // Tested on the override itself and not on the profile found, so a chosen camera that has
    // since been deleted is refused too when no format is set; the message then lacks its name.
    if (HasCameraOverride() && OverrideOutputFormatID == 0)
    {
        const std::string named = camera ? " \"" + std::string(camera->Name.c_str()) + "\"" : std::string();
        TESSALY_LOG(Level::Error, "Cannot save the recording: the chosen camera" + named +
                                      " has no output format! Choose a camera that has one.");
        return false;
    }
    const OutputFormat* format = OverrideOutputFormatID != 0 ? Global.GetOutputFormat(OverrideOutputFormatID) : nullptr;
    const LensProfile* lens = HasLensOverride() ? Global.GetLensProfile(OverrideLens) : nullptr;
    // An override whose equipment is gone is null here, and the take keeps its own value for it.
    if (camera)
        take->Camera = *camera;
    if (format)
        take->OutputFormat = *format;
    if (lens)
        take->Lens = *lens;
    if (bHasOverrideMasterSequence)
        take->SetMasterSequence(OverrideMasterSequence);
    Takes.MarkRecordingChanged(take->ID);
    // Comes last because it empties OverrideMasterSequence, which the take has just received. The
    // id stays, so the review goes on with the saved values.
    ClearOverrides();
    return true;
}

void ReviewState::ClearOverrides()
{
    OverrideCamera = {};
    OverrideLens = {};
    OverrideOutputFormatID = 0;
    DropMasterSequenceOverride();
}

void ReviewState::DropMasterSequenceOverride()
{
    OverrideMasterSequence = {};
    bHasOverrideMasterSequence = false;
    // Noted even when no override was set, so ClearOverrides announces a change each time.
    NoteMasterSequenceChange();
}

void ReviewState::RebuildRecordingIdList()
{
    // Replaces any order given through SetSortedRecordingIds with the table's own.
    RecordingIDs.clear();
    for (const auto& [id, take] : Takes.All())
        RecordingIDs.push_back(id);
}

}
