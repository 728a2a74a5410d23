#include "Engine/Texture2D.h"

#include "Math/Float16.h"
#include "RHI.h"
#include "RenderingThread.h"
#include "TextureResource.h"

DEFINE_LOG_CATEGORY_STATIC(LogTexture, Log, All);

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
	// The pixel format the compression setting builds the source into.
	EPixelFormat BuiltFormat(ETextureSourceFormat Source, TextureCompressionSettings Compression)
	{
		if (Compression == TC_HDR_F32) return PF_A32B32G32R32F;
		if (Compression == TC_HDR || Compression == TC_HDR_Compressed) return PF_FloatRGBA;
		return Source == TSF_RGBA32F ? PF_A32B32G32R32F : Source == TSF_RGBA16F ? PF_FloatRGBA : PF_B8G8R8A8;
	}

	// A source pixel's channels, R, G, B, A, an 8-bit channel as its 255ths.
	void ReadSourcePixel(ETextureSourceFormat Format, const uint8* Pixel, float Channels[4])
	{
		if (Format == TSF_RGBA32F) std::memcpy(Channels, Pixel, 4 * sizeof(float));
		else if (Format == TSF_RGBA16F)
		{
			FFloat16 Halves[4];
			std::memcpy(Halves, Pixel, sizeof(Halves));
			for (int32 Channel = 0; Channel < 4; ++Channel) Channels[Channel] = Halves[Channel];
		}
		else
		{
			const uint8 RGBA[4] = {Pixel[2], Pixel[1], Pixel[0], Pixel[3]};
			for (int32 Channel = 0; Channel < 4; ++Channel) Channels[Channel] = RGBA[Channel] / 255.0f;
		}
	}

	// The source's pixels in the built format: the source's own bytes where the formats are one.
	void BuildPixels(const std::shared_ptr<TArray<uint8>>& SourceBytes, ETextureSourceFormat SourceFormat, int32 NumPixels, FRHITexture& Built)
	{
		const EPixelFormat Format = Built.GetDesc().Format;
		if (BuiltFormat(SourceFormat, TC_Default) == Format)
		{
			Built.ShareStandInBytes(SourceBytes);
			return;
		}
		const uint8* Source = SourceBytes->GetData();
		uint8* To = Built.GetStandInData();
		const int64 FromBytes = FTextureSource::GetBytesPerPixel(SourceFormat), ToBytes = Built.GetStandInBytesPerPixel();
		for (int32 Index = 0; Index < NumPixels; ++Index)
		{
			float Channels[4];
			ReadSourcePixel(SourceFormat, Source + static_cast<size_t>(Index) * FromBytes, Channels);
			uint8* Texel = To + static_cast<size_t>(Index) * ToBytes;
			if (Format == PF_A32B32G32R32F) std::memcpy(Texel, Channels, sizeof(Channels));
			else
			{
				const FFloat16 Halves[4] = {Channels[0], Channels[1], Channels[2], Channels[3]};
				std::memcpy(Texel, Halves, sizeof(Halves));
			}
		}
	}

	class FTexture2DResource final : public FTextureResource
	{
	public:
		explicit FTexture2DResource(FTextureRHIRef InTexture) { TextureRHI = std::move(InTexture); }
	};
}

FTextureResource* UTexture2D::CreateResource()
{
	SizeX = Source.GetSizeX();
	SizeY = Source.GetSizeY();
	if (!Source.IsValid()) return nullptr;
	// Made whole before the render thread sees it: the one upload of these pixels.
	FTextureRHIRef Built = RHICreateTexture(FRHITextureCreateDesc::Create2D(*GetName(), SizeX, SizeY, BuiltFormat(Source.GetFormat(), CompressionSettings))
			.SetFlags(ETextureCreateFlags::ShaderResource));
	BuildPixels(Source.Data, Source.GetFormat(), SizeX * SizeY, *Built);
	return new FTexture2DResource(std::move(Built));
}

