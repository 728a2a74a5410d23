// UTexture2D: a 2-D texture asset (an ST map of a lens, an icon, a thumbnail made from pixels).
// Its render resource holds its source in the format its compression setting builds: 32-bit
// float RGBA at TC_HDR_F32, 16-bit at TC_HDR and TC_HDR_Compressed, both read linear whatever
// the sRGB flag; otherwise a float source keeps its floats and an 8-bit one stays 8-bit BGRA.
// A build of more bytes than the stand-in keeps of one texture is refused: it has no resource.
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
	// The pixels the texture's render resource shows, row by row, once the render thread has run
	// the updates queued before (a float channel's 0..1 in 255ths, clamped, NaN as 0); empty
	// without a resource. Game thread only.
	ENGINE_API TArray<FColor> GetTexturePixels(const UTexture2D& Texture);
	// How many UpdateTextureRegions calls the texture was given.
	ENGINE_API int32 GetRegionUpdates(const UTexture2D& Texture);
}

UCLASS(BlueprintType)
class ENGINE_API UTexture2D : public UTexture
{
	GENERATED_BODY()

public:
	// The size of what its render resource was last made from.
	int32 GetSizeX() const { return SizeX; }
	int32 GetSizeY() const { return SizeY; }
	// Copies the regions of SrcData (SrcPitch bytes a row, SrcBpp bytes a pixel, in the render
	// resource's own pixel format) into mip MipIndex of the resource on the render thread, then calls
	// DataCleanupFunc there: SrcData and Regions must live until then. Without a resource, nothing.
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

protected:
	FTextureResource* CreateResource() override;

private:
	friend TArray<FColor> UE::StandIn::GetTexturePixels(const UTexture2D&);
	friend int32 UE::StandIn::GetRegionUpdates(const UTexture2D&);

	UPROPERTY()
	int32 SizeX = 0;

	UPROPERTY()
	int32 SizeY = 0;

	// The source as the package keeps it: written when the texture is saved, read back into
	// Source when it is loaded.
	UPROPERTY()
	TArray<uint8> SourceData;

	UPROPERTY()
	TEnumAsByte<ETextureSourceFormat> SourceFormat = TSF_BGRA8;
	int32 RegionUpdates = 0;
	// The updates the render thread has written: while it matches RegionUpdates, none is queued.
	std::atomic<int32> RegionUpdatesWritten = 0;
};
