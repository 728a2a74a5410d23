#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/LogQueue.h"
#include "core/ProjectSettings.h"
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

constexpr uint32_t FromSettingsReader = 0;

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
    String OutputColorSpace;
    int32_t ApplicationMode = 0;
    int32_t ExposureMode = 0;
    int32_t ProjectTimebase = 0;
};

// The text as a settings document, or nothing, with the reason logged.
std::optional<Json> Parse(const std::string& text, const ReadSite& site)
{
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
ProjectDocument Read(const Json& document, const ReadSite& site)
{
    ProjectDocument read;
    read.Platforming = GetPlatformSettingsfromJSN(document);
    read.Focus = GetFocusSettingsfromJSN(document);
    read.MasterSequence = GetMasterSeqSettingsfromJSN(document);
    read.SimulcamMedia = GetSimulcamMediaSettingsFromJSN(document);
    read.SimulcamActors = GetSimulcamActorSettingsFromJSN(document);
    read.Overlays = GetOverlayDataFromJSON(document);
    read.Camera = GetCamSettingsfromJSN(document);
    GuardedRead(document, ProjectKey::OutputColorSpace, read.OutputColorSpace, site);
    GuardedRead(document, ProjectKey::ApplicationMode, read.ApplicationMode, site);
    GuardedRead(document, ProjectKey::ExposureMode, read.ExposureMode, site);
    GuardedRead(document, ProjectKey::ProjectTimebase, read.ProjectTimebase, site);
    return read;
}

// Through the store's setters, so their callbacks fire; the platform and the master sequence
// have none and are counted here. Ends clean: nothing loaded is written back.
void Apply(ProjectDocument&& read, ProjectSettings& project)
{
    project.SetPlatformSettings(read.Platforming);
    project.SetFocusSettings(read.Focus);
    if (read.MasterSequence != project.MasterSequence)
    {
        project.MasterSequence = read.MasterSequence;
        project.CountChange(ProjectSection::MasterSequence);
    }
    project.SetSimulcamMediaSettings(read.SimulcamMedia);
    project.SimulcamActors = std::move(read.SimulcamActors);
    project.SetOverlayData(read.Overlays, FromSettingsReader);
    project.SetCameraSettings(read.Camera);
    project.SetOutputColorSpace(read.OutputColorSpace);
    project.SetApplicationMode(static_cast<uint8_t>(read.ApplicationMode));
    project.SetExposureMode(static_cast<uint8_t>(read.ExposureMode));
    project.SetProjectTimebase(static_cast<uint8_t>(read.ProjectTimebase));
    project.MarkSaved();
}

}

bool Serialization::LoadProjectSettings(const std::string& text, ProjectSettings& project)
{
    const ReadSite site = TESSALY_READ_SITE;
    try
    {
        std::optional<Json> document = Parse(text, site);
        if (!document)
            return false;
        Apply(Read(*document, site), project);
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
