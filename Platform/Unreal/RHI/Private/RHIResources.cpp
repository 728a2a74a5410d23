#include "RHI.h"

#include "RHIStandInCounts.h"
#include "VulkanResources.h"

#include <cstring>
#include <utility>

const FClearValueBinding FClearValueBinding::None;
const FClearValueBinding FClearValueBinding::Black(FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
const FClearValueBinding FClearValueBinding::Transparent(FLinearColor(0.0f, 0.0f, 0.0f, 0.0f));

ERHIFeatureLevel::Type GMaxRHIFeatureLevel = ERHIFeatureLevel::SM5;

namespace
{
	int32 RHIBytesPerPixel(EPixelFormat Format)
	{
		switch (Format)
		{
		case PF_B8G8R8A8: return 4;
		case PF_A32B32G32R32F: return 16;
		case PF_FloatRGBA: return 8;
		default: return 0;
		}
	}

	uint64 NextRevision()
	{
		static std::atomic<uint64> Last{0};
		return ++Last;
	}
}

uint32 FRHIResource::Release() const
{
	const uint32 Left = --NumRefs;
	if (Left == 0) delete this;
	return Left;
}

FRHITextureCreateDesc FRHITextureCreateDesc::Create2D(const TCHAR* InDebugName, int32 SizeX, int32 SizeY, EPixelFormat InFormat)
{
	FRHITextureCreateDesc Desc;
	Desc.DebugName = InDebugName;
	Desc.Extent = FIntPoint(SizeX, SizeY);
	Desc.Format = InFormat;
	return Desc;
}

FRHITexture::FRHITexture(const FRHITextureCreateDesc& InDesc)
	: Desc(InDesc), Access(InDesc.InitialState), DebugName(InDesc.DebugName), BytesPerPixel(RHIBytesPerPixel(InDesc.Format)), Revision(NextRevision())
{
	Pixels = std::make_shared<TArray<uint8>>();
	Pixels->SetNumZeroed(Desc.Extent.X * Desc.Extent.Y * BytesPerPixel);
}

uint8* FRHITexture::GetStandInData()
{
	Revision = NextRevision();
	if (Pixels.use_count() > 1)
	{
		std::shared_ptr<TArray<uint8>> Own = SparePixels && SparePixels->Num() == Pixels->Num() ? std::move(SparePixels) : std::make_shared<TArray<uint8>>();
		SparePixels.reset();
		*Own = *Pixels;
		Pixels = std::move(Own);
	}
	return Pixels->GetData();
}

void FRHITexture::ShareStandInPixels(FRHITexture& Source)
{
	check(Pixels->Num() == Source.Pixels->Num());
	if (Pixels == Source.Pixels) return;
	Revision = NextRevision();
	if (Pixels.use_count() == 1 && !Source.SparePixels) Source.SparePixels = std::move(Pixels);
	Pixels = Source.Pixels;
}

void FRHITexture::ShareStandInBytes(std::shared_ptr<TArray<uint8>> Bytes)
{
	check(Bytes && Bytes->Num() == Pixels->Num());
	Revision = NextRevision();
	Pixels = std::move(Bytes);
}

void FRHITexture::DiscardStandInPixels()
{
	Revision = NextRevision();
	if (Pixels.use_count() == 1) return;
	if (SparePixels && SparePixels->Num() == Pixels->Num())
	{
		Pixels = std::move(SparePixels);
		SparePixels.reset();
		return;
	}
	auto Own = std::make_shared<TArray<uint8>>();
	Own->SetNumZeroed(Pixels->Num());
	Pixels = std::move(Own);
}

FRHITextureReference::FRHITextureReference() : FRHITexture(FRHITextureCreateDesc::Create2D(TEXT("TextureReference"), 0, 0, PF_Unknown))
{
}

FRHITexture* FRHITextureReference::GetReferencedTexture() const
{
	return ReferencedTexture.GetReference();
}

void FRHIBatchedShaderParameters::SetValue(const FString& Name, const void* Value, int32 NumBytes)
{
	TArray<uint8>& Bytes = Values.FindOrAdd(Name);
	Bytes.SetNumUninitialized(NumBytes);
	std::memcpy(Bytes.GetData(), Value, NumBytes);
}

void FRHIBatchedShaderParameters::Reset()
{
	Textures.Reset();
	Samplers.Reset();
	Values.Reset();
}

FRHITexture* FRHIBatchedShaderParameters::GetTexture(const FString& Name) const
{
	const FTextureRHIRef* Texture = Textures.Find(Name);
	return Texture ? Texture->GetReference() : nullptr;
}

FRHISamplerState* FRHIBatchedShaderParameters::GetSampler(const FString& Name) const
{
	const FSamplerStateRHIRef* Sampler = Samplers.Find(Name);
	return Sampler ? Sampler->GetReference() : nullptr;
}

bool FRHIBatchedShaderParameters::GetValue(const FString& Name, void* OutValue, int32 NumBytes) const
{
	const TArray<uint8>* Bytes = Values.Find(Name);
	if (!Bytes || Bytes->Num() != NumBytes) return false;
	std::memcpy(OutValue, Bytes->GetData(), NumBytes);
	return true;
}

namespace
{
	// Counts the textures alive, for tests of what a module leaves behind.
	class FCountedRHITexture final : public FVulkanTexture
	{
	public:
		explicit FCountedRHITexture(const FRHITextureCreateDesc& InDesc) : FVulkanTexture(InDesc) { ++UE::StandIn::RHICounters().LiveTextures; }
		~FCountedRHITexture() override { --UE::StandIn::RHICounters().LiveTextures; }
	};
}

FTextureRHIRef RHICreateTexture(const FRHITextureCreateDesc& CreateDesc)
{
	checkf(CreateDesc.Extent.X > 0 && CreateDesc.Extent.Y > 0, TEXT("A texture needs an extent"));
	checkf(RHIBytesPerPixel(CreateDesc.Format) > 0, TEXT("The stand-in keeps pixels of 8-bit BGRA and 16- and 32-bit float RGBA formats only"));
	return FTextureRHIRef(new FCountedRHITexture(CreateDesc));
}

FBufferRHIRef RHICreateVertexBuffer(uint32 Size)
{
	return FBufferRHIRef(new FRHIBuffer(Size));
}

FTextureReferenceRHIRef RHICreateTextureReference()
{
	return FTextureReferenceRHIRef(new FRHITextureReference);
}
