// A package file in a project's Content folder as the engine stand-in loads it: the objects of
// the stand-in's fixture classes (references to other packages, structs, sets, inner objects)
// or of any other reflected path, their properties read, a texture's pixels read back and
// sampled as a pass samples them, and the package saved again, which keeps a partly read file
// beside the fresh one. No read may pass the text's end, no type that is not a class may be
// made, no pixel becomes a byte unclamped, and a load never aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Engine/Texture2D.h"
#include "ForgetPackages.h"
#include "ReflectionFixture.h"
#include "ScreenPass.h"
#include "TextureResource.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"

namespace
{
    // The texture drawn over a small 8-bit target by the engine's screen shaders with that filter.
    template <ESamplerFilter Filter>
    void SampleTexture(FRHITexture* Texture)
    {
        const FTextureRHIRef Target = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("Sampled"), 3, 2, PF_B8G8R8A8).SetFlags(ETextureCreateFlags::RenderTargetable));
        ScreenPassTest::DrawScreenPass<Filter>(Texture, Target);
    }

    // Each loaded texture's pixels as the brush and the compositing read them, and as a pass samples them.
    void ReadTextures(UPackage& Package)
    {
        TArray<UObject*> Objects;
        GetObjectsWithOuter(&Package, Objects, true);
        for (UObject* Object : Objects)
        {
            UTexture2D* Texture = Cast<UTexture2D>(Object);
            if (!Texture) continue;
            (void)UE::StandIn::GetTexturePixels(*Texture);
            const FTextureResource* Resource = Texture->GetResource();
            if (!Resource || !Resource->TextureRHI) continue;
            SampleTexture<SF_Point>(Resource->TextureRHI);
            SampleTexture<SF_Bilinear>(Resource->TextureRHI);
        }
    }
}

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
        ReadTextures(*package);
        FSavePackageArgs args;
        args.TopLevelFlags = RF_Public | RF_Standalone;
        UPackage::SavePackage(package, nullptr, UTF8_TO_TCHAR((content / "Package.uasset").c_str()), args);
    }
    PackageTest::ForgetPackagesUnder(TEXT("/Game/"));
    return 0;
}
