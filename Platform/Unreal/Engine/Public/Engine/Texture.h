// UTexture: the base of the engine's textures. Its pixels live in a render resource that
// UpdateResource (re)makes, from the source art (Source) where the texture has one; the old one
// is released on the render thread once the commands queued before have run. TextureReference is
// a stable RHI name for whatever texture the resource currently has: none after a release.
#pragma once

#include "Engine/TextureDefines.h"
#include "RHIResources.h"
#include "UObject/Object.h"

#include <atomic>

#include "Texture.generated.h"

class FTextureResource;
class UTexture;

// The formats of a texture's source art.
UENUM()
enum ETextureSourceFormat : int
{
	TSF_Invalid,
	TSF_G8,
	TSF_BGRA8,
	TSF_BGRE8,
	TSF_RGBA16,
	TSF_RGBA16F,
	TSF_RGBA8_DEPRECATED,
	TSF_RGBE8_DEPRECATED,
	TSF_G16,
	TSF_RGBA32F,
	TSF_R16F,
	TSF_R32F,
	TSF_MAX,
};

// A texture's source art, kept in its package: one mip of one slice, row by row. The stand-in
// keeps 8-bit BGRA and 16- and 32-bit float RGBA sources; a render resource built in the same
// format shows the source's own bytes until either is written, as the GPU's copy costs the
// process no memory.
struct ENGINE_API FTextureSource
{
	// Sizes the source and copies NewData in (zeros without it).
	void Init(int32 NewSizeX, int32 NewSizeY, int32 NewNumSlices, int32 NewNumMips, ETextureSourceFormat NewFormat, const uint8* NewData = nullptr);
	bool IsValid() const { return SizeX > 0 && SizeY > 0 && Format != TSF_Invalid; }
	int32 GetSizeX() const { return SizeX; }
	int32 GetSizeY() const { return SizeY; }
	ETextureSourceFormat GetFormat(int32 /*LayerIndex*/ = 0) const { return Format; }
	int64 GetBytesPerPixel(int32 LayerIndex) const;
	// The mip's bytes, to read or write until UnlockMip; null for a mip the source does not have.
	// Bytes a render resource shows are copied first, so it keeps what it showed.
	uint8* LockMip(int32 MipIndex);
	void UnlockMip(int32 MipIndex);

	// The bytes a pixel of that format takes; 0 for a format the stand-in does not keep.
	static int64 GetBytesPerPixel(ETextureSourceFormat Format);

private:
	friend class UTexture2D;

	int32 SizeX = 0;
	int32 SizeY = 0;
	ETextureSourceFormat Format = TSF_Invalid;
	UE::StandIn::FTextureBytesRef Data;
};

namespace UE::StandIn
{
	// How often the texture's render resource was made again.
	ENGINE_API int32 GetResourceUpdates(const UTexture& Texture);
}

struct ENGINE_API FTextureReference
{
	FTextureReference();
	FTextureReferenceRHIRef TextureReferenceRHI;
};

UCLASS(abstract, MinimalAPI, BlueprintType)
class ENGINE_API UTexture : public UObject
{
	GENERATED_BODY()

public:
	~UTexture() override;

	// Makes the render resource again; a texture that makes none has none afterwards.
	virtual void UpdateResource();
	FTextureResource* GetResource() const { return Resource.load(); }
	void ReleaseResource();

#if WITH_EDITOR
	// An edit of the texture's settings rebuilds its render resource in the new format.
	void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif

	FTextureReference TextureReference;

#if WITH_EDITORONLY_DATA
	FTextureSource Source;
#endif

	UPROPERTY(EditAnywhere, Category = "Compression")
	TEnumAsByte<enum TextureCompressionSettings> CompressionSettings = TC_Default;

	// The pixels are sRGB-encoded: a sample gives them back linear.
	UPROPERTY(EditAnywhere, Category = "Texture")
	bool SRGB = true;

protected:
	virtual FTextureResource* CreateResource() { return nullptr; }

private:
	friend int32 UE::StandIn::GetResourceUpdates(const UTexture& Texture);

	std::atomic<FTextureResource*> Resource{nullptr};
	int32 ResourceUpdates = 0;
};
