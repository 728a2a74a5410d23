// The RHI's enums: texture flags, feature levels, shader stages, primitive
// types and the fixed-function states.
#pragma once

#include "CoreTypes.h"
#include "Misc/EnumClassFlags.h"

// Each flag is one bit, so flags combine with | and are tested with &. The 64-bit type and the ull
// suffix are needed because CPUReadback sits at bit 36, which a 32-bit shift cannot reach.
enum class ETextureCreateFlags : uint64
{
	None = 0,
	RenderTargetable = 1ull << 0,
	ResolveTargetable = 1ull << 1,
	DepthStencilTargetable = 1ull << 2,
	ShaderResource = 1ull << 3,
	SRGB = 1ull << 4,
	CPUWritable = 1ull << 5,
	UAV = 1ull << 9,
	Shared = 1ull << 27,
	CPUReadback = 1ull << 36,
};
// An enum class has no bitwise operators of its own; code such as FPooledRenderTargetDesc::Reset
// needs the ones this adds.
ENUM_CLASS_FLAGS(ETextureCreateFlags)

#define TexCreate_None ETextureCreateFlags::None
#define TexCreate_RenderTargetable ETextureCreateFlags::RenderTargetable

namespace ERHIFeatureLevel
{
	// The values leave gaps, so an array indexed by level needs Num (5) entries though fewer
	// levels exist.
	enum Type : int32 { ES3_1 = 1, SM5 = 3, SM6 = 4, Num = 5 };
}

// Unscoped, so these names share one scope with ESamplerFilter's, which also start with SF_.
enum EShaderFrequency : uint8 { SF_Vertex = 0, SF_Pixel = 5, SF_NumFrequencies = 9 };

enum EPrimitiveType : uint8 { PT_TriangleList = 0, PT_TriangleStrip = 1 };

// Bits that add up: CW_RGB is 1 + 2 + 4 = 7, and alpha's 8 makes CW_RGBA 15.
enum EColorWriteMask : uint8 { CW_RED = 1, CW_GREEN = 2, CW_BLUE = 4, CW_ALPHA = 8, CW_RGB = 7, CW_RGBA = 15 };
enum EBlendOperation : uint8 { BO_Add };
enum EBlendFactor : uint8 { BF_Zero, BF_One };
enum ERasterizerFillMode : uint8 { FM_Point, FM_Wireframe, FM_Solid };
enum ERasterizerCullMode : uint8 { CM_None, CM_CW, CM_CCW };
enum ECompareFunction : uint8 { CF_Less, CF_LessEqual, CF_Greater, CF_GreaterEqual, CF_Equal, CF_NotEqual, CF_Never, CF_Always };
enum ESamplerFilter : uint8 { SF_Point, SF_Bilinear, SF_Trilinear, SF_AnisotropicPoint, SF_AnisotropicLinear };
enum ESamplerAddressMode : uint8 { AM_Wrap, AM_Clamp, AM_Mirror, AM_Border };

enum class ERenderTargetActions : uint8 { DontLoad_DontStore, DontLoad_Store, Clear_Store, Load_Store, Clear_DontStore, Load_DontStore };

namespace EImmediateFlushType
{
	enum Type { WaitForOutstandingTasksOnly = 0, DispatchToRHIThread, FlushRHIThread, FlushRHIThreadFlushResources };
}

enum EResourceLockMode { RLM_ReadOnly, RLM_WriteOnly, RLM_Num };
