/*
 * Gives the CPU a texture's pixels in two ways: through a read-back, which keeps its own copy, or
 * by locking the texture's memory directly. A read-back goes through EnqueueCopy, Lock and Unlock
 * in that order. Both ways raise LockedReadbacks while a lock is held.
 */
#include "RHIGPUReadback.h"

#include "RHIStandInCounts.h"
#include "RenderingThread.h"

#include <cstring>

FRHIGPUTextureReadback::FRHIGPUTextureReadback(const TCHAR* InName) : Name(InName) {}

FRHIGPUTextureReadback::~FRHIGPUTextureReadback()
{
	if (bLocked) Unlock();
}

void FRHIGPUTextureReadback::EnqueueCopy(FRHICommandList&, FRHITexture* SourceTexture)
{
	check(IsInRenderingThread());
	// Resizing Pixels could move the memory a lock's holder is reading.
	checkf(!bLocked, TEXT("A locked read-back is not copied into"));
	FRHITexture* Source = SourceTexture ? SourceTexture->GetReferencedTexture() : nullptr;
	check(Source);
	const int64 Bytes = Source->GetStandInStride() * Source->GetDesc().Extent.Y;
	Pixels.SetNumUninitialized(static_cast<int32>(Bytes));
	// Copied now, so later draws to the source do not show in the read-back.
	if (Bytes > 0) std::memcpy(Pixels.GetData(), Source->GetStandInReadOnlyData(), Bytes);
	RowPitchInPixels = Source->GetDesc().Extent.X;
	bCopied = true;
	++UE::StandIn::RHICounters().ReadbackCopies;
}

void* FRHIGPUTextureReadback::Lock(int32& OutRowPitchInPixels)
{
	checkf(!bLocked, TEXT("The read-back is locked already"));
	OutRowPitchInPixels = RowPitchInPixels;
	// Before the first copy there is nothing to lock: the caller gets null and owes no Unlock.
	if (!bCopied) return nullptr;
	bLocked = true;
	++UE::StandIn::RHICounters().LockedReadbacks;
	return Pixels.GetData();
}

void FRHIGPUTextureReadback::Unlock()
{
	if (!bLocked) return;
	bLocked = false;
	--UE::StandIn::RHICounters().LockedReadbacks;
	// Overwrites the bytes so that reading through a pointer kept past Unlock shows up. bCopied
	// stays set, so another Lock without a new copy returns this filler.
	if (Pixels.Num() > 0) std::memset(Pixels.GetData(), 0xDD, Pixels.Num());
}

void* RHILockTexture2D(FRHITexture* Texture, uint32 MipIndex, EResourceLockMode, uint32& DestStride, bool, bool)
{
	check(IsInRenderingThread());
	FRHITexture* Locked = Texture ? Texture->GetReferencedTexture() : nullptr;
	check(Locked && MipIndex == 0);
	DestStride = static_cast<uint32>(Locked->GetStandInStride());
	++UE::StandIn::RHICounters().LockedReadbacks;
	// The writable view is taken whatever the lock mode, so even a read lock ends sharing and
	// advances the revision.
	return Locked->GetStandInData();
}

void RHIUnlockTexture2D(FRHITexture* Texture, uint32, bool, bool)
{
	check(IsInRenderingThread());
	check(Texture);
	--UE::StandIn::RHICounters().LockedReadbacks;
}
