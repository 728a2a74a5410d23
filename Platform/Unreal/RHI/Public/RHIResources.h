// The RHI's resources. Each counts its references (TRefCountPtr) and goes when the last one
// does. The stand-in has no GPU: a texture keeps its pixels in memory in its format, row by
// row without padding, and a texture reference names another texture.
#pragma once

#include "CoreMinimal.h"
#include "PixelFormat.h"
#include "RHIAccess.h"
#include "RHIDefinitions.h"
#include "Math/NumericLimits.h"
#include "Templates/RefCounting.h"

#include <atomic>
#include <vector>

class RHI_API FRHIResource
{
public:
	FRHIResource() = default;
	virtual ~FRHIResource() = default;
	FRHIResource(const FRHIResource&) = delete;
	FRHIResource& operator=(const FRHIResource&) = delete;

	uint32 AddRef() const { return ++NumRefs; }
	uint32 Release() const;
	uint32 GetRefCount() const { return NumRefs.load(); }

private:
	mutable std::atomic<uint32> NumRefs{0};
};

struct RHI_API FClearValueBinding
{
	FClearValueBinding() = default;
	explicit FClearValueBinding(const FLinearColor& InColor) : Color(InColor), bHasColor(true) {}

	static const FClearValueBinding None;
	static const FClearValueBinding Black;
	static const FClearValueBinding Transparent;

	FLinearColor Color = FLinearColor::Transparent;
	bool bHasColor = false;
};

struct FRHITextureDesc
{
	FIntPoint Extent = FIntPoint(0, 0);
	EPixelFormat Format = PF_Unknown;
	ETextureCreateFlags Flags = ETextureCreateFlags::None;
	FClearValueBinding ClearValue;
	uint8 NumMips = 1;
	uint8 NumSamples = 1;
};

namespace UE::StandIn
{
	// Pixel bytes that textures, and a texture and its source art, share until one of them
	// writes. A holder that finds itself the only one writes them in place: its reference count
	// orders the hand-over, so every read through a holder that let go has finished by then.
	class FTextureBytes final : public FThreadSafeRefCountedObject
	{
	public:
		FTextureBytes() = default;
		explicit FTextureBytes(TArray<uint8> InBytes) : Bytes(MoveTemp(InBytes)) {}
		// Asked by a holder: whether another holds them too.
		bool IsShared() const { return GetRefCount() > 1; }

		TArray<uint8> Bytes;
	};
	using FTextureBytesRef = TRefCountPtr<FTextureBytes>;

	// The most bytes the stand-in keeps of one texture: they are one TArray.
	inline constexpr int64 MaxTextureBytes = TNumericLimits<int32>::Max();
}

// What RHICreateTexture makes: a description and its debug name.
struct RHI_API FRHITextureCreateDesc : FRHITextureDesc
{
	static FRHITextureCreateDesc Create2D(const TCHAR* InDebugName, int32 SizeX, int32 SizeY, EPixelFormat InFormat);
	static FRHITextureCreateDesc Create2D(const TCHAR* InDebugName, FIntPoint InExtent, EPixelFormat InFormat)
	{
		return Create2D(InDebugName, InExtent.X, InExtent.Y, InFormat);
	}

	FRHITextureCreateDesc& SetFlags(ETextureCreateFlags InFlags) { Flags = InFlags; return *this; }
	FRHITextureCreateDesc& SetClearValue(const FClearValueBinding& InClearValue) { ClearValue = InClearValue; return *this; }
	FRHITextureCreateDesc& SetNumMips(uint8 InNumMips) { NumMips = InNumMips; return *this; }
	FRHITextureCreateDesc& SetNumSamples(uint8 InNumSamples) { NumSamples = InNumSamples; return *this; }
	FRHITextureCreateDesc& SetInitialState(ERHIAccess InInitialState) { InitialState = InInitialState; return *this; }

	FString DebugName;
	ERHIAccess InitialState = ERHIAccess::Unknown;
};

class RHI_API FRHITexture : public FRHIResource
{
public:
	FRHITexture(const FRHITextureCreateDesc& InDesc);

	const FRHITextureDesc& GetDesc() const { return Desc; }
	const FString& GetName() const { return DebugName; }
	// The texture whose pixels this one shows: itself, or what a reference points at.
	virtual FRHITexture* GetReferencedTexture() const { return const_cast<FRHITexture*>(this); }
	// The graphics API's texture object as an opaque handle.
	void* GetNativeResource() const { return GetReferencedTexture(); }

