#include <string>

#include <nlohmann/json.hpp>

#include "core/ProjectSettings.h"
#include "persistence/JsonWrite.h"
#include "persistence/OverlayJson.h"
#include "persistence/ProjectDocumentKeys.h"
#include "persistence/ProjectRecordJson.h"
#include "persistence/Serialization.h"
#include "persistence/SimulcamJson.h"

namespace Tessaly
{

std::string Serialization::WriteProjectSettings(const ProjectSettings& project)
{
    nlohmann::json document = nlohmann::json::object();
    PlatformSettingsToJSON(document, project.Platforming);
    FocusSettingsToJSON(document, project.Focus);
    MasterSeqSettingsToJSON(document, project.MasterSequence);
    CamSettingsToJSON(document, project.Camera);
    SimulcamMediaSettingsToJSON(document, project.SimulcamMedia);
    SimulcamActorSettingsToJSON(document, project.SimulcamActors);
    OverlayDataToJSON(document, project.Overlays);
    document[ProjectKey::OutputColorSpace] = StringToJSON(project.OutputColorSpace);
    // The mode bytes are enumerations: signed integers in the file.
    document[ProjectKey::ApplicationMode] = int32_t{project.ApplicationMode};
    document[ProjectKey::ExposureMode] = int32_t{project.ExposureMode};
    document[ProjectKey::ProjectTimebase] = int32_t{project.ProjectTimebase};
    return DumpDocument(document);
}

}
