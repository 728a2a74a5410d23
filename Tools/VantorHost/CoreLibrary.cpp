#include "CoreLibrary.h"

#include <dlfcn.h>

#include <filesystem>

CoreLibrary::CoreLibrary(const std::string& libraryPath) : path(libraryPath)
{
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle)
        error = dlerror();
}

// The core is left loaded until the process ends, as the engine keeps it: its static
// objects are torn down at exit, after the host's last call.
CoreLibrary::~CoreLibrary() = default;

std::string CoreLibrary::Folder() const
{
    return std::filesystem::absolute(path).parent_path().string();
}

void* CoreLibrary::Lookup(const char* name) const
{
    return handle ? dlsym(handle, name) : nullptr;
}
