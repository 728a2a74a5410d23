#include "CudaDriver.h"

#include "CudaStandIn.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>

namespace
{
	struct FMipmappedArray
	{
		UE::StandIn::FCudaArrayView View;
	};

	// Objects are told apart by the addresses of their records.
	struct FDriverState
	{
		std::mutex Mutex;
		std::map<CUexternalMemory, std::unique_ptr<UE::StandIn::FCudaExternalMemory>> Memories;
		std::map<CUmipmappedArray, std::unique_ptr<FMipmappedArray>> Mipmaps;
		std::map<CUarray, std::unique_ptr<UE::StandIn::FCudaArrayView>> Arrays;
		std::vector<std::string> Calls;
		std::map<std::string, CUresult> Failures;
	};
	FDriverState& State()
	{
		static FDriverState Driver;
		return Driver;
	}

	char ContextObject;
	const CUcontext Context = reinterpret_cast<CUcontext>(&ContextObject);
	thread_local std::vector<CUcontext> CurrentContexts;

	// Records the call; the failure it was told to give, a missing context, or success.
	CUresult Enter(FDriverState& Driver, const char* Function, bool bNeedsContext = true)
	{
		Driver.Calls.push_back(Function);
		const auto Failure = Driver.Failures.find(Function);
		if (Failure != Driver.Failures.end())
		{
			const CUresult Result = Failure->second;
			Driver.Failures.erase(Failure);
			return Result;
		}
		if (bNeedsContext && (CurrentContexts.empty() || CurrentContexts.back() != Context)) return CUDA_ERROR_INVALID_CONTEXT;
		return CUDA_SUCCESS;
	}

	CUresult PushCurrent(CUcontext Ctx)
	{
		FDriverState& Driver = State();
		std::lock_guard Lock(Driver.Mutex);
		const CUresult Result = Enter(Driver, "cuCtxPushCurrent", false);
		if (Result != CUDA_SUCCESS) return Result;
		if (Ctx != Context) return CUDA_ERROR_INVALID_CONTEXT;
		CurrentContexts.push_back(Ctx);
		return CUDA_SUCCESS;
	}

	CUresult PopCurrent(CUcontext* OutContext)
	{
		FDriverState& Driver = State();
		std::lock_guard Lock(Driver.Mutex);
		const CUresult Result = Enter(Driver, "cuCtxPopCurrent", false);
		if (Result != CUDA_SUCCESS) return Result;
		if (CurrentContexts.empty()) return CUDA_ERROR_INVALID_CONTEXT;
		if (OutContext) *OutContext = CurrentContexts.back();
		CurrentContexts.pop_back();
		return CUDA_SUCCESS;
	}

	// An opaque descriptor is the driver's once imported: it closes it.
	CUresult ImportExternalMemory(CUexternalMemory* OutMemory, const CUDA_EXTERNAL_MEMORY_HANDLE_DESC* Desc)
	{
		FDriverState& Driver = State();
		std::lock_guard Lock(Driver.Mutex);
		CUresult Result = Enter(Driver, "cuImportExternalMemory");
		if (Result != CUDA_SUCCESS) return Result;
		if (!OutMemory || !Desc || Desc->type != CU_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_FD) return CUDA_ERROR_INVALID_VALUE;
		struct stat Status{};
		if (::fstat(Desc->handle.fd, &Status) != 0) return CUDA_ERROR_INVALID_HANDLE;
		if (static_cast<unsigned long long>(Status.st_size) < Desc->size) return CUDA_ERROR_INVALID_VALUE;
		auto Memory = std::make_unique<UE::StandIn::FCudaExternalMemory>(UE::StandIn::FCudaExternalMemory{Desc->type, Desc->size, Status.st_size});
		::close(Desc->handle.fd);
		*OutMemory = reinterpret_cast<CUexternalMemory>(Memory.get());
		Driver.Memories.emplace(*OutMemory, std::move(Memory));
		return CUDA_SUCCESS;
	}

