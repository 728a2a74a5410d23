#pragma once

#include <string>

// libTessaly loaded by path with RTLD_GLOBAL, so the host's calls into the exported
// String class bind to it; exports are looked up by name.
class CoreLibrary
{
public:
    explicit CoreLibrary(const std::string& path);
    ~CoreLibrary();
    CoreLibrary(const CoreLibrary&) = delete;
    CoreLibrary& operator=(const CoreLibrary&) = delete;

    bool IsLoaded() const { return handle != nullptr; }
    const std::string& Error() const { return error; }
    std::string Folder() const;

    // The export with that name as a function pointer, or null when it is missing.
    template <typename Function>
    Function Find(const char* name) const
    {
        return reinterpret_cast<Function>(Lookup(name));
    }

private:
    void* Lookup(const char* name) const;

    void* handle = nullptr;
    std::string path;
    std::string error;
};
