// A ".ulens" lens file as the lens import reads it: its text parsed as one JSON object by the
// engine stand-in's Json module, read and checked by the calibration plug-in's exchange, then
// written into a lens file. Malformed text must fail cleanly, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "JsonObjectWrapper.h"
#include "LensFile.h"
#include "LensFileExchangeFormat.h"
#include "UObject/Package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ULensFile* lensFile = [] {
        ULensFile* made = NewObject<ULensFile>(GetTransientPackage(), TEXT("FuzzedLens"));
        made->AddToRoot();
        return made;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    FJsonObjectWrapper json;
    if (!json.JsonObjectFromString(UTF8_TO_TCHAR(text.c_str()))) return 0;
    bool read = false;
    const FLensFileExchange exchange(json.JsonObject.ToSharedRef(), read, nullptr);
    if (read) exchange.PopulateLensFile(*lensFile);
    return 0;
}
