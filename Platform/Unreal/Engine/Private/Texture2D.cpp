#include "Engine/Texture2D.h"

#include "Math/Float16.h"
#include "RHI.h"
#include "RenderingThread.h"
#include "TextureResource.h"

DEFINE_LOG_CATEGORY_STATIC(LogTexture, Log, All);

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
	void BuildPixels(const UE::StandIn::FTextureBytesRef& SourceBytes, ETextureSourceFormat SourceFormat, int64 NumPixels, FRHITexture& Built)
	{
		const EPixelFormat Format = Built.GetDesc().Format;
		if (BuiltFormat(SourceFormat, TC_Default) == Format)
		{
			Built.ShareStandInBytes(SourceBytes);
			return;
		}
		const uint8* Source = SourceBytes->Bytes.GetData();
		uint8* To = Built.GetStandInData();
		const int64 FromBytes = FTextureSource::GetBytesPerPixel(SourceFormat), ToBytes = Built.GetStandInBytesPerPixel();
		for (int64 Index = 0; Index < NumPixels; ++Index)
		{
			float Channels[4];
			ReadSourcePixel(SourceFormat, Source + Index * FromBytes, Channels);
			uint8* Texel = To + Index * ToBytes;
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
	const FRHITextureCreateDesc Desc = FRHITextureCreateDesc::Create2D(*GetPathName(), SizeX, SizeY, BuiltFormat(Source.GetFormat(), CompressionSettings))
		.SetFlags(ETextureCreateFlags::ShaderResource);
	if (!UE::StandIn::CanCreateTexture(Desc)) return nullptr;
	// Made whole before the render thread sees it: the one upload of these pixels.
	FTextureRHIRef Built = RHICreateTexture(Desc);
	BuildPixels(Source.Data, Source.GetFormat(), static_cast<int64>(SizeX) * SizeY, *Built);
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
		const int64 Bytes = Target->GetStandInBytesPerPixel();
		uint8* Pixels = Target->GetStandInData();
		for (uint32 Index = 0; Index < NumRegions; ++Index)
		{
			const FUpdateTextureRegion2D& Region = Regions[Index];
			check(static_cast<int64>(Region.DestX) + Region.Width <= Extent.X && static_cast<int64>(Region.DestY) + Region.Height <= Extent.Y);
			for (int64 Row = 0; Row < Region.Height; ++Row)
			{
				const uint8* From = SrcData + (Region.SrcY + Row) * SrcPitch + static_cast<int64>(Region.SrcX) * Bytes;
				std::memcpy(Pixels + ((Region.DestY + Row) * Extent.X + Region.DestX) * Bytes, From, Region.Width * Bytes);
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
		SourceData = Source.Data ? Source.Data->Bytes : TArray<uint8>();
		return;
	}
	if (!Ar.IsLoading()) return;
	// The sizes and format come from the file. A source that cannot be kept is none, and the
	// package is not read whole, so the next save keeps the file that held it.
	Source = FTextureSource();
	const int64 PixelBytes = FTextureSource::GetBytesPerPixel(SourceFormat);
	const bool bEmpty = SizeX == 0 && SizeY == 0 && SourceData.IsEmpty();
	if (!bEmpty && PixelBytes == 0)
	{
		const FString Format = StaticEnum<ETextureSourceFormat>()->GetNameStringByValue(SourceFormat.GetValue());
		UE_LOG(LogTexture, Warning, TEXT("%s: its source format %s is not one the stand-in keeps; it has no pixels"), *GetPathName(),
			Format.IsEmpty() ? *FString::Printf(TEXT("%d (unknown)"), int32(SourceFormat.GetValue())) : *Format);
		Ar.SetError();
	}
	else if (!bEmpty && !(SizeX > 0 && SizeY > 0 && static_cast<int64>(SourceData.Num()) == static_cast<int64>(SizeX) * SizeY * PixelBytes))
	{
		UE_LOG(LogTexture, Warning, TEXT("%s: its pixels do not fill its %d x %d size in its format; it has none"), *GetPathName(), SizeX, SizeY);
		Ar.SetError();
	}
	else if (!bEmpty) Source.Init(SizeX, SizeY, 1, 1, SourceFormat, SourceData.GetData());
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
	// Fewer pixels than the bytes the stand-in keeps of one texture: they fit a TArray.
	Pixels.SetNumUninitialized(static_cast<int32>(static_cast<int64>(Extent.X) * Extent.Y));
	const uint8* Bytes = Shown.GetStandInReadOnlyData();
	if (Shown.GetDesc().Format == PF_B8G8R8A8)
	{
		std::memcpy(Pixels.GetData(), Bytes, Pixels.Num() * sizeof(FColor));
		return Pixels;
	}
	const ETextureSourceFormat Format = Shown.GetDesc().Format == PF_FloatRGBA ? TSF_RGBA16F : TSF_RGBA32F;
	for (int32 Index = 0; Index < Pixels.Num(); ++Index)
	{
		float Channels[4];
		ReadSourcePixel(Format, Bytes + static_cast<int64>(Index) * Shown.GetStandInBytesPerPixel(), Channels);
		Pixels[Index] = FLinearColor(Channels[0], Channels[1], Channels[2], Channels[3]).QuantizeRound();
	}
	return Pixels;
}

int32 UE::StandIn::GetRegionUpdates(const UTexture2D& Texture)
{
	return Texture.RegionUpdates;
}
