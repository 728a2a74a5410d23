// UTexture: the base of the engine's textures. Its pixels live in a render resource that
// UpdateResource (re)makes; the old one is released on the render thread once the commands
// queued before have run. TextureReference is a stable RHI name for whatever texture the
// resource currently has: none after a release.
#pragma once

#include "RHIResources.h"
#include "UObject/Object.h"

#include <atomic>

#include "Texture.generated.h"

class FTextureResource;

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

	FTextureReference TextureReference;

protected:
	virtual FTextureResource* CreateResource() { return nullptr; }

private:
	std::atomic<FTextureResource*> Resource{nullptr};
};
