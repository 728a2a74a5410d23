/*
 * Hands out render targets and reuses those that nobody else holds any more. The pool keeps one
 * reference to each target it made, and a caller gives a target back simply by dropping its own
 * references. FindFreeElement therefore reads the reference count to tell a free target from a
 * used one, and creates a texture only when no free one has a matching description.
 */
#include "RenderTargetPool.h"

#include "RHI.h"
#include "RenderingThread.h"

#include <atomic>

FRenderTargetPool GRenderTargetPool;

namespace
{
	class FPooledRenderTarget final : public IPooledRenderTarget
	{
	public:
		FPooledRenderTarget(const FPooledRenderTargetDesc& InDesc, FTextureRHIRef InTexture) : Desc(InDesc), Texture(MoveTemp(InTexture)) {}

		uint32 AddRef() const override { return ++NumRefs; }
		uint32 Release() const override
		{
			// The result of the atomic decrement is kept in a local: just one caller sees zero,
			// and the member may not be read again after the delete.
			const uint32 Left = --NumRefs;
			if (Left == 0) delete this;
			return Left;
		}
		uint32 GetRefCount() const override { return NumRefs.load(); }
		FRHITexture* GetRHI() const override { return Texture.GetReference(); }
		const FPooledRenderTargetDesc& GetDesc() const override { return Desc; }

	private:
		mutable std::atomic<uint32> NumRefs{0};
		FPooledRenderTargetDesc Desc;
		FTextureRHIRef Texture;
	};
}

FPooledRenderTargetDesc FPooledRenderTargetDesc::Create2DDesc(FIntPoint InExtent, EPixelFormat InFormat, const FClearValueBinding& InClearValue, ETextureCreateFlags InFlags,
	ETextureCreateFlags InTargetableFlags, bool bInForceSeparateTargetAndShaderResource, uint16 InNumMips)
{
	FPooledRenderTargetDesc Desc;
	Desc.Extent = InExtent;
	Desc.Format = InFormat;
	Desc.ClearValue = InClearValue;
	// The two sets of flags are merged, so the comparison of descriptions cannot tell which
	// argument a flag came from.
	Desc.Flags = InFlags | InTargetableFlags;
	Desc.bForceSeparateTargetAndShaderResource = bInForceSeparateTargetAndShaderResource;
	Desc.NumMips = InNumMips;
	return Desc;
}

// Changes only the sample count, the separate-target switch and two flags; extent, format, clear
// value and mip count stay as they were.
void FPooledRenderTargetDesc::Reset()
{
	NumSamples = 1;
	bForceSeparateTargetAndShaderResource = false;
	Flags |= ETextureCreateFlags::RenderTargetable;
	Flags &= ~ETextureCreateFlags::UAV;
}

// The clear value and bForceSeparateTargetAndShaderResource take no part, so descriptions that
// differ only in these are equal.
bool FPooledRenderTargetDesc::operator==(const FPooledRenderTargetDesc& Other) const
{
	return Extent == Other.Extent && Format == Other.Format && Flags == Other.Flags && NumMips == Other.NumMips && NumSamples == Other.NumSamples;
}

bool FRenderTargetPool::FindFreeElement(FRHICommandList&, const FPooledRenderTargetDesc& Desc, TRefCountPtr<IPooledRenderTarget>& Out, const TCHAR* InDebugName)
{
	check(IsInRenderingThread());
	checkf(Desc.IsValid(), TEXT("A pooled render target needs an extent and a format"));
	for (const TRefCountPtr<IPooledRenderTarget>& Element : Elements)
	{
		// A count of 1 is the pool's own reference. A target that Out still holds from an earlier
		// call counts at least 2 and is passed over.
		if (Element->GetRefCount() == 1 && Element->GetDesc() == Desc)
		{
			Out = Element;
			return true;
		}
	}
	// Only a new texture takes the debug name; a reused one keeps the name it was created with. A
	// mip count of 0 becomes 1.
	FTextureRHIRef Texture = RHICreateTexture(FRHITextureCreateDesc::Create2D(InDebugName, Desc.Extent, Desc.Format)
			.SetFlags(Desc.Flags)
			.SetClearValue(Desc.ClearValue)
			.SetNumMips(static_cast<uint8>(Desc.NumMips > 0 ? Desc.NumMips : 1))
			.SetNumSamples(static_cast<uint8>(Desc.NumSamples)));
	// The list and Out now hold one reference each, so the target stays in use until the caller
	// lets go.
	Out = Elements.Add_GetRef(TRefCountPtr<IPooledRenderTarget>(new FPooledRenderTarget(Desc, MoveTemp(Texture))));
	return true;
}
