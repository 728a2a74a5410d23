// ERHIAccess: how the GPU may use a resource until its next transition, with the engine's values.
#pragma once

#include "CoreTypes.h"
#include "Misc/EnumClassFlags.h"

enum class ERHIAccess : uint32
{
	Unknown = 0,
	CPURead = 1 << 0,
	Present = 1 << 1,
	IndirectArgs = 1 << 2,
	VertexOrIndexBuffer = 1 << 3,
	SRVCompute = 1 << 4,
	SRVGraphics = 1 << 5,
	CopySrc = 1 << 6,
	ResolveSrc = 1 << 7,
	DSVRead = 1 << 8,
	UAVCompute = 1 << 9,
	UAVGraphics = 1 << 10,
	RTV = 1 << 11,
	CopyDest = 1 << 12,
	ResolveDst = 1 << 13,
	DSVWrite = 1 << 14,

	SRVMask = SRVCompute | SRVGraphics,
	UAVMask = UAVCompute | UAVGraphics,
};
ENUM_CLASS_FLAGS(ERHIAccess)
