#include "DynamicRHI.h"

#include "RHIStandInCounts.h"
#include "RenderingThread.h"

namespace
{
	FDynamicRHI StandInDynamicRHI;
}

FDynamicRHI* GDynamicRHI = &StandInDynamicRHI;

UE::StandIn::FRHICounters& UE::StandIn::RHICounters()
{
	static FRHICounters Counters;
	return Counters;
}

UE::StandIn::FRHICounts UE::StandIn::GetRHICounts()
{
	const FRHICounters& Counters = RHICounters();
	FRHICounts Counts;
	Counts.Draws = Counters.Draws.load();
	Counts.Copies = Counters.Copies.load();
	Counts.Maps = Counters.Maps.load();
	Counts.Unmaps = Counters.Unmaps.load();
	Counts.LiveTextures = Counters.LiveTextures.load();
	Counts.MappedSurfaces = Counters.MappedSurfaces.load();
	return Counts;
}

void FDynamicRHI::RHIMapStagingSurface_RenderThread(FRHICommandListImmediate&, FRHITexture* Texture, uint32, void*, void*& OutData, int32& OutWidth, int32& OutHeight)
{
	check(IsInRenderingThread());
	checkf(Texture && EnumHasAnyFlags(Texture->GetDesc().Flags, ETextureCreateFlags::CPUReadback), TEXT("Only CPU-readback textures are staging surfaces"));
	UE::StandIn::FRHICounters& Counters = UE::StandIn::RHICounters();
	++Counters.Maps;
	++Counters.MappedSurfaces;
	OutData = Texture->GetStandInData();
	OutWidth = Texture->GetDesc().Extent.X;
	OutHeight = Texture->GetDesc().Extent.Y;
}

void FDynamicRHI::RHIUnmapStagingSurface_RenderThread(FRHICommandListImmediate&, FRHITexture* Texture, uint32)
{
	check(IsInRenderingThread());
	check(Texture);
	UE::StandIn::FRHICounters& Counters = UE::StandIn::RHICounters();
	++Counters.Unmaps;
	--Counters.MappedSurfaces;
}
