/*
 * Finds a product module already mapped into the process and binds its functions into the slots of
 * one shared object. Refresh walks the loaded paths in loader order and stops at the first match,
 * whose handle GrabAPIFunctions uses to fill the slots. IsInstalled tells whether the full set is
 * bound, and the checkpoint calls search again while it is not.
 */
#include "takes/HlvdInterop.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <vector>

namespace Tessaly
{

namespace
{

constexpr size_t MaxModules = 4096;

// Called by the loader for each module in load order; the main program comes first, with an
// empty name. A list cut short by a failure is no list at all.
int CollectModulePath(dl_phdr_info* info, size_t, void* data) noexcept
{
    auto& paths = *static_cast<std::vector<std::string>*>(data);
    try
    {
        paths.emplace_back(info->dlpi_name ? info->dlpi_name : "");
    }
    catch (...)
    {
        // An exception must not leave this callback: it is noexcept, so one escaping would end the
        // process. Non-zero stops the walk.
        paths.clear();
        return 1;
    }
    return paths.size() < MaxModules ? 0 : 1;
}

std::vector<std::string> LoadedModulePaths()
{
    std::vector<std::string> paths;
    // The paths are copied during the walk and used after it, so dlopen is not called from inside
    // the loader's callback.
    dl_iterate_phdr(CollectModulePath, &paths);
    return paths;
}

}

HlvdInterop& HlvdInterop::Get()
{
    static HlvdInterop interop;
    return interop;
}

void HlvdInterop::Refresh()
{
    for (const std::string& path : LoadedModulePaths())
    {
        if (path.empty())
            continue;
        // The name may stand anywhere in the path, so a suffixed file such as HalvardCore.so.2
        // matches too.
        const bool isProduct = std::any_of(moduleNames.begin(), moduleNames.end(), [&path](const std::string& name)
                                           { return path.find(name) != std::string::npos; });
        if (!isProduct)
            continue;
        // RTLD_NOLOAD never loads anything, but it does add a reference; the handle is kept for
        // the life of the process and never closed, so that reference is never given back.
        moduleHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (moduleHandle == nullptr)
            TESSALY_LOG(Level::Error, "Found Halvard module '" + path + "' but couldn't get handle!");
        else if (GrabAPIFunctions())
            TESSALY_LOG(Level::Info, "Halvard module found!");
        else
            TESSALY_LOG(Level::Error, "Found Halvard module '" + path +
                                          "' but couldn't grab all API functions! Did the Halvard API change?");
        // The first match ends the search even when its handle or functions could not be had;
        // later modules are not tried.
        return;
    }
    TESSALY_LOG(Level::Verbose, "Halvard is not present!");
    moduleHandle = nullptr;
}

bool HlvdInterop::GrabAPIFunctions()
{
    if (moduleHandle == nullptr)
    {
        TESSALY_LOG(Level::Error, "Halvard module handler is NULL!");
        return false;
    }
    std::vector<std::string> missing;
    const auto bind = [&](auto& slot, const std::string& name) {
        // Bind writes the slot either way, so a name not found leaves null there. Names are
        // gathered rather than stopping at the first, so the log shows every missing one.
        if (!Bind(slot, name))
            missing.push_back(name);
    };
    bind(SetAssetViewMode, "SetAssetViewMode");
    bind(IsAssetInViewMode, "IsAssetInViewMode");
    bind(GetMyOpenScenes, "GetMyOpenScenes");
    bind(GetHistoryEnd, "GetHistoryEnd");
    bind(GetStringProperty, "GetStringProperty");
    bind(GetCheckpointInformationAtIndex, "GetCheckpointInformationAtIndex");
    bind(GetNumCheckpoints, "GetNumCheckpoints");
    bind(LoadCheckpoint, "LoadCheckpoint");
    bind(UnloadCheckpoint, "UnloadCheckpoint");
    bind(UnloadLoadedCheckpoint, "UnloadLoadedCheckpoint");
    bind(BroadcastVantorRecordingStop, "BroadcastVantorRecordingStop");
    bind(BroadcastVantorFinishLevelSequenceExport, "BroadcastVantorFinishLevelSequenceExport");
    bind(GetLoadedCheckpointID, "GetLoadedCheckpointID");
    for (const std::string& name : missing)
        TESSALY_LOG(Level::Error, "Could not find " + name + " in Halvard API!");
    return IsInstalled();
}

void* HlvdInterop::GetFuncAddress(const std::string& name) const
{
    // The null test matters: glibc takes a null handle as RTLD_DEFAULT, and dlsym would then
    // search the whole process for the name.
    return moduleHandle == nullptr ? nullptr : dlsym(moduleHandle, name.c_str());
}

bool HlvdInterop::IsInstalled() const
{
    // Every slot GrabAPIFunctions binds is required; IsInViewMode is left out because it stays
    // null.
    return SetAssetViewMode && IsAssetInViewMode && GetMyOpenScenes && BroadcastVantorRecordingStop &&
           BroadcastVantorFinishLevelSequenceExport && GetHistoryEnd && GetStringProperty && LoadCheckpoint &&
           UnloadCheckpoint && UnloadLoadedCheckpoint && GetLoadedCheckpointID && GetNumCheckpoints &&
           GetCheckpointInformationAtIndex;
}

bool HlvdInterop::EnterCheckpoint(const ShotTrackingCheckpoint& checkpoint)
{
    if (!IsInstalled())
        Refresh();
    // Only this one slot is tested, so a product lacking some other function can still load a
    // checkpoint.
    return LoadCheckpoint && LoadCheckpoint(&checkpoint);
}

bool HlvdInterop::ExitCheckpoint(const ShotTrackingCheckpoint& checkpoint)
{
    if (!IsInstalled())
        Refresh();
    return UnloadCheckpoint && UnloadCheckpoint(&checkpoint);
}

}
