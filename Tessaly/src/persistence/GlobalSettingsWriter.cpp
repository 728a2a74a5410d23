/*
 * Builds the per-user settings document by letting each entry of the section table write its own
 * member, then adds the equipped camera's output format and turns the whole into text.
 */
#include <string>

#include "Tessaly/ProjectRecords.h"
#include "core/settings/GlobalSettings.h"
#include "persistence/GlobalSettingsSections.h"
#include "persistence/JsonWrite.h"
#include "persistence/Serialization.h"

namespace Tessaly
{

namespace
{

// For whoever reads the file: the project's format; no reader takes it back.
constexpr char SensorIdKey[] = "SensorID";

}

nlohmann::json Serialization::GlobalSettingsDocument(const GlobalSettings& global, GlobalPeers peers)
{
    nlohmann::json document = nlohmann::json::object();
    for (const GlobalSettingsSection& section : GlobalSettingsSections())
        section.Write(document, section.Key, global, peers.Bindings);
    // Set after the sections, so it would replace a section member of the same key.
    SetMember(document, SensorIdKey, peers.EquippedCamera.OutputFormat);
    return document;
}

std::string Serialization::WriteGlobalSettings(const GlobalSettings& global, GlobalPeers peers)
{
    return DumpDocument(GlobalSettingsDocument(global, peers));
}

}
