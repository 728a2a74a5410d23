// FRHIGPUTextureReadback: a texture's pixels copied to memory the CPU reads while it is locked.
// The stand-in overwrites the pixels with 0xDD on unlock, so a read after the unlock shows.
#pragma once

#include "RHIResources.h"

class FRHICommandList;

class RHI_API FRHIGPUTextureReadback
{
public:
	explicit FRHIGPUTextureReadback(const TCHAR* InName);
	~FRHIGPUTextureReadback();
	FRHIGPUTextureReadback(const FRHIGPUTextureReadback&) = delete;
	FRHIGPUTextureReadback& operator=(const FRHIGPUTextureReadback&) = delete;

	// Copies the whole of mip 0.
	void EnqueueCopy(FRHICommandList& RHICmdList, FRHITexture* SourceTexture);
	bool IsReady() const { return bCopied; }
	// The pixels and their row pitch in pixels; null before a copy.
	void* Lock(int32& OutRowPitchInPixels);
	void Unlock();

private:
	FString Name;
	TArray<uint8> Pixels;
	int32 RowPitchInPixels = 0;
	bool bCopied = false;
	bool bLocked = false;
};

// Mip 0 of the texture for the CPU to read on the render thread, with its row stride in bytes.
RHI_API void* RHILockTexture2D(FRHITexture* Texture, uint32 MipIndex, EResourceLockMode LockMode, uint32& DestStride, bool bLockWithinMiptail, bool bFlushRHIThread = true);
RHI_API void RHIUnlockTexture2D(FRHITexture* Texture, uint32 MipIndex, bool bLockWithinMiptail, bool bFlushRHIThread = true);
