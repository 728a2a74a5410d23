#include "Engine/Texture2D.h"

#include "RenderingThread.h"

#include <cstring>
#include <utility>

void UTexture2D::UpdateTextureRegions(int32 MipIndex, uint32 NumRegions, const FUpdateTextureRegion2D* Regions, uint32 SrcPitch, uint32 SrcBpp, uint8* SrcData,
	TFunction<void(uint8* SrcData, const FUpdateTextureRegion2D* Regions)> DataCleanupFunc)
{
	// Only the one mip of 4-byte pixels that textures made from pixels have.
	check(MipIndex == 0 && SrcBpp == sizeof(FColor));
	++RegionUpdates;
	ENQUEUE_RENDER_COMMAND(UpdateTextureRegions)([this, NumRegions, Regions, SrcPitch, SrcData, Cleanup = std::move(DataCleanupFunc)](FRHICommandListImmediate&) {
		for (uint32 Index = 0; Index < NumRegions; ++Index)
		{
			const FUpdateTextureRegion2D& Region = Regions[Index];
			check(Region.DestX + Region.Width <= static_cast<uint32>(SizeX) && Region.DestY + Region.Height <= static_cast<uint32>(SizeY));
			for (uint32 Row = 0; Row < Region.Height; ++Row)
			{
				const uint8* From = SrcData + static_cast<SIZE_T>(Region.SrcY + Row) * SrcPitch + static_cast<SIZE_T>(Region.SrcX) * sizeof(FColor);
				std::memcpy(&SourcePixels[static_cast<int32>((Region.DestY + Row) * SizeX + Region.DestX)], From, Region.Width * sizeof(FColor));
			}
		}
		Cleanup(SrcData, Regions);
	});
}

void UTexture2D::BeginDestroy()
{
	// Updates queued on the render thread write into these pixels: they end before the texture
	// goes, as the engine's release of a texture's resource waits for the render thread.
	FlushRenderingCommands();
	Super::BeginDestroy();
}

const TArray<FColor>& UE::StandIn::GetTexturePixels(const UTexture2D& Texture)
{
	FlushRenderingCommands();
	return Texture.SourcePixels;
}

int32 UE::StandIn::GetRegionUpdates(const UTexture2D& Texture)
{
	return Texture.RegionUpdates;
}
