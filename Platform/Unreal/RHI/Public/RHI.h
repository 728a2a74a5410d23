// The RHI's globals and its resource creation.
#pragma once

#include "DynamicRHI.h"
#include "RHICommandList.h"
#include "RHIResources.h"

extern RHI_API ERHIFeatureLevel::Type GMaxRHIFeatureLevel;

namespace UE::StandIn
{
	// Whether the stand-in can keep the texture's pixels: no more than MaxTextureBytes, worked out
	// in 64 bits. When it cannot, a warning names the texture and the bytes it would take.
	RHI_API bool CanCreateTexture(const FRHITextureCreateDesc& CreateDesc);
}

// Any thread may create a texture the stand-in can keep (a checked failure past that); its pixels
// start as zero bytes.
RHI_API FTextureRHIRef RHICreateTexture(const FRHITextureCreateDesc& CreateDesc);
RHI_API FBufferRHIRef RHICreateVertexBuffer(uint32 Size);
RHI_API FTextureReferenceRHIRef RHICreateTextureReference();
