/*
 * Saves, loads and resets the global and project settings for API callers. Each CFG_ function
 * holds the core lock for its whole body and works on the one Main object, whose serializer turns
 * settings into text and back. Loading has two stages: the file's text is parsed straight into the
 * live settings, and only if that succeeds are those settings passed to the serializer's matching
 * Replace call.
 */
#include "Tessaly/API/SettingsApi.h"

#include <string>

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/FileSystem.h"
#include "core/Main.h"

namespace Tessaly::API
{

namespace
{

// Reads the file and hands its text to the loader; the store keeps its values when either fails.
template <typename Load>
bool LoadFrom(const String& path, Load&& load)
{
    std::string text;
    Serialization& serializer = Main::Get().Serializer();
    // The && keeps load from running on the text of a failed read.
    return FileSystem::Read(serializer.Folders(), path.c_str(), text, FileSystem::Location::AsGiven) && load(text);
}

}

bool CFG_SaveConfigTo(const String& path)
try
{
    CoreLock lock;
    Main& main = Main::Get();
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
    // The same peers serve the parse and the replace below, so both stages work against one set.
    const GlobalPeers peers = main.GlobalDocumentPeers();
    const auto load = [&](const std::string& text) {
        return Serialization::LoadGlobalSettings(text, main.Global(), peers);
    };
    if (!LoadFrom(path, load))
        return false;
    // A false from here comes after a successful read and parse, so it does not mean that the file
    // was unusable.
    return main.Serializer().ReplaceGlobalSettings(main.Global(), peers);
}
TESSALY_API_CATCH(false)

bool CFG_LoadProjectSettingsFrom(const String& path)
try
{
    CoreLock lock;
    Main& main = Main::Get();
    if (!LoadFrom(path,
                  [&](const std::string& text) { return Serialization::LoadProjectSettings(text, main.Project(), main.Camera()); }))
        return false;
    return main.Serializer().ReplaceProjectSettings(main.Project(), main.Camera());
}
TESSALY_API_CATCH(false)

void CFG_ForceSaveAll(bool force)
try
{
    CoreLock lock;
    Main& main = Main::Get();
    Serialization& serializer = main.Serializer();
    // Without an absolute project folder neither store is written, the global one included, and
    // the void result gives the caller no sign of it.
    if (!serializer.HasAbsoluteProjectFolder())
        return;
    // The last save of a session tries again whatever failed before.
    serializer.RetryFailedWrites();
    serializer.SaveGlobalSettings(main.Global(), main.GlobalDocumentPeers(), force);
    serializer.SaveProjectSettings(main.Project(), main.Camera(), force);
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
