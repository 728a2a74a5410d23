#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/LogQueue.h"
#include "core/camera/CameraParameters.h"
#include "core/camera/CameraStateTracking.h"
#include "core/settings/ProjectSettings.h"
#include "persistence/DocumentDepth.h"
#include "persistence/JsonRead.h"
#include "persistence/OverlayJson.h"
#include "persistence/ProjectDocumentKeys.h"
#include "persistence/ProjectRecordJson.h"
#include "persistence/Serialization.h"
#include "persistence/SimulcamJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

// Everything the document gives the store, read whole before the store is touched.
struct ProjectDocument
{
    PlatformSettings Platforming;
    FocusSettings Focus;
    MasterSequenceSettings MasterSequence;
    SimulcamMediaSettings SimulcamMedia;
    SimulcamActorMap SimulcamActors;
    OverlayData Overlays;
    CameraSettings Camera;
};

// The text as a settings document, or nothing, with the reason logged.
std::optional<Json> Parse(const std::string& text, const ReadSite& site)
{
    if (RefuseDeepDocument(text, site))
        return std::nullopt;
    Json document;
    try
    {
        document = Json::parse(text);
    }
    catch (const Json::exception& error)
    {
        ReportRead(site, Level::Error, std::string("The project settings are not JSON: ") + error.what());
        return std::nullopt;
    }
    if (!document.is_object())
    {
        ReportRead(site, Level::Error,
                   std::string("The project settings are a JSON ") + document.type_name() + ", not an object.");
        return std::nullopt;
    }
    const auto holds = [&](const char* key) { return HasMember(document, key); };
    if (std::none_of(std::begin(ProjectKey::ReadKeys), std::end(ProjectKey::ReadKeys), holds))
    {
        ReportRead(site, Level::Error, "The project settings hold none of their keys.");
        return std::nullopt;
    }
    return document;
}

// Absent keys take the defaults, as the sections' readers do.
ProjectDocument Read(const Json& document)
{
    ProjectDocument read;
    read.Platforming = GetPlatformSettingsfromJSN(document);
    read.Focus = GetFocusSettingsfromJSN(document);
    read.MasterSequence = GetMasterSeqSettingsfromJSN(document);
    read.SimulcamMedia = GetSimulcamMediaSettingsFromJSN(document);
    read.SimulcamActors = GetSimulcamActorSettingsFromJSN(document);
    read.Overlays = GetOverlayDataFromJSON(document);
    read.Camera = GetCamSettingsfromJSN(document);
    return read;
}

// An absent lens value keeps the camera's current one; all five pass the equipped lens's limits.
void LoadLensValues(const Json& document, const ReadSite& site, CameraParameters& lens)
{
    float fStop = lens.GetFStop();
    float focalLength = lens.GetFocalLength();
    float shutterAngle = lens.GetShutterAngle();
    int32_t iso = lens.GetISO();
    float ndFilter = lens.GetNDFilterStrength();
    GuardedRead(document, ProjectKey::FStop, fStop, site);
    GuardedRead(document, ProjectKey::FocalLength, focalLength, site);
    GuardedRead(document, ProjectKey::ShutterAngle, shutterAngle, site);
    GuardedRead(document, ProjectKey::ISO, iso, site);
    GuardedRead(document, ProjectKey::NDFilter, ndFilter, site);
    lens.SetCameraParameters(fStop, focalLength, shutterAngle, iso, ndFilter);
}

// The camera comes back where it was written: the zero transform (refused while platforming),
// then the offsets cleared and the stored position taken up as an offset from the zero read.
// The axis locks are the operator's, kept in the per-user file: loading leaves them alone.
void LoadCameraPlacement(const Json& document, CameraStateTracking& tracking)
{
    const Vector zeroPosition = LoadVec3(document, ProjectKey::ZeroPosition);
    tracking.SetZeroTransform(zeroPosition, LoadQuat(document, ProjectKey::ZeroRotation));
    tracking.ClearOffsets();
    tracking.ClearTrackingOffset(CameraStateTracking::KeepWholeTrackedPosition);
    tracking.AddPositionOffset(LoadVec3(document, ProjectKey::Position) - zeroPosition);
}

void LoadModes(const Json& document, const ReadSite& site, ProjectSettings& project)
{
    String colorSpace;
    GuardedRead(document, ProjectKey::OutputColorSpace, colorSpace, site);
    project.SetOutputColorSpace(colorSpace);
    // Enumerations stored as signed integers; only their low byte is the mode.
    int32_t applicationMode = 0;
    int32_t exposureMode = 0;
    int32_t timebase = 0;
    GuardedRead(document, ProjectKey::ApplicationMode, applicationMode, site);
    GuardedRead(document, ProjectKey::ExposureMode, exposureMode, site);
    GuardedRead(document, ProjectKey::ProjectTimebase, timebase, site);
    project.SetApplicationMode(static_cast<uint8_t>(applicationMode));
    project.SetExposureMode(static_cast<uint8_t>(exposureMode));
    project.SetProjectTimebase(static_cast<uint8_t>(timebase));
}

// Through the store's setters, so their callbacks fire. Ends clean: nothing loaded is written back.
void Apply(ProjectDocument&& read, const Json& document, const ReadSite& site, ProjectSettings& project,
           LiveCamera camera)
{
    project.SetPlatformSettings(read.Platforming);
    project.SetFocusSettings(read.Focus);
    project.SetMasterSequenceSettings(read.MasterSequence);
    project.SetSimulcamMediaSettings(read.SimulcamMedia);
    project.ReplaceAllActorSettings(std::move(read.SimulcamActors));
    project.SetOverlayData(read.Overlays, ChangeSource::SettingsFile);
    if (!camera.Lens.SetCameraSettings(read.Camera))
        ReportRead(site, Level::Warning, "Unable to apply camera settings from loading config");
    LoadLensValues(document, site, camera.Lens);
    LoadCameraPlacement(document, camera.Tracking);
    LoadModes(document, site, project);
    project.MarkSaved();
}

}

bool Serialization::LoadProjectSettings(const std::string& text, ProjectSettings& project, LiveCamera camera)
{
    const ReadSite site = TESSALY_READ_SITE;
    try
    {
        std::optional<Json> document = Parse(text, site);
        if (!document)
            return false;
        Apply(Read(*document), *document, site, project, camera);
        return true;
    }
    catch (const std::exception& error)
    {
        ReportRead(site, Level::Error, std::string("Stopped loading the project settings: ") + error.what());
    }
    catch (...)
    {
        ReportRead(site, Level::Error, "Stopped loading the project settings.");
    }
    return false;
}

}
