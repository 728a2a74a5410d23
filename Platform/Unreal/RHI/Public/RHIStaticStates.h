// The fixed-function states: one shared object per combination of template arguments.
#pragma once

#include "RHIResources.h"

namespace UE::StandIn
{
	// A state object nothing ever releases: command lists hold references to it.
	template <typename StateType>
	StateType* KeptForever()
	{
		static StateType* const State = [] {
			StateType* Made = new StateType;
			Made->AddRef();
			return Made;
		}();
		return State;
	}
}

template <EColorWriteMask RT0ColorWriteMask = CW_RGBA, EBlendOperation RT0ColorBlendOp = BO_Add, EBlendFactor RT0ColorSrcBlend = BF_One,
	EBlendFactor RT0ColorDestBlend = BF_Zero>
class TStaticBlendState
{
public:
	static FRHIBlendState* GetRHI()
	{
		return UE::StandIn::KeptForever<FRHIBlendState>();
	}
};

template <ERasterizerFillMode FillMode = FM_Solid, ERasterizerCullMode CullMode = CM_None>
class TStaticRasterizerState
{
public:
	static FRHIRasterizerState* GetRHI()
	{
		return UE::StandIn::KeptForever<FRHIRasterizerState>();
	}
};

template <bool bEnableDepthWrite = true, ECompareFunction DepthTest = CF_LessEqual>
class TStaticDepthStencilState
{
public:
	static FRHIDepthStencilState* GetRHI()
	{
		return UE::StandIn::KeptForever<FRHIDepthStencilState>();
	}
};

template <ESamplerFilter Filter = SF_Point, ESamplerAddressMode AddressU = AM_Clamp, ESamplerAddressMode AddressV = AM_Clamp, ESamplerAddressMode AddressW = AM_Clamp>
class TStaticSamplerState
{
public:
	// One sampler per combination of filter and addressing.
	static FRHISamplerState* GetRHI()
	{
		static FRHISamplerState* const State = [] {
			FRHISamplerState* Made = new FRHISamplerState(Filter, AddressU, AddressV, AddressW);
			Made->AddRef();
			return Made;
		}();
		return State;
	}
};
