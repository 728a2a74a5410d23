// The render-target pool: render targets a pass borrows for a frame. A target is free again
// when the pool holds its only reference.
#pragma once

#include "RHICommandList.h"

struct RENDERCORE_API FPooledRenderTargetDesc
{
	static FPooledRenderTargetDesc Create2DDesc(FIntPoint InExtent, EPixelFormat InFormat, const FClearValueBinding& InClearValue, ETextureCreateFlags InFlags,
		ETextureCreateFlags InTargetableFlags, bool bInForceSeparateTargetAndShaderResource, uint16 InNumMips = 1);

	bool IsValid() const { return Extent.X > 0 && Extent.Y > 0 && Format != PF_Unknown; }
	// As the engine's: one sample, render-targetable, no unordered access.
	void Reset();
	bool operator==(const FPooledRenderTargetDesc& Other) const;

	FIntPoint Extent = FIntPoint(0, 0);
	EPixelFormat Format = PF_Unknown;
	ETextureCreateFlags Flags = ETextureCreateFlags::None;
	FClearValueBinding ClearValue;
	uint16 NumMips = 0;
	uint16 NumSamples = 1;
	bool bForceSeparateTargetAndShaderResource = false;
};

class RENDERCORE_API IPooledRenderTarget
{
public:
	virtual ~IPooledRenderTarget() = default;
	virtual uint32 AddRef() const = 0;
	virtual uint32 Release() const = 0;
	virtual uint32 GetRefCount() const = 0;
	virtual FRHITexture* GetRHI() const = 0;
	virtual const FPooledRenderTargetDesc& GetDesc() const = 0;
};

class RENDERCORE_API FRenderTargetPool
{
public:
	// A free target of the description, made when none is; render thread only.
	bool FindFreeElement(FRHICommandList& RHICmdList, const FPooledRenderTargetDesc& Desc, TRefCountPtr<IPooledRenderTarget>& Out, const TCHAR* InDebugName);

private:
	TArray<TRefCountPtr<IPooledRenderTarget>> Elements;
};

extern RENDERCORE_API FRenderTargetPool GRenderTargetPool;
