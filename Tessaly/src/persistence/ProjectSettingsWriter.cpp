/*
 * Turns the project store and the live camera into the text of the settings document, in three
 * steps. ProjectSettingsOf collects the current values, ProjectSettingsDocument builds the JSON
 * from those values alone, and WriteProjectSettings joins the two and dumps the result. The middle
 * step needs neither the store nor the camera, so it works on any collected set of values.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "core/camera/CameraParameters.h"
#include "core/camera/CameraStateTracking.h"
#include "core/settings/ProjectSettings.h"
#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"
#include "persistence/OverlayJson.h"
#include "persistence/ProjectDocumentKeys.h"
#include "persistence/ProjectRecordJson.h"
#include "persistence/Serialization.h"
#include "persistence/SimulcamJson.h"

namespace Tessaly
{

// The sections are records; the values at the top come from the live camera's getters and the
// store's fields one by one, as the reader hands them to setters.
ProjectSettingsValues Serialization::ProjectSettingsOf(const ProjectSettings& project, LiveCamera camera)
{
    const CameraParameters& lens = camera.Lens;
    CameraStateTracking& tracking = camera.Tracking;
    // The values are matched by position, so their order must follow the members of
    // ProjectSettingsValues. Focal length comes before f-stop here; swapping the two floats would
    // still compile and would store 50 as 2.8 and 2.8 as 50.
    return {project.GetPlatformSettings(),
            project.GetFocusSettings(),
            project.GetMasterSequenceSettings(),
            project.GetCameraSettings(),
            project.GetSimulcamMediaSettings(),
            project.GetAllActorSettings(),
            project.GetOverlayData(),
            lens.GetFocalLength(),
            lens.GetFStop(),
            lens.GetShutterAngle(),
            lens.GetISO(),
            lens.GetNDFilterStrength(),
            tracking.ZeroPosition,
            tracking.ZeroRotation,
            tracking.GetCameraTransform().Position,
            project.GetOutputColorSpace(),
            project.GetApplicationMode(),
            project.GetExposureMode(),
            project.GetProjectTimebase()};
}

nlohmann::json Serialization::ProjectSettingsDocument(const ProjectSettingsValues& values)
{
    // The order of the calls below does not set the order in the file: nlohmann::json keeps
    // members sorted by key.
    nlohmann::json document = nlohmann::json::object();
    PlatformSettingsToJSON(document, values.Platform);
    FocusSettingsToJSON(document, values.Focus);
    MasterSeqSettingsToJSON(document, values.MasterSequence);
    CamSettingsToJSON(document, values.Camera);
    SimulcamMediaSettingsToJSON(document, values.SimulcamMedia);
    SimulcamActorSettingsToJSON(document, values.Actors);
    OverlayDataToJSON(document, values.Overlays);
    document[ProjectKey::FocalLength] = FloatToJSON(values.FocalLength);
    document[ProjectKey::FStop] = FloatToJSON(values.FStop);
    document[ProjectKey::ShutterAngle] = FloatToJSON(values.ShutterAngle);
    document[ProjectKey::ISO] = values.ISO;
    document[ProjectKey::NDFilter] = FloatToJSON(values.NDFilterStrength);
    Vec3ToJSON(document, ProjectKey::ZeroPosition, values.ZeroPosition);
    QuatToJSON(document, ProjectKey::ZeroRotation, values.ZeroRotation);
    // The reader subtracts the zero position from this one to get an offset: zero x 100 and
    // position x 130 load as an offset of 30.
    Vec3ToJSON(document, ProjectKey::Position, values.Position);
    document[ProjectKey::OutputColorSpace] = StringToJSON(values.OutputColorSpace);
    // The mode bytes are enumerations: signed integers in the file.
    document[ProjectKey::ApplicationMode] = int32_t{values.ApplicationMode};
    // The braces refuse a narrowing conversion at compile time. A byte of 200 is written as 200,
    // and the reader's cast to uint8_t gives 200 back.
    document[ProjectKey::ExposureMode] = int32_t{values.ExposureMode};
    document[ProjectKey::ProjectTimebase] = int32_t{values.ProjectTimebase};
    return document;
}

// The store is const here, so writing the text does not mark it saved.
std::string Serialization::WriteProjectSettings(const ProjectSettings& project, LiveCamera camera)
{
    return DumpDocument(ProjectSettingsDocument(ProjectSettingsOf(project, camera)));
}

}
