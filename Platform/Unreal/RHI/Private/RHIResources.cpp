/*
 * Creates textures, buffers and shader parameter sets, and keeps texture pixels in
 * reference-counted blocks that several textures can share. A whole-texture copy only shares a
 * block; the first writable access afterwards gives the writer its own, reusing a spare block
 * where one fits. Each change of a texture's pixels takes a new revision from one process-wide
 * sequence. CanCreateTexture is asked before RHICreateTexture when a size may be too large, since
 * creation fails a check instead of returning null.
 */
#include "RHI.h"

#include "RHIStandInCounts.h"
#include "VulkanResources.h"

#include <cstring>
#include <utility>

DEFINE_LOG_CATEGORY_STATIC(LogRHI, Log, All);

const FClearValueBinding FClearValueBinding::None;
const FClearValueBinding FClearValueBinding::Black(FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
const FClearValueBinding FClearValueBinding::Transparent(FLinearColor(0.0f, 0.0f, 0.0f, 0.0f));

ERHIFeatureLevel::Type GMaxRHIFeatureLevel = ERHIFeatureLevel::SM5;

namespace
{
	// Four channels of 1, 4 or 2 bytes. Zero marks a format whose pixels are not kept, which
	// RHICreateTexture refuses.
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

	const TCHAR* RHIFormatName(EPixelFormat Format)
	{
		switch (Format)
		{
		case PF_B8G8R8A8: return TEXT("8-bit BGRA");
		case PF_A32B32G32R32F: return TEXT("32-bit float RGBA");
		case PF_FloatRGBA: return TEXT("16-bit float RGBA");
		default: return TEXT("an unknown format");
		}
	}

	int64 RHITextureBytes(const FRHITextureDesc& Desc)
	{
		// The first factor is widened so that the product is 64-bit: 32768 x 32768 at 16 bytes is
		// 17179869184, past 32 bits. A negative extent counts as zero.
		return static_cast<int64>(FMath::Max(Desc.Extent.X, 0)) * FMath::Max(Desc.Extent.Y, 0) * RHIBytesPerPixel(Desc.Format);
	}

	uint64 NextRevision()
	{
		// Shared by all textures, so two textures do not get the same number; the first is 1.
		static std::atomic<uint64> Last{0};
		return ++Last;
	}
}

uint32 FRHIResource::Release() const
{
	const uint32 Left = --NumRefs;
	if (Left == 0) delete this;
	// Left is a local because the object, with its NumRefs, may be gone by now.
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
	const int64 NumBytes = RHITextureBytes(Desc);
	// Tested on the 64-bit count, before the cast to int32 below could cut it short.
	checkf(NumBytes <= UE::StandIn::MaxTextureBytes, TEXT("The texture %s takes more bytes than the stand-in keeps of one"), *DebugName);
	Pixels = new UE::StandIn::FTextureBytes;
	Pixels->Bytes.SetNumZeroed(static_cast<int32>(NumBytes));
}

// For writing: every call advances the revision, even if nothing is written, so readers use the
// read-only view. The pointer should not be kept across a later share, as writes through it would
// then show in the other texture too.
uint8* FRHITexture::GetStandInData()
{
	Revision = NextRevision();
	if (Pixels->IsShared())
	{
		// A spare of the right size saves making a new block; one of another size is dropped on
		// the next line.
		UE::StandIn::FTextureBytesRef Own = SparePixels && SparePixels->Bytes.Num() == Pixels->Bytes.Num() ? MoveTemp(SparePixels) : UE::StandIn::FTextureBytesRef(new UE::StandIn::FTextureBytes);
		SparePixels.SafeRelease();
		// The old pixels are kept, since the caller may write only some of them.
		Own->Bytes = Pixels->Bytes;
		Pixels = MoveTemp(Own);
	}
	return Pixels->Bytes.GetData();
}

void FRHITexture::ShareStandInPixels(FRHITexture& Source)
{
	check(Pixels->Bytes.Num() == Source.Pixels->Bytes.Num());
	if (Pixels == Source.Pixels) return;
	Revision = NextRevision();
	// The block this texture gives up becomes the source's spare, ready for the source's next
	// write, which will find its pixels shared. A block others still use cannot be given away.
	if (!Pixels->IsShared() && !Source.SparePixels) Source.SparePixels = MoveTemp(Pixels);
	Pixels = Source.Pixels;
}

void FRHITexture::ShareStandInBytes(UE::StandIn::FTextureBytesRef Bytes)
{
	// The sizes must match because the extent and stride stay as they were.
	check(Bytes && Bytes->Bytes.Num() == Pixels->Bytes.Num());
	Revision = NextRevision();
	Pixels = MoveTemp(Bytes);
}

void FRHITexture::DiscardStandInPixels()
{
	Revision = NextRevision();
	// An unshared block is kept with its old bytes, and a spare holds old bytes too, so after a
	// discard the contents count as undefined until drawn over.
	if (!Pixels->IsShared()) return;
	if (SparePixels && SparePixels->Bytes.Num() == Pixels->Bytes.Num())
	{
		Pixels = MoveTemp(SparePixels);
		SparePixels.SafeRelease();
		return;
	}
	UE::StandIn::FTextureBytesRef Own = new UE::StandIn::FTextureBytes;
	Own->Bytes.SetNumZeroed(Pixels->Bytes.Num());
	Pixels = MoveTemp(Own);
}

// Zero extent and an unknown format make an empty block: a reference has no pixels of its own.
FRHITextureReference::FRHITextureReference() : FRHITexture(FRHITextureCreateDesc::Create2D(TEXT("TextureReference"), 0, 0, PF_Unknown))
{
}

FRHITexture* FRHITextureReference::GetReferencedTexture() const
{
	return ReferencedTexture.GetReference();
}

void FRHIBatchedShaderParameters::SetValue(const FString& Name, const void* Value, int32 NumBytes)
{
	// Setting a name again replaces its value and size.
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
	// The size must match exactly: 16 bytes set and 12 asked for gives false, and OutValue is left
	// untouched.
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
		// Only textures from RHICreateTexture are of this type, so texture references are not in
		// LiveTextures.
		explicit FCountedRHITexture(const FRHITextureCreateDesc& InDesc) : FVulkanTexture(InDesc) { ++UE::StandIn::RHICounters().LiveTextures; }
		~FCountedRHITexture() override { --UE::StandIn::RHICounters().LiveTextures; }
	};
}

bool UE::StandIn::CanCreateTexture(const FRHITextureCreateDesc& CreateDesc)
{
	const int64 NumBytes = RHITextureBytes(CreateDesc);
	// An unknown format or an empty extent counts as 0 bytes and passes here; RHICreateTexture
	// checks those itself.
	if (NumBytes <= MaxTextureBytes) return true;
	UE_LOG(LogRHI, Warning, TEXT("The texture %s of %d x %d in %s would take %lld bytes, more than the %lld the stand-in keeps of one texture; it is not made"),
		*CreateDesc.DebugName, CreateDesc.Extent.X, CreateDesc.Extent.Y, RHIFormatName(CreateDesc.Format), static_cast<long long>(NumBytes),
		static_cast<long long>(MaxTextureBytes));
	return false;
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
