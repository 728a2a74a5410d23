#pragma once

#include "Tessaly/Export.h"
#include "Tessaly/String.h"

// The settings files on demand: export and import of either document, the save at shut-down
// and the reset of every setting.
namespace Tessaly::API
{

// Writes the per-user settings document to the path as given.
TESSALY_C_API bool CFG_SaveConfigTo(const String& path);
// Loads a per-user settings document and writes it to "GlobalSettings.cfg" at once; false
// when the file cannot be read or is no settings document, and then nothing changes. Also
// false when the loaded settings could not be written; a later save tries again.
TESSALY_C_API bool CFG_LoadConfigFrom(const String& path);
// The same for the project settings and "ProjectSettings.cfg".
TESSALY_C_API bool CFG_LoadProjectSettingsFrom(const String& path);
// Writes what changed, or everything when forced; only for an absolute project folder.
TESSALY_C_API void CFG_ForceSaveAll(bool force);
// Refused while a tracker is connected.
TESSALY_C_API bool CFG_ResetAllSettingsToDefault();

}
