#include "Engine/Texture.h"

#include "RHI.h"
#include "RenderingThread.h"
#include "TextureResource.h"

FTextureReference::FTextureReference() : TextureReferenceRHI(RHICreateTextureReference())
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
	ENQUEUE_RENDER_COMMAND(SetTextureReference)([Reference = TextureReference.TextureReferenceRHI, NewResource](FRHICommandListImmediate& RHICmdList) {
		RHICmdList.UpdateTextureReference(Reference, NewResource->TextureRHI);
	});
}

void UTexture::ReleaseResource()
{
	FTextureResource* Old = Resource.exchange(nullptr);
	if (!Old) return;
	// The reference lets go of the released surface too, or it would keep its pixels alive.
	ENQUEUE_RENDER_COMMAND(ReleaseTextureResource)([Reference = TextureReference.TextureReferenceRHI, Old](FRHICommandListImmediate& RHICmdList) {
		RHICmdList.UpdateTextureReference(Reference, nullptr);
		delete Old;
	});
}
