/*
 * Exports that save, load and reset settings at the host's request, each holding the core lock
 * while it works on the records Main keeps.
 */
#include "Tessaly/API/CfgApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/FileSystem.h"
#include "core/Main.h"

namespace Tessaly::API
{

bool CFG_SaveConfigTo(const String& path)
try
{
    CoreLock lock;
    Main& main = Main::Get();
    // Saving passes the same global record and peers as CFG_LoadConfigFrom, so a change to what
    // one side covers must be matched on the other.
    return FileSystem::Write(main.Serializer().Folders(), path.c_str(),
                             Serialization::WriteGlobalSettings(main.Global(), main.GlobalDocumentPeers()),
                             FileSystem::Location::AsGiven);
}
TESSALY_API_CATCH(false)

bool CFG_LoadConfigFrom(const String& path)
try
{
    CoreLock lock;
    Main& main = Main::Get();
    return main.Serializer().LoadGlobalSettingsFrom(path, main.Global(), main.GlobalDocumentPeers());
}
TESSALY_API_CATCH(false)

bool CFG_LoadProjectSettingsFrom(const String& path)
try
{
    CoreLock lock;
    Main& main = Main::Get();
    // The project and the camera are both handed over, since this load takes the two together.
    return main.Serializer().LoadProjectSettingsFrom(path, main.Project(), main.Camera());
}
TESSALY_API_CATCH(false)

void CFG_ForceSaveAll(bool force)
try
{
    CoreLock lock;
    Main::Get().ForceSaveAll(force);
}
TESSALY_API_CATCH_VOID

bool CFG_ResetAllSettingsToDefault()
try
{
    CoreLock lock;
    return Main::Get().ResetSettings();
}
TESSALY_API_CATCH(false)

}
