/*
 * Holds a texture's source pixels and replaces its render resource. The source keeps one mip in
 * shared, counted bytes, which LockMip makes private before giving out a pointer for writing.
 * UpdateResource releases the old resource and asks CreateResource for a new one; render commands
 * queued in that order first clear the texture reference and then point it at the new surface.
 */
#include "Engine/Texture.h"

#include "Math/NumericLimits.h"
#include "RHI.h"
#include "RenderingThread.h"
#include "TextureResource.h"

FTextureReference::FTextureReference() : TextureReferenceRHI(RHICreateTextureReference())
{
}

int64 FTextureSource::GetBytesPerPixel(ETextureSourceFormat InFormat)
{
	switch (InFormat)
	{
	case TSF_BGRA8: return 4;
	case TSF_RGBA16F: return 8;
	case TSF_RGBA32F: return 16;
	default: return 0;
	}
}

int64 FTextureSource::GetBytesPerPixel(int32) const
{
	return GetBytesPerPixel(Format);
}

void FTextureSource::Init(int32 NewSizeX, int32 NewSizeY, int32 NewNumSlices, int32 NewNumMips, ETextureSourceFormat NewFormat, const uint8* NewData)
{
	// Computed in 64 bits so that the limit is tested on the true size: 32768 x 32768 at 4 bytes
	// is 4294967296, which would wrap to 0 in 32 bits. An unsupported format counts 0 bytes per
	// pixel and so fails the check too.
	const int64 NumBytes = static_cast<int64>(NewSizeX) * NewSizeY * GetBytesPerPixel(NewFormat);
	checkf(NewNumSlices == 1 && NewNumMips == 1 && NumBytes > 0 && NumBytes <= TNumericLimits<int32>::Max() && NewSizeX > 0,
		TEXT("The stand-in keeps one mip of one slice of 8-bit BGRA or 16- or 32-bit float RGBA, under 2 GB"));
	SizeX = NewSizeX;
	SizeY = NewSizeY;
	Format = NewFormat;
	Data = new UE::StandIn::FTextureBytes;
	if (NewData) Data->Bytes = TArray<uint8>(NewData, static_cast<int32>(NumBytes));
	else Data->Bytes.SetNumZeroed(static_cast<int32>(NumBytes));
}

uint8* FTextureSource::LockMip(int32 MipIndex)
{
	if (MipIndex != 0 || !IsValid()) return nullptr;
	// The bytes may be shared with a texture built from them. Copying first keeps writes through
	// the returned pointer out of pixels the render thread may be reading.
	if (Data->IsShared()) Data = new UE::StandIn::FTextureBytes(Data->Bytes);
	return Data->Bytes.GetData();
}

void FTextureSource::UnlockMip(int32)
{
}

UTexture::~UTexture()
{
	ReleaseResource();
}

int32 UE::StandIn::GetResourceUpdates(const UTexture& Texture)
{
	return Texture.ResourceUpdates;
}

#if WITH_EDITOR
void UTexture::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
	UpdateResource();
}
#endif

void UTexture::UpdateResource()
{
	++ResourceUpdates;
	ReleaseResource();
	FTextureResource* NewResource = CreateResource();
	Resource.store(NewResource);
	if (!NewResource) return;
	// Captures the reference and the resource rather than the texture, so the command does not
	// touch the texture object. The resource is still alive when it runs, because its deletion can
	// only be queued later.
	ENQUEUE_RENDER_COMMAND(SetTextureReference)([Reference = TextureReference.TextureReferenceRHI, NewResource](FRHICommandListImmediate& RHICmdList) {
		RHICmdList.UpdateTextureReference(Reference, NewResource->TextureRHI);
	});
}

void UTexture::ReleaseResource()
{
	// Callers see no resource from here on, but the deletion waits in the queue behind commands
	// that may still use the old one.
	FTextureResource* Old = Resource.exchange(nullptr);
	if (!Old) return;
	// The reference lets go of the released surface too, or it would keep its pixels alive.
	ENQUEUE_RENDER_COMMAND(ReleaseTextureResource)([Reference = TextureReference.TextureReferenceRHI, Old](FRHICommandListImmediate& RHICmdList) {
		RHICmdList.UpdateTextureReference(Reference, nullptr);
		delete Old;
	});
}
