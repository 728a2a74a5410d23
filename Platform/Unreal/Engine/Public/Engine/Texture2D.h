// UTexture2D: a 2-D texture asset (an ST map of a lens, an icon, a thumbnail made from pixels).
#pragma once

#include "Engine/Texture.h"
#include "RHITypes.h"
#include "Templates/Function.h"

#include <atomic>

#include "Texture2D.generated.h"

class UTexture2D;
struct FCreateTexture2DParameters;

namespace UE::StandIn
{
	// The pixels a texture made from pixels shows, row by row, once the render thread has run
	// the updates queued before; empty for any other texture. Game thread only.
	ENGINE_API const TArray<FColor>& GetTexturePixels(const UTexture2D& Texture);
	// How many UpdateTextureRegions calls the texture was given.
	ENGINE_API int32 GetRegionUpdates(const UTexture2D& Texture);
}

UCLASS(BlueprintType)
class ENGINE_API UTexture2D : public UTexture
{
	GENERATED_BODY()

public:
	int32 GetSizeX() const { return SizeX; }
	int32 GetSizeY() const { return SizeY; }
	// Copies the regions of SrcData (SrcPitch bytes a row, SrcBpp bytes a pixel, in the texture's
	// B8G8R8A8 format) into mip MipIndex on the render thread, then calls DataCleanupFunc there:
	// SrcData and Regions must live until then.
	void UpdateTextureRegions(int32 MipIndex, uint32 NumRegions, const FUpdateTextureRegion2D* Regions, uint32 SrcPitch, uint32 SrcBpp, uint8* SrcData,
		TFunction<void(uint8* SrcData, const FUpdateTextureRegion2D* Regions)> DataCleanupFunc = [](uint8*, const FUpdateTextureRegion2D*) {});
	void BeginDestroy() override;
	void Serialize(FArchive& Ar) override;
	using UTexture::Serialize;

	// How a sample reads beyond the texture's edges, across and down.
	UPROPERTY(EditAnywhere, Category = "Texture")
	TEnumAsByte<enum TextureAddress> AddressX = TA_Wrap;

	UPROPERTY(EditAnywhere, Category = "Texture")
	TEnumAsByte<enum TextureAddress> AddressY = TA_Wrap;

private:
	friend class FImageUtils;
	friend const TArray<FColor>& UE::StandIn::GetTexturePixels(const UTexture2D&);
	friend int32 UE::StandIn::GetRegionUpdates(const UTexture2D&);

	UPROPERTY()
	int32 SizeX = 0;

	UPROPERTY()
	int32 SizeY = 0;

	TArray<FColor> SourcePixels;
	// The pixels as the package keeps them (the engine's source art), four bytes a pixel as in
	// SourcePixels: written when the texture is saved, read back into them when it is loaded.
	UPROPERTY()
	TArray<uint8> SourceData;
	int32 RegionUpdates = 0;
	// The updates the render thread has written: while it matches RegionUpdates, none is queued.
	std::atomic<int32> RegionUpdatesWritten = 0;
};
