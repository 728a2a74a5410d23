#include "takes/CodecLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <system_error>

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

// The folder of the library or program this code is linked into: libTessaly.so's folder, or a
// test program's when it links the core's objects.
std::filesystem::path CoreModuleFolder()
{
    Dl_info info{};
    link_map* module = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&CoreModuleFolder), &info, reinterpret_cast<void**>(&module),
                RTLD_DL_LINKMAP) == 0 ||
        module == nullptr)
        return {};
    std::error_code error;
    // The main program's entry has no name.
    if (module->l_name == nullptr || module->l_name[0] == '\0')
        return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    return std::filesystem::path(module->l_name).parent_path();
}

std::string LoaderError()
{
    const char* text = dlerror();
    return text != nullptr ? text : "unknown error";
}

void* OpenCodecLibrary(std::string& problem)
{
    const std::filesystem::path folder = CoreModuleFolder();
    std::error_code error;
    if (!folder.empty() && std::filesystem::exists(folder / CodecLibraryName, error))
    {
        if (void* handle = dlopen((folder / CodecLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL))
            return handle;
        problem = LoaderError() + "; ";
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
