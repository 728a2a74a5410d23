/*
 * Loads a shared library from a path and drives it through its exported C functions, each looked
 * up by name at the moment of the call. The constructor either ends with a usable handle or
 * throws, so the other methods pass the handle on without checking it. The handle is not closed
 * here, so the library outlives the object.
 */
#include "takes/HalvardStandIn.h"

#include <dlfcn.h>

#include <stdexcept>

namespace TessalyTest
{

HalvardStandIn::HalvardStandIn(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL))
{
    // RTLD_NOW makes a library with an unresolved function fail here, not at some later call.
    if (handle == nullptr)
        throw std::runtime_error(std::string("Cannot load the Halvard stand-in: ") + dlerror());
}

// The caller supplies the signature and nothing compares it with the export, so both must be
// changed together.
template <typename Function>
Function HalvardStandIn::Find(const char* name) const
{
    const auto function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr)
        throw std::runtime_error(std::string("The Halvard stand-in lacks ") + name);
    return function;
}

void HalvardStandIn::SetOpenScenes(const std::vector<uint64_t>& sceneIds) const
{
    Find<void (*)(const uint64_t*, int32_t)>("HalvardStandIn_SetOpenScenes")(sceneIds.data(),
                                                                             static_cast<int32_t>(sceneIds.size()));
}

void HalvardStandIn::SetSceneName(uint64_t sceneId, const char* name) const
{
    Find<void (*)(uint64_t, const char*)>("HalvardStandIn_SetSceneName")(sceneId, name);
}

void HalvardStandIn::AddCheckpoint(const Tessaly::ShotTrackingCheckpoint& checkpoint) const
{
    Find<void (*)(const Tessaly::ShotTrackingCheckpoint*)>("HalvardStandIn_AddCheckpoint")(&checkpoint);
}

int32_t HalvardStandIn::CallCount(const char* exportName) const
{
    return Find<int32_t (*)(const char*)>("HalvardStandIn_CallCount")(exportName);
}

std::string HalvardStandIn::LastStoppedTake() const
{
    return Find<const char* (*)()>("HalvardStandIn_LastStoppedTake")();
}

std::pair<int32_t, uint64_t> HalvardStandIn::LastFinishedExport() const
{
    std::pair<int32_t, uint64_t> finished;
    Find<void (*)(int32_t*, uint64_t*)>("HalvardStandIn_LastFinishedExport")(&finished.first, &finished.second);
    return finished;
}

}
