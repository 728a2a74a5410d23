// ParallelFor: Body(0) .. Body(Num - 1), spread over the background workers and the calling thread,
// returning when every call has returned.
#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"

enum class EParallelForFlags : uint8
{
	None = 0,
	ForceSingleThread = 1,
	// Calls that take very different times: handed out one at a time (the stand-in always does).
	Unbalanced = 2,
};

inline EParallelForFlags operator|(EParallelForFlags A, EParallelForFlags B) { return EParallelForFlags(uint8(A) | uint8(B)); }
inline EParallelForFlags operator&(EParallelForFlags A, EParallelForFlags B) { return EParallelForFlags(uint8(A) & uint8(B)); }

CORE_API void ParallelFor(int32 Num, TFunctionRef<void(int32)> Body, EParallelForFlags Flags = EParallelForFlags::None);
