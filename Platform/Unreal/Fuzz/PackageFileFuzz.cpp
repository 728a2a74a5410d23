// A package file in a project's Content folder as the engine stand-in loads it: the objects of
// the stand-in's fixture classes (references to other packages, structs, sets, inner objects)
// or of any other reflected path, their properties read, and the package saved again, which
// keeps a partly read file beside the fresh one. No read may pass the text's end, no type that
// is not a class may be made, and a load never aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ForgetPackages.h"
#include "ReflectionFixture.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"
#include "UObject/UObjectGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::filesystem::path content = [] {
        // The fixture classes are registered with their library; naming one keeps it linked.
        (void)UReflectionFixture::StaticClass();
        const std::filesystem::path project = std::filesystem::temp_directory_path() / ("PackageFileFuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(project / "Content" / "Fuzz");
        setenv("UE_PROJECT_DIR", project.c_str(), 1);
        return project / "Content" / "Fuzz";
    }();
    std::error_code error;
    std::filesystem::remove(content / "Package.uasset.unreadable", error);
    std::ofstream(content / "Package.uasset", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (UPackage* package = LoadPackage(nullptr, TEXT("/Game/Fuzz/Package"), 0))
    {
        FSavePackageArgs args;
        args.TopLevelFlags = RF_Public | RF_Standalone;
        UPackage::SavePackage(package, nullptr, UTF8_TO_TCHAR((content / "Package.uasset").c_str()), args);
    }
    PackageTest::ForgetPackagesUnder(TEXT("/Game/"));
    return 0;
}
