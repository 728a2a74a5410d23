// Moving between the live camera and a snapshot.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Main.h"

namespace Tessaly
{

namespace
{

// Degrees about the up axis of the tracker's frame.
float Heading(const Quaternion& q)
{
    return std::atan2(2.0f * (q.w * q.y + q.z * q.x), 1.0f - 2.0f * (q.y * q.y + q.x * q.x)) * 57.29578f;
}

// Into the range above -180 and up to 180.
float WrapDegrees(float angle)
{
    angle -= 360.0f * std::floor(angle / 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    if (angle > 180.0f)
        angle -= 360.0f;
    return angle;
}

// Snapshots keep a rotation offset as pitch, yaw, roll.
void StoreExchanged(float (&stored)[3], const Rotator& offset)
{
    stored[0] = offset.Pitch;
    stored[1] = offset.Yaw;
    stored[2] = offset.Roll;
}

Rotator ExchangeBack(const float (&stored)[3])
{
    return {stored[1], stored[0], stored[2]};
}

}

void Main::CaptureSnapshotData(SnapshotData& snapshot)
{
    const CameraTransform camera = CameraState.GetCameraTransform();
    snapshot.CameraPosition = camera.Position;
    snapshot.CameraRotation = camera.Rotation;
    snapshot.ZeroPosition = CameraState.ZeroPosition;
    snapshot.ZeroRotation = CameraState.ZeroRotation;
    snapshot.TrackingRotation = CameraState.TrackedRotation;
    StoreExchanged(snapshot.GlobalRotation, CameraState.GlobalRotationOffset);
    StoreExchanged(snapshot.LocalRotation, CameraState.LocalRotationOffset);
    const ProjectSettings& project = *ProjectSettingsStore;
    const GlobalSettings& global = *GlobalSettingsStore;
    snapshot.Platforming = project.GetPlatformSettings();
    snapshot.GlobalUpOrientation = global.GetTrackingSettings().UpOrientation;
    snapshot.MasterSequenceTime = LastUpdateTime;
    snapshot.MasterSequence = project.GetMasterSequenceSettings();
    snapshot.Camera = project.GetCameraSettings();
    const LensProfile* lens = global.GetLensProfile(snapshot.Camera.LensProfile);
    snapshot.Lens = lens ? *lens : LensProfile();
    const OutputFormat* sensor = global.GetOutputFormat(snapshot.Camera.OutputFormat);
    snapshot.Sensor = sensor ? *sensor : OutputFormat();
    const CameraProfile* profile = global.GetCameraProfile(snapshot.Camera.CameraProfile);
    snapshot.CameraProfile = profile ? *profile : CameraProfile();
    snapshot.Focus = project.GetFocusSettings();
    snapshot.AxisLockSettings = global.GetAxisInputSettings().Locks();
    const CameraLensValues values = CameraParamsStore->LensValues();
    snapshot.FocalLength = values.FocalLength;
    snapshot.FStop = values.FStop;
    snapshot.ShutterAngle = values.ShutterAngle;
    snapshot.NDFilter = values.NDFilterStrength;
    snapshot.ISO = values.ISO;
}

void Main::GotoSnapshot(const SnapshotData& snapshot)
{
    ProjectSettings& project = *ProjectSettingsStore;
    if (project.GetPlatformSettings().PlatformMode != PlatformSettings::NoPlatform)
    {
        PlatformSettings off = snapshot.Platforming;
        off.PlatformMode = PlatformSettings::NoPlatform;
        project.SetPlatformSettings(off);
    }

    TrackingSettings tracking = GlobalSettingsStore->GetTrackingSettings();
    tracking.UpOrientation = WrapDegrees(Heading(snapshot.TrackingRotation) - Heading(CameraState.TrackedRotation) +
                                         snapshot.GlobalUpOrientation);
    GlobalSettingsStore->SetTrackingSettings(tracking);

    CameraState.SetZeroTransform(snapshot.ZeroPosition, snapshot.ZeroRotation);
    // The camera keeps turning with the tracker as it points now, from this frame on.
    CameraState.ClearTrackedMovement(0);
    CameraState.ClearOffsets();
    CameraState.AddPositionOffset({snapshot.CameraPosition.x - snapshot.ZeroPosition.x,
                                   snapshot.CameraPosition.y - snapshot.ZeroPosition.y,
                                   snapshot.CameraPosition.z - snapshot.ZeroPosition.z});
    // Locked axes hold the camera where it arrives.
    CameraState.RebaseAxisLocks(AxisInputSettings(), GlobalSettingsStore->GetAxisInputSettings());
    // The tracker has turned since: the global offset takes up the difference, whatever the
    // offsets' pitch and roll, so the camera arrives at the stored rotation. A rotation lock keeps
    // the operator from turning the offsets, not the camera from arriving: it holds the arrival.
    CameraState.ArriveAtRotation(ExchangeBack(snapshot.LocalRotation), snapshot.CameraRotation);
    CameraState.PlatformRebasePending = 1;
    // A snapshot taken on a platform turns platforming back on.
    project.SetPlatformSettings(snapshot.Platforming);
}

void Main::RestoreSnapshot(SnapshotData& snapshot, bool& lensFound, bool& cameraFound)
{
    ProjectSettings& project = *ProjectSettingsStore;
    GlobalSettings& global = *GlobalSettingsStore;
    project.SetMasterSequenceSettings(snapshot.MasterSequence);
    project.SetFocusSettings(snapshot.Focus);
    lensFound = global.GetLensProfile(snapshot.Camera.LensProfile) != nullptr;
    cameraFound = global.GetCameraProfile(snapshot.Camera.CameraProfile) != nullptr;

    // A format the store already keeps in the sensor's form is chosen again rather than added
    // once more: an unnamed sensor is kept under another name and would never match by name.
    const OutputFormat* selected = global.GetOutputFormat(snapshot.Camera.OutputFormat);
    if (selected == nullptr || !(*selected == snapshot.Sensor))
    {
        const OutputFormat stored = GlobalSettings::StoredOutputFormat(snapshot.Sensor);
        uint32_t id = 0;
        for (const auto& [formatId, format] : global.OutputFormats())
            if (format == stored)
            {
                id = formatId;
                break;
            }
        if (id == 0)
        {
            snapshot.Sensor.ID = 0;
            id = global.SetOutputFormat(0, snapshot.Sensor);
        }
        if (id != 0)
            snapshot.Camera.OutputFormat = id;
    }

    FixedArray<uint32_t, 16> formats;
    formats.Add(snapshot.Camera.OutputFormat);
    const FixedArray<uint32_t, 16>& listed = snapshot.CameraProfile.OutputFormats;
    for (int32_t i = 0; i < std::min(listed.Count, int32_t{16}); ++i)
        if (listed.Items[i] != snapshot.Camera.OutputFormat && global.GetOutputFormat(listed.Items[i]) != nullptr)
            formats.Add(listed.Items[i]);
    snapshot.CameraProfile.OutputFormats = formats;

    CameraParamsStore->SetCameraSettings(snapshot.Camera);
    CameraParamsStore->SetCameraParameters(snapshot.FStop, snapshot.FocalLength, snapshot.ShutterAngle, snapshot.ISO,
                                           snapshot.NDFilter);
    // The joystick speed stays; the store re-bases the axes whose lock changes.
    AxisInputSettings input = global.GetAxisInputSettings();
    input.SetLocks(snapshot.AxisLockSettings);
    global.SetAxisInputSettings(input);
}

void Main::ReloadSnapshots()
{
    ProjectSettings& project = *ProjectSettingsStore;
    if (SerializerStore->HasAbsoluteProjectFolder())
        SerializerStore->SaveSnapshots(project, *GlobalSettingsStore, false);
    // A change whose file could not be written is not given up for what the files hold.
    ProjectSettings::PendingSnapshots unsaved = project.TakePendingSnapshots();
    project.ClearSnapshots();
    SerializerStore->LoadSnapshots(project, *GlobalSettingsStore);
    project.RestorePendingSnapshots(std::move(unsaved));
}

}