	// The stand-in's view of the memory: BytesPerPixel * width bytes a row. A whole copy shares
	// its source's memory, as a GPU's copy costs the CPU nothing: the writable view first gives
	// a texture that shares memory its own copy of it.
	uint8* GetStandInData();
	// The memory to read only: no new revision, and memory it shares stays shared.
	const uint8* GetStandInReadOnlyData() const { return Pixels->Bytes.GetData(); }
	// Render thread: this texture shows Source's memory until either is written.
	void ShareStandInPixels(FRHITexture& Source);
	// Before the render thread sees the texture: it shows Bytes (as many as its own) until it is
	// written, and whoever else holds them writes their own copy.
	void ShareStandInBytes(UE::StandIn::FTextureBytesRef Bytes);
	// Render thread, for a render pass that does not load: what the texture held is undefined
	// from here, so one that shares memory takes memory of its own without copying.
	void DiscardStandInPixels();
	int64 GetStandInStride() const { return static_cast<int64>(Desc.Extent.X) * BytesPerPixel; }
	// A number no other texture, nor this one before its last write, had: each writable view
	// and each change of memory takes a new one, so what is cached by it never shows old pixels.
	uint64 GetStandInRevision() const { return Revision.load(); }
	int32 GetStandInBytesPerPixel() const { return BytesPerPixel; }
	// The access of its last transition, or its initial state; render thread.
	ERHIAccess GetStandInAccess() const { return Access; }
	void SetStandInAccess(ERHIAccess InAccess) { Access = InAccess; }

private:
	FRHITextureDesc Desc;
	ERHIAccess Access = ERHIAccess::Unknown;
	FString DebugName;
	int32 BytesPerPixel = 0;
	std::atomic<uint64> Revision;
	UE::StandIn::FTextureBytesRef Pixels;
	// Memory this texture takes when it stops sharing, left by the last texture that took its
	// memory in a copy, so the copies of a frame loop allocate nothing.
	UE::StandIn::FTextureBytesRef SparePixels;
};

// A stable name for a texture that changes: what it points at is set on the render thread.
class RHI_API FRHITextureReference : public FRHITexture
{
public:
	FRHITextureReference();

	FRHITexture* GetReferencedTexture() const override;

private:
	friend class FRHICommandListBase;
	TRefCountPtr<FRHITexture> ReferencedTexture;
};

class FRHIBuffer : public FRHIResource
{
public:
	explicit FRHIBuffer(uint32 InSize) : Bytes(InSize) {}
	uint32 GetSize() const { return static_cast<uint32>(Bytes.size()); }
	uint8* GetStandInData() { return Bytes.data(); }
	const uint8* GetStandInData() const { return Bytes.data(); }

private:
	std::vector<uint8> Bytes;
};

class FRHIVertexDeclaration : public FRHIResource
{
public:
	explicit FRHIVertexDeclaration(uint32 InStride) : Stride(InStride) {}
	uint32 GetStride() const { return Stride; }

private:
	uint32 Stride;
};

class FRHIBlendState : public FRHIResource {};
class FRHIRasterizerState : public FRHIResource {};
class FRHIDepthStencilState : public FRHIResource {};
// How a shader reads a texture: filter and addressing, kept so that the pixel work samples as asked.
class FRHISamplerState : public FRHIResource
{
public:
	FRHISamplerState() = default;
	FRHISamplerState(ESamplerFilter InFilter, ESamplerAddressMode InAddressU, ESamplerAddressMode InAddressV, ESamplerAddressMode InAddressW)
		: Filter(InFilter), AddressU(InAddressU), AddressV(InAddressV), AddressW(InAddressW)
	{
	}

	ESamplerFilter Filter = SF_Point;
	ESamplerAddressMode AddressU = AM_Clamp;
	ESamplerAddressMode AddressV = AM_Clamp;
	ESamplerAddressMode AddressW = AM_Clamp;
};

struct FRHIPixelWorkContext;
// The work of a pixel shader's entry point: no shader code is compiled, a C++ function writes
// every pixel of the bound render target.
using FRHIPixelWorkFunction = void (*)(const FRHIPixelWorkContext& Context);

