// The CUDA driver API as the engine's CUDA module hands it out: its types, and the list of driver
// functions the module loaded. Only what the engine's callers here use is declared.
#pragma once

#include <cstddef>

typedef struct CUctx_st* CUcontext;
typedef struct CUarray_st* CUarray;
typedef struct CUmipmappedArray_st* CUmipmappedArray;
typedef struct CUextMemory_st* CUexternalMemory;

enum CUresult
{
	CUDA_SUCCESS = 0,
	CUDA_ERROR_INVALID_VALUE = 1,
	CUDA_ERROR_INVALID_CONTEXT = 201,
	CUDA_ERROR_OPERATING_SYSTEM = 304,
	CUDA_ERROR_INVALID_HANDLE = 400,
};

enum CUexternalMemoryHandleType
{
	CU_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_FD = 1,
	CU_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_WIN32 = 2,
	CU_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_WIN32_KMT = 3,
};

enum CUarray_format
{
	CU_AD_FORMAT_UNSIGNED_INT8 = 0x01,
};

#define CUDA_ARRAY3D_SURFACE_LDST 0x02
#define CUDA_ARRAY3D_COLOR_ATTACHMENT 0x20

struct CUDA_EXTERNAL_MEMORY_HANDLE_DESC
{
	CUexternalMemoryHandleType type;
	union
	{
		int fd;
		struct
		{
			void* handle;
			const void* name;
		} win32;
	} handle;
	unsigned long long size;
	unsigned int flags;
};

struct CUDA_ARRAY3D_DESCRIPTOR
{
	size_t Width;
	size_t Height;
	size_t Depth;
	CUarray_format Format;
	unsigned int NumChannels;
	unsigned int Flags;
};

struct CUDA_EXTERNAL_MEMORY_MIPMAPPED_ARRAY_DESC
{
	unsigned long long offset;
	CUDA_ARRAY3D_DESCRIPTOR arrayDesc;
	unsigned int numLevels;
};

struct CUDA_DRIVER_API_FUNCTION_LIST
{
	CUresult (*cuCtxPushCurrent)(CUcontext ctx);
	CUresult (*cuCtxPopCurrent)(CUcontext* pctx);
	CUresult (*cuImportExternalMemory)(CUexternalMemory* extMem_out, const CUDA_EXTERNAL_MEMORY_HANDLE_DESC* memHandleDesc);
	CUresult (*cuExternalMemoryGetMappedMipmappedArray)(CUmipmappedArray* mipmap, CUexternalMemory extMem, const CUDA_EXTERNAL_MEMORY_MIPMAPPED_ARRAY_DESC* mipmapDesc);
	CUresult (*cuMipmappedArrayGetLevel)(CUarray* pLevelArray, CUmipmappedArray hMipmappedArray, unsigned int level);
	CUresult (*cuArrayDestroy)(CUarray hArray);
	CUresult (*cuMipmappedArrayDestroy)(CUmipmappedArray hMipmappedArray);
	CUresult (*cuDestroyExternalMemory)(CUexternalMemory extMem);
};
