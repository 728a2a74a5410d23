#pragma once

#include <span>

#include <nlohmann/json.hpp>

#include "persistence/JsonRead.h"

// The top-level members of the per-user settings document, each with its writer and reader.
namespace Tessaly
{

class BindingManager;
class GlobalSettings;

struct GlobalSettingsSection
{
    const char* Key;
    // Sets the member of the document under the key.
    void (*Write)(nlohmann::json& document, const char* key, const GlobalSettings& store,
                  const BindingManager& bindings);
    // Reads the member under the key, when the section is there to read, through the store's
    // setters and add functions.
    void (*Read)(const nlohmann::json& document, const char* key, GlobalSettings& store, BindingManager& bindings,
                 const ReadSite& site);
};

// In the order the reader takes them.
std::span<const GlobalSettingsSection> GlobalSettingsSections();

}
