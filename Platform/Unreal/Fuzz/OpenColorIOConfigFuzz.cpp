// A configuration file as the engine stand-in's OpenColorIO configuration reloads it: read and
// checked by the library, its colour spaces matched, a pixel converted between two of them.
// No library exception may escape.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include <unistd.h>

#include "OpenColorIOConfiguration.h"
#include "UObject/Package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file = "/tmp/OpenColorIOConfigFuzz-" + std::to_string(getpid()) + ".ocio";
    static UOpenColorIOConfiguration* config = [] {
        UOpenColorIOConfiguration* made = NewObject<UOpenColorIOConfiguration>(GetTransientPackage());
        made->AddToRoot();
        made->ConfigurationFile.FilePath = UTF8_TO_TCHAR(file.c_str());
        return made;
    }();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    config->DesiredColorSpaces = {FOpenColorIOColorSpace(TEXT("Utility - Linear - Rec.709"), INDEX_NONE, TEXT("")),
        FOpenColorIOColorSpace(TEXT("Output - Rec.709"), INDEX_NONE, TEXT(""))};
    config->ReloadExistingColorspaces(false);
    FOpenColorIOColorConversionSettings settings;
    settings.ConfigurationSource = config;
    settings.SourceColorSpace = config->DesiredColorSpaces[0];
    settings.DestinationColorSpace = config->DesiredColorSpaces[1];
    TArray<FColor> pixels = {FColor(200, 100, 50, 255)};
    UE::StandIn::ApplyColorConversion(settings, pixels);
    return 0;
}
