#include <algorithm>
#include <string>

#include "core/Log.h"
#include "core/settings/GlobalSettings.h"
#include "persistence/DocumentDepth.h"
#include "persistence/GlobalSettingsSections.h"
#include "persistence/JsonRead.h"
#include "persistence/Serialization.h"

namespace Tessaly
{

bool Serialization::LoadGlobalSettings(const std::string& text, GlobalSettings& global, GlobalPeers peers)
{
    if (RefuseDeepDocument(text, TESSALY_READ_SITE))
        return false;
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
    {
        TESSALY_LOG(Level::Error, std::string("The settings text is no JSON document; nothing was loaded."));
        return false;
    }
    if (!document.is_object())
    {
        TESSALY_LOG(Level::Error, std::string("The settings document is no JSON object; nothing was loaded."));
        return false;
    }
    // A successful load resets what an absent section stands for, so a document that is
    // not a settings document must not get that far.
    const std::span<const GlobalSettingsSection> sections = GlobalSettingsSections();
    if (std::none_of(sections.begin(), sections.end(),
                     [&](const GlobalSettingsSection& section) { return HasMember(document, section.Key); }))
    {
        TESSALY_LOG(Level::Warning, std::string("The settings document holds no known section; nothing was loaded."));
        return false;
    }

    const ReadSite site = TESSALY_READ_SITE;
    for (const GlobalSettingsSection& section : sections)
        section.Read(document, section.Key, global, peers.Bindings, site);
    // The setters counted their changes; the file already holds them.
    global.MarkSaved();
    return true;
}

}
