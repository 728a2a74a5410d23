// The graphics pipeline state cache: binds a pipeline state to a command list.
#pragma once

#include "RHICommandList.h"

inline void SetGraphicsPipelineState(FRHICommandList& RHICmdList, const FGraphicsPipelineStateInitializer& Initializer, uint32 StencilRef)
{
	RHICmdList.SetGraphicsPipelineStateFromInitializer(Initializer, StencilRef);
}