	CUresult GetMappedMipmappedArray(CUmipmappedArray* OutMipmap, CUexternalMemory Memory, const CUDA_EXTERNAL_MEMORY_MIPMAPPED_ARRAY_DESC* Desc)
	{
		FDriverState& Driver = State();
		std::lock_guard Lock(Driver.Mutex);
		CUresult Result = Enter(Driver, "cuExternalMemoryGetMappedMipmappedArray");
		if (Result != CUDA_SUCCESS) return Result;
		const auto Found = Driver.Memories.find(Memory);
		if (Found == Driver.Memories.end()) return CUDA_ERROR_INVALID_HANDLE;
		if (!OutMipmap || !Desc || Desc->numLevels == 0 || Desc->arrayDesc.NumChannels == 0) return CUDA_ERROR_INVALID_VALUE;
		const unsigned long long Bytes = Desc->arrayDesc.Width * Desc->arrayDesc.Height * Desc->arrayDesc.NumChannels;
		if (Desc->offset + Bytes > Found->second->Size) return CUDA_ERROR_INVALID_VALUE;
		auto Mipmap = std::make_unique<FMipmappedArray>(FMipmappedArray{{*Found->second, Desc->offset, Desc->arrayDesc, Desc->numLevels}});
		*OutMipmap = reinterpret_cast<CUmipmappedArray>(Mipmap.get());
		Driver.Mipmaps.emplace(*OutMipmap, std::move(Mipmap));
		return CUDA_SUCCESS;
	}

	CUresult MipmappedArrayGetLevel(CUarray* OutArray, CUmipmappedArray Mipmap, unsigned int Level)
	{
		FDriverState& Driver = State();
		std::lock_guard Lock(Driver.Mutex);
		CUresult Result = Enter(Driver, "cuMipmappedArrayGetLevel");
		if (Result != CUDA_SUCCESS) return Result;
		const auto Found = Driver.Mipmaps.find(Mipmap);
		if (Found == Driver.Mipmaps.end()) return CUDA_ERROR_INVALID_HANDLE;
		if (!OutArray || Level >= Found->second->View.NumLevels) return CUDA_ERROR_INVALID_VALUE;
		auto Array = std::make_unique<UE::StandIn::FCudaArrayView>(Found->second->View);
		*OutArray = reinterpret_cast<CUarray>(Array.get());
		Driver.Arrays.emplace(*OutArray, std::move(Array));
		return CUDA_SUCCESS;
	}

	template <typename HandleType, typename MapType>
	CUresult Destroy(const char* Function, HandleType Handle, MapType FDriverState::*Objects)
	{
		FDriverState& Driver = State();
		std::lock_guard Lock(Driver.Mutex);
		CUresult Result = Enter(Driver, Function);
		if (Result != CUDA_SUCCESS) return Result;
		return (Driver.*Objects).erase(Handle) ? CUDA_SUCCESS : CUDA_ERROR_INVALID_HANDLE;
	}

	CUresult ArrayDestroy(CUarray Array) { return Destroy("cuArrayDestroy", Array, &FDriverState::Arrays); }
	CUresult MipmappedArrayDestroy(CUmipmappedArray Mipmap) { return Destroy("cuMipmappedArrayDestroy", Mipmap, &FDriverState::Mipmaps); }
	CUresult DestroyExternalMemory(CUexternalMemory Memory) { return Destroy("cuDestroyExternalMemory", Memory, &FDriverState::Memories); }
}

namespace UE::StandIn::CudaDriver
{
	const CUDA_DRIVER_API_FUNCTION_LIST& Functions()
	{
		static const CUDA_DRIVER_API_FUNCTION_LIST List{&PushCurrent, &PopCurrent, &ImportExternalMemory, &GetMappedMipmappedArray,
			&MipmappedArrayGetLevel, &ArrayDestroy, &MipmappedArrayDestroy, &DestroyExternalMemory};
		return List;
	}

	CUcontext PrimaryContext() { return Context; }
}

namespace UE::StandIn
{
	FCudaCounts GetCudaCounts()
	{
		FDriverState& Driver = State();
		std::lock_guard Lock(Driver.Mutex);
		return {static_cast<int32>(Driver.Memories.size()), static_cast<int32>(Driver.Mipmaps.size()), static_cast<int32>(Driver.Arrays.size())};
	}

	bool GetCudaArrayView(CUarray Array, FCudaArrayView& OutView)
	{
		FDriverState& Driver = State();
		std::lock_guard Lock(Driver.Mutex);
		const auto Found = Driver.Arrays.find(Array);
		if (Found == Driver.Arrays.end()) return false;
		OutView = *Found->second;
		return true;
	}

	std::vector<std::string> GetCudaCalls()
	{
		FDriverState& Driver = State();
		std::lock_guard Lock(Driver.Mutex);
		return Driver.Calls;
	}

	void ClearCudaCalls()
	{
		FDriverState& Driver = State();
		std::lock_guard Lock(Driver.Mutex);
		Driver.Calls.clear();
	}

	void FailNextCudaCall(const char* Function, CUresult Result)
	{
		FDriverState& Driver = State();
		std::lock_guard Lock(Driver.Mutex);
		if (Result == CUDA_SUCCESS) Driver.Failures.clear();
		else Driver.Failures[Function] = Result;
	}
}
