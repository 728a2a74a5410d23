// The fixed-function states: one shared object per combination of template arguments.
#pragma once

#include "RHIResources.h"

template <EColorWriteMask RT0ColorWriteMask = CW_RGBA, EBlendOperation RT0ColorBlendOp = BO_Add, EBlendFactor RT0ColorSrcBlend = BF_One,
	EBlendFactor RT0ColorDestBlend = BF_Zero>
class TStaticBlendState
{
public:
	static FRHIBlendState* GetRHI()
	{
		static FRHIBlendState State;
		return &State;
	}
};

template <ERasterizerFillMode FillMode = FM_Solid, ERasterizerCullMode CullMode = CM_None>
class TStaticRasterizerState
{
public:
	static FRHIRasterizerState* GetRHI()
	{
		static FRHIRasterizerState State;
		return &State;
	}
};

template <bool bEnableDepthWrite = true, ECompareFunction DepthTest = CF_LessEqual>
class TStaticDepthStencilState
{
public:
	static FRHIDepthStencilState* GetRHI()
	{
		static FRHIDepthStencilState State;
		return &State;
	}
};

template <ESamplerFilter Filter = SF_Point, ESamplerAddressMode AddressU = AM_Clamp, ESamplerAddressMode AddressV = AM_Clamp, ESamplerAddressMode AddressW = AM_Clamp>
class TStaticSamplerState
{
public:
	static FRHISamplerState* GetRHI()
	{
		static FRHISamplerState State;
		return &State;
	}
};
