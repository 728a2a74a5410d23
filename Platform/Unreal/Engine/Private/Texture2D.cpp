#include "Engine/Texture2D.h"

#include "RenderingThread.h"

DEFINE_LOG_CATEGORY_STATIC(LogTexture, Log, All);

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
		++RegionUpdatesWritten;
	});
}

void UTexture2D::BeginDestroy()
{
	// Updates queued on the render thread write into these pixels: they end before the texture
	// goes, as the engine's release of a texture's resource waits for the render thread.
	FlushRenderingCommands();
	Super::BeginDestroy();
}

void UTexture2D::Serialize(FArchive& Ar)
{
	// Saving comes before the properties are written, loading after they are read.
	Super::Serialize(Ar);
	if (Ar.IsSaving())
	{
		FlushRenderingCommands();
		SourceData.SetNumUninitialized(SourcePixels.Num() * sizeof(FColor));
		if (!SourcePixels.IsEmpty()) std::memcpy(SourceData.GetData(), SourcePixels.GetData(), SourceData.Num());
		return;
	}
	if (!Ar.IsLoading()) return;
	// The sizes come from the file: a size that its bytes do not fill leaves no pixels.
	if (SizeX >= 0 && SizeY >= 0 && static_cast<int64>(SourceData.Num()) == static_cast<int64>(SizeX) * SizeY * static_cast<int64>(sizeof(FColor)))
	{
		SourcePixels.SetNumUninitialized(SizeX * SizeY);
		if (!SourceData.IsEmpty()) std::memcpy(SourcePixels.GetData(), SourceData.GetData(), SourceData.Num());
	}
	else
	{
		UE_LOG(LogTexture, Warning, TEXT("%s: its pixels do not fill its %d x %d size; it has none"), *GetPathName(), SizeX, SizeY);
		SizeX = SizeY = 0;
		SourcePixels.Reset();
	}
	SourceData.Empty();
}

const TArray<FColor>& UE::StandIn::GetTexturePixels(const UTexture2D& Texture)
{
	// Only a queued update writes the pixels: with none queued there is nothing to wait for, so a
	// frame that samples a texture does not wait for the render thread.
	if (Texture.RegionUpdatesWritten.load() != Texture.RegionUpdates) FlushRenderingCommands();
	return Texture.SourcePixels;
}

int32 UE::StandIn::GetRegionUpdates(const UTexture2D& Texture)
{
	return Texture.RegionUpdates;
}
