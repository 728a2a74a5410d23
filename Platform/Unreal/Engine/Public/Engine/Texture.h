// UTexture: the base of the engine's textures. Its pixels live in a render resource that
// UpdateResource (re)makes; the old one is released on the render thread once the commands
// queued before have run. TextureReference is a stable RHI name for whatever texture the
// resource currently has: none after a release.
#pragma once

#include "Engine/TextureDefines.h"
#include "RHIResources.h"
#include "UObject/Object.h"

#include <atomic>

#include "Texture.generated.h"

class FTextureResource;
class UTexture;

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
