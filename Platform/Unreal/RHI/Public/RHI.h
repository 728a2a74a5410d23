// The RHI's globals and its resource creation.
#pragma once

#include "DynamicRHI.h"
#include "RHICommandList.h"
#include "RHIResources.h"

extern RHI_API ERHIFeatureLevel::Type GMaxRHIFeatureLevel;

// Any thread may create a texture; its pixels start as zero bytes.
RHI_API FTextureRHIRef RHICreateTexture(const FRHITextureCreateDesc& CreateDesc);
RHI_API FBufferRHIRef RHICreateVertexBuffer(uint32 Size);
RHI_API FTextureReferenceRHIRef RHICreateTextureReference();