void UTexture2D::UpdateTextureRegions(int32 MipIndex, uint32 NumRegions, const FUpdateTextureRegion2D* Regions, uint32 SrcPitch, uint32 SrcBpp, uint8* SrcData,
	TFunction<void(uint8* SrcData, const FUpdateTextureRegion2D* Regions)> DataCleanupFunc)
{
	const FTextureResource* Shown = GetResource();
	if (!Shown) return;
	FTextureRHIRef Target = Shown->TextureRHI;
	// Only the one mip that textures have here, in the resource's own pixels.
	check(MipIndex == 0 && SrcBpp == static_cast<uint32>(Target->GetStandInBytesPerPixel()));
	++RegionUpdates;
	ENQUEUE_RENDER_COMMAND(UpdateTextureRegions)([this, Target = std::move(Target), NumRegions, Regions, SrcPitch, SrcData, Cleanup = std::move(DataCleanupFunc)](FRHICommandListImmediate&) {
		const FIntPoint Extent = Target->GetDesc().Extent;
		const int32 Bytes = Target->GetStandInBytesPerPixel();
		uint8* Pixels = Target->GetStandInData();
		for (uint32 Index = 0; Index < NumRegions; ++Index)
		{
			const FUpdateTextureRegion2D& Region = Regions[Index];
			check(Region.DestX + Region.Width <= static_cast<uint32>(Extent.X) && Region.DestY + Region.Height <= static_cast<uint32>(Extent.Y));
			for (uint32 Row = 0; Row < Region.Height; ++Row)
			{
				const uint8* From = SrcData + static_cast<SIZE_T>(Region.SrcY + Row) * SrcPitch + static_cast<SIZE_T>(Region.SrcX) * Bytes;
				std::memcpy(Pixels + (static_cast<SIZE_T>(Region.DestY + Row) * Extent.X + Region.DestX) * Bytes, From, static_cast<SIZE_T>(Region.Width) * Bytes);
			}
		}
		Cleanup(SrcData, Regions);
		++RegionUpdatesWritten;
	});
}

void UTexture2D::BeginDestroy()
{
	// Updates queued on the render thread count themselves written here: they end before the
	// texture goes, as the engine's release of a texture's resource waits for the render thread.
	FlushRenderingCommands();
	Super::BeginDestroy();
}

void UTexture2D::Serialize(FArchive& Ar)
{
	// Saving comes before the properties are written, loading after they are read.
	Super::Serialize(Ar);
	if (Ar.IsSaving())
	{
		SizeX = Source.GetSizeX();
		SizeY = Source.GetSizeY();
		SourceFormat = Source.IsValid() ? Source.GetFormat() : TSF_BGRA8;
		SourceData = Source.Data ? *Source.Data : TArray<uint8>();
		return;
	}
	if (!Ar.IsLoading()) return;
	// The sizes and format come from the file: a source its bytes do not fill is none.
	const int64 PixelBytes = FTextureSource::GetBytesPerPixel(SourceFormat);
	const bool bEmpty = SizeX == 0 && SizeY == 0 && SourceData.IsEmpty();
	if (bEmpty || (SizeX > 0 && SizeY > 0 && PixelBytes > 0 && static_cast<int64>(SourceData.Num()) == static_cast<int64>(SizeX) * SizeY * PixelBytes))
	{
		Source = FTextureSource();
		if (!bEmpty) Source.Init(SizeX, SizeY, 1, 1, SourceFormat, SourceData.GetData());
	}
	else
	{
		UE_LOG(LogTexture, Warning, TEXT("%s: its pixels do not fill its %d x %d size in its format; it has none"), *GetPathName(), SizeX, SizeY);
		Source = FTextureSource();
	}
	SourceData.Empty();
	UpdateResource();
}

TArray<FColor> UE::StandIn::GetTexturePixels(const UTexture2D& Texture)
{
	// Only a queued update writes the pixels: with none queued there is nothing to wait for, so a
	// frame that reads a texture does not wait for the render thread.
	if (Texture.RegionUpdatesWritten.load() != Texture.RegionUpdates) FlushRenderingCommands();
	TArray<FColor> Pixels;
	const FTextureResource* Resource = Texture.GetResource();
	if (!Resource) return Pixels;
	const FRHITexture& Shown = *Resource->TextureRHI;
	const FIntPoint Extent = Shown.GetDesc().Extent;
	Pixels.SetNumUninitialized(Extent.X * Extent.Y);
	if (Shown.GetDesc().Format == PF_B8G8R8A8)
	{
		std::memcpy(Pixels.GetData(), Shown.GetStandInData(), Pixels.Num() * sizeof(FColor));
		return Pixels;
	}
	const ETextureSourceFormat Format = Shown.GetDesc().Format == PF_FloatRGBA ? TSF_RGBA16F : TSF_RGBA32F;
	for (int32 Index = 0; Index < Pixels.Num(); ++Index)
	{
		float Channels[4];
		ReadSourcePixel(Format, Shown.GetStandInData() + static_cast<size_t>(Index) * Shown.GetStandInBytesPerPixel(), Channels);
		const auto Byte = [](float Value) { return static_cast<uint8>(std::clamp(FMath::RoundToInt(Value * 255.0f), 0, 255)); };
		Pixels[Index] = FColor(Byte(Channels[0]), Byte(Channels[1]), Byte(Channels[2]), Byte(Channels[3]));
	}
	return Pixels;
}

int32 UE::StandIn::GetRegionUpdates(const UTexture2D& Texture)
{
	return Texture.RegionUpdates;
}
