// The stand-in CUDA driver's face for tests: the objects it holds, the calls made to it in order,
// and failures it can be told to give.
#pragma once

#include "CoreMinimal.h"
#include "CudaWrapper.h"

#include <string>
#include <vector>

namespace UE::StandIn
{
	struct FCudaCounts
	{
		int32 ExternalMemories = 0;
		int32 MipmappedArrays = 0;
		int32 Arrays = 0;
	};
	CUDA_API FCudaCounts GetCudaCounts();

	// What was imported: the handle type, the size asked for, and the size of the memory behind
	// the descriptor (-1 when it was no memory).
	struct FCudaExternalMemory
	{
		CUexternalMemoryHandleType Type = CU_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_FD;
		unsigned long long Size = 0;
		long long HandleBytes = -1;
	};
	// What a level array of a mapped mipmapped array views.
	struct FCudaArrayView
	{
		FCudaExternalMemory Memory;
		unsigned long long Offset = 0;
		CUDA_ARRAY3D_DESCRIPTOR Descriptor{};
		unsigned int NumLevels = 0;
	};
	// False when the array is none the driver holds.
	CUDA_API bool GetCudaArrayView(CUarray Array, FCudaArrayView& OutView);

	// The driver calls since the last clear, by function name.
	CUDA_API std::vector<std::string> GetCudaCalls();
	CUDA_API void ClearCudaCalls();
	// The next call of the function fails with the result; CUDA_SUCCESS clears every failure.
	CUDA_API void FailNextCudaCall(const char* Function, CUresult Result);
}