class FRHIVertexShader : public FRHIResource {};
class FRHIPixelShader : public FRHIResource
{
public:
	explicit FRHIPixelShader(FRHIPixelWorkFunction InWork) : Work(InWork) {}
	FRHIPixelWorkFunction GetWork() const { return Work; }

private:
	FRHIPixelWorkFunction Work;
};

using FTextureRHIRef = TRefCountPtr<FRHITexture>;
using FTexture2DRHIRef = TRefCountPtr<FRHITexture>;
using FTextureReferenceRHIRef = TRefCountPtr<FRHITextureReference>;
using FBufferRHIRef = TRefCountPtr<FRHIBuffer>;
using FVertexDeclarationRHIRef = TRefCountPtr<FRHIVertexDeclaration>;
using FSamplerStateRHIRef = TRefCountPtr<FRHISamplerState>;
using FVertexShaderRHIRef = TRefCountPtr<FRHIVertexShader>;
using FPixelShaderRHIRef = TRefCountPtr<FRHIPixelShader>;

// The values a shader's parameters were given, by parameter name.
class RHI_API FRHIBatchedShaderParameters
{
public:
	void SetTexture(const FString& Name, FRHITexture* Texture) { Textures.Add(Name, Texture); }
	void SetSampler(const FString& Name, FRHISamplerState* Sampler) { Samplers.Add(Name, Sampler); }
	void SetValue(const FString& Name, const void* Value, int32 NumBytes);
	void Reset();

	FRHITexture* GetTexture(const FString& Name) const;
	FRHISamplerState* GetSampler(const FString& Name) const;
	// False when the parameter was given no value of that size.
	bool GetValue(const FString& Name, void* OutValue, int32 NumBytes) const;

private:
	TMap<FString, FTextureRHIRef> Textures;
	TMap<FString, FSamplerStateRHIRef> Samplers;
	TMap<FString, TArray<uint8>> Values;
};

// What a draw hands the pixel work: the render target it covers, the pixel shader's parameters
// and the texture coordinates of the target's top-left and bottom-right corners.
struct FRHIPixelWorkContext
{
	FRHITexture& Target;
	const FRHIBatchedShaderParameters& Parameters;
	FVector2f UVTopLeft = FVector2f(0.0f, 0.0f);
	FVector2f UVBottomRight = FVector2f(1.0f, 1.0f);

	template <typename ValueType>
	ValueType GetValue(const FString& Name) const
	{
		ValueType Value{};
		checkf(Parameters.GetValue(Name, &Value, sizeof(Value)), TEXT("The pixel shader's parameter %s has no value"), *Name);
		return Value;
	}
	// The texture the parameter shows (a reference resolved), or null.
	FRHITexture* GetTexture(const FString& Name) const
	{
		FRHITexture* Texture = Parameters.GetTexture(Name);
		return Texture ? Texture->GetReferencedTexture() : nullptr;
	}
	FRHISamplerState* GetSampler(const FString& Name) const { return Parameters.GetSampler(Name); }
};

struct FRHIRenderPassInfo
{
	FRHIRenderPassInfo(FRHITexture* ColorRT, ERenderTargetActions ColorAction) : ColorRenderTarget(ColorRT), Action(ColorAction) {}
	FRHITexture* ColorRenderTarget;
	ERenderTargetActions Action;
};

// A change of how the GPU may use a texture: Unknown as the state before means whatever it is.
struct FRHITransitionInfo
{
	FRHITransitionInfo(FRHITexture* InTexture, ERHIAccess InAccessBefore, ERHIAccess InAccessAfter)
		: Texture(InTexture), AccessBefore(InAccessBefore), AccessAfter(InAccessAfter)
	{
	}

	FRHITexture* Texture;
	ERHIAccess AccessBefore;
	ERHIAccess AccessAfter;
};

struct FRHICopyTextureInfo
{
	// Zero copies the whole source.
	FIntPoint Size = FIntPoint(0, 0);
};

struct FBoundShaderStateInput
{
	FRHIVertexDeclaration* VertexDeclarationRHI = nullptr;
	FRHIVertexShader* VertexShaderRHI = nullptr;
	FRHIPixelShader* PixelShaderRHI = nullptr;
};

struct FGraphicsPipelineStateInitializer
{
	FBoundShaderStateInput BoundShaderState;
	FRHIBlendState* BlendState = nullptr;
	FRHIRasterizerState* RasterizerState = nullptr;
	FRHIDepthStencilState* DepthStencilState = nullptr;
	EPrimitiveType PrimitiveType = PT_TriangleList;
};
