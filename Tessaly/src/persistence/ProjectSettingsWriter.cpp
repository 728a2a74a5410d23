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
nlohmann::json Serialization::ProjectSettingsDocument(const ProjectSettings& project, LiveCamera camera)
{
    nlohmann::json document = nlohmann::json::object();
    PlatformSettingsToJSON(document, project.GetPlatformSettings());
    FocusSettingsToJSON(document, project.GetFocusSettings());
    MasterSeqSettingsToJSON(document, project.GetMasterSequenceSettings());
    CamSettingsToJSON(document, project.GetCameraSettings());
    SimulcamMediaSettingsToJSON(document, project.GetSimulcamMediaSettings());
    SimulcamActorSettingsToJSON(document, project.GetAllActorSettings());
    OverlayDataToJSON(document, project.GetOverlayData());
    const CameraParameters& lens = camera.Lens;
    document[ProjectKey::FocalLength] = FloatToJSON(lens.GetFocalLength());
    document[ProjectKey::FStop] = FloatToJSON(lens.GetFStop());
    document[ProjectKey::ShutterAngle] = FloatToJSON(lens.GetShutterAngle());
    document[ProjectKey::ISO] = lens.GetISO();
    document[ProjectKey::NDFilter] = FloatToJSON(lens.GetNDFilterStrength());
    CameraStateTracking& tracking = camera.Tracking;
    Vec3ToJSON(document, ProjectKey::ZeroPosition, tracking.ZeroPosition);
    QuatToJSON(document, ProjectKey::ZeroRotation, tracking.ZeroRotation);
    Vec3ToJSON(document, ProjectKey::Position, tracking.GetCameraTransform().Position);
    document[ProjectKey::OutputColorSpace] = StringToJSON(project.GetOutputColorSpace());
    // The mode bytes are enumerations: signed integers in the file.
    document[ProjectKey::ApplicationMode] = int32_t{project.GetApplicationMode()};
    document[ProjectKey::ExposureMode] = int32_t{project.GetExposureMode()};
    document[ProjectKey::ProjectTimebase] = int32_t{project.GetProjectTimebase()};
    return document;
}

std::string Serialization::WriteProjectSettings(const ProjectSettings& project, LiveCamera camera)
{
    return DumpDocument(ProjectSettingsDocument(project, camera));
}

}
