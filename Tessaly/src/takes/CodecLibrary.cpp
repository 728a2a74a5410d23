#include "takes/CodecLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Tessaly
{

namespace
{

constexpr char CodecLibraryName[] = "libTessalyCodecs.so";

struct LoadedCodecs
{
    CodecFunctions Functions;
    std::string Problem; // empty when loaded
};

// The library or program this code is linked into: libTessaly.so, or a test program when it
// links the core's objects. Null when the loader does not know it.
link_map* CoreModule()
{
    Dl_info info{};
    link_map* module = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&CoreModule), &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) == 0)
        return nullptr;
    return module;
}

// The main program's entry has no name.
bool IsMainProgram(const link_map& module)
{
    return module.l_name == nullptr || module.l_name[0] == '\0';
}

std::filesystem::path CoreModuleFolder(const link_map& module)
{
    std::error_code error;
    if (IsMainProgram(module))
        return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    return std::filesystem::path(module.l_name).parent_path();
}

std::string LoaderError()
{
    const char* text = dlerror();
    return text != nullptr ? text : "unknown error";
}

// The folders the loader searches for the module holding the core, its run path first. A plain
// name given to dlopen is searched from the caller's run path, and under AddressSanitizer the
// caller is the sanitizer's interceptor, so the core searches them itself.
std::vector<std::filesystem::path> CoreSearchFolders(const link_map& module)
{
    std::vector<std::filesystem::path> folders;
    void* handle = dlopen(IsMainProgram(module) ? nullptr : module.l_name, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr)
        return folders;
    Dl_serinfo size{};
    if (dlinfo(handle, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size >= sizeof(Dl_serinfo))
    {
        std::vector<std::max_align_t> storage(size.dls_size / sizeof(std::max_align_t) + 1);
        auto* paths = reinterpret_cast<Dl_serinfo*>(storage.data());
        *paths = size;
        if (dlinfo(handle, RTLD_DI_SERINFO, paths) == 0)
            for (unsigned int index = 0; index < paths->dls_cnt; ++index)
                folders.emplace_back(paths->dls_serpath[index].dls_name);
    }
    dlclose(handle);
    return folders;
}

void* OpenCodecLibrary(std::string& problem)
{
    std::vector<std::filesystem::path> folders;
    if (const link_map* module = CoreModule())
    {
        folders = CoreSearchFolders(*module);
        folders.insert(folders.begin(), CoreModuleFolder(*module));
    }
    std::error_code error;
    for (const std::filesystem::path& folder : folders)
    {
        if (folder.empty() || !std::filesystem::exists(folder / CodecLibraryName, error))
            continue;
        if (void* handle = dlopen((folder / CodecLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL))
            return handle;
        problem += LoaderError() + "; ";
    }
    if (void* handle = dlopen(CodecLibraryName, RTLD_NOW | RTLD_LOCAL))
        return handle;
    problem += LoaderError();
    return nullptr;
}

template <typename Function> bool FindFunction(void* library, const char* name, Function& function, std::string& problem)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr)
        problem = LoaderError();
    return function != nullptr;
}

LoadedCodecs Load()
{
    LoadedCodecs codecs;
    std::string problem;
    // Never closed: OpenCV and the libraries it brings are not made to be unloaded.
    void* library = OpenCodecLibrary(problem);
    CodecFunctions& functions = codecs.Functions;
    if (library == nullptr || !FindFunction(library, "TessalyCodecs_OpenVideo", functions.OpenVideo, problem) ||
        !FindFunction(library, "TessalyCodecs_WriteVideoFrame", functions.WriteVideoFrame, problem) ||
        !FindFunction(library, "TessalyCodecs_CloseVideo", functions.CloseVideo, problem) ||
        !FindFunction(library, "TessalyCodecs_EncodeImage", functions.EncodeImage, problem))
        codecs.Problem = std::string("could not load the codec library ") + CodecLibraryName + " (" + problem + ")";
    return codecs;
}

}

const CodecFunctions* LoadCodecLibrary(std::string& problem)
{
    static const LoadedCodecs codecs = Load();
    problem = codecs.Problem;
    return codecs.Problem.empty() ? &codecs.Functions : nullptr;
}

}
