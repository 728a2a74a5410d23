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

    // The export with that name as a function pointer, or null when it is missing. Prefer
    // TESSALY_FIND_EXPORT, which takes the type from the export's declaration.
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

// The export of that name, typed by its declaration in the public API headers, so the host
// never restates a signature.
#define TESSALY_FIND_EXPORT(library, name) (library).Find<decltype(&Tessaly::API::name)>(#name)
