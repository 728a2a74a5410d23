#include "CudaDriver.h"

#include "CudaStandIn.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>

namespace
{
	// Objects are told apart by the addresses of their records.
	struct FDriverState
	{
		std::mutex Mutex;
		std::map<CUexternalMemory, std::unique_ptr<UE::StandIn::FCudaExternalMemory>> Memories;
		std::map<CUmipmappedArray, std::unique_ptr<UE::StandIn::FCudaArrayView>> Mipmaps;
		std::map<CUarray, std::unique_ptr<UE::StandIn::FCudaArrayView>> Arrays;
		std::vector<std::string> Calls;
		std::map<std::string, CUresult> Failures;
	};
	// Never destroyed: an encoder input a process still holds at its exit releases its frames after every static.
	FDriverState& State()
	{
		static FDriverState* Driver = new FDriverState;
		return *Driver;
	}

	char ContextObject;
	const CUcontext Context = reinterpret_cast<CUcontext>(&ContextObject);
	thread_local std::vector<CUcontext> CurrentContexts;

	// Records the call; the failure it was told to give, a missing context, or what the body gives.
	template <typename BodyType>
	CUresult Call(const char* Function, bool bNeedsContext, BodyType&& Body)
	{
		FDriverState& Driver = State();
		std::lock_guard Lock(Driver.Mutex);
		Driver.Calls.push_back(Function);
		const auto Failure = Driver.Failures.find(Function);
		if (Failure != Driver.Failures.end())
		{
			const CUresult Result = Failure->second;
			Driver.Failures.erase(Failure);
			return Result;
		}
		if (bNeedsContext && (CurrentContexts.empty() || CurrentContexts.back() != Context)) return CUDA_ERROR_INVALID_CONTEXT;
		return Body(Driver);
	}

	// The driver holds the record; its address is the handle.
	template <typename HandleType, typename RecordType>
	CUresult Keep(std::map<HandleType, std::unique_ptr<RecordType>>& Objects, std::unique_ptr<RecordType> Record, HandleType* OutHandle)
	{
		*OutHandle = reinterpret_cast<HandleType>(Record.get());
		Objects.emplace(*OutHandle, std::move(Record));
		return CUDA_SUCCESS;
	}

	CUresult PushCurrent(CUcontext Ctx)
	{
		return Call("cuCtxPushCurrent", false, [Ctx](FDriverState&) {
			if (Ctx != Context) return CUDA_ERROR_INVALID_CONTEXT;
			CurrentContexts.push_back(Ctx);
			return CUDA_SUCCESS;
		});
	}

	CUresult PopCurrent(CUcontext* OutContext)
	{
		return Call("cuCtxPopCurrent", false, [OutContext](FDriverState&) {
			if (CurrentContexts.empty()) return CUDA_ERROR_INVALID_CONTEXT;
			if (OutContext) *OutContext = CurrentContexts.back();
			CurrentContexts.pop_back();
			return CUDA_SUCCESS;
		});
	}

	// An opaque descriptor is the driver's once imported: it closes it.
	CUresult ImportExternalMemory(CUexternalMemory* OutMemory, const CUDA_EXTERNAL_MEMORY_HANDLE_DESC* Desc)
	{
		return Call("cuImportExternalMemory", true, [OutMemory, Desc](FDriverState& Driver) {
			if (!OutMemory || !Desc || Desc->type != CU_EXTERNAL_MEMORY_HANDLE_TYPE_OPAQUE_FD) return CUDA_ERROR_INVALID_VALUE;
			struct stat Status{};
			if (::fstat(Desc->handle.fd, &Status) != 0) return CUDA_ERROR_INVALID_HANDLE;
			if (static_cast<unsigned long long>(Status.st_size) < Desc->size) return CUDA_ERROR_INVALID_VALUE;
			::close(Desc->handle.fd);
			return Keep(Driver.Memories, std::make_unique<UE::StandIn::FCudaExternalMemory>(UE::StandIn::FCudaExternalMemory{Desc->type, Desc->size, Status.st_size}), OutMemory);
		});
	}

	CUresult GetMappedMipmappedArray(CUmipmappedArray* OutMipmap, CUexternalMemory Memory, const CUDA_EXTERNAL_MEMORY_MIPMAPPED_ARRAY_DESC* Desc)
	{
		return Call("cuExternalMemoryGetMappedMipmappedArray", true, [OutMipmap, Memory, Desc](FDriverState& Driver) {
			const auto Found = Driver.Memories.find(Memory);
			if (Found == Driver.Memories.end()) return CUDA_ERROR_INVALID_HANDLE;
			if (!OutMipmap || !Desc || Desc->numLevels == 0 || Desc->arrayDesc.NumChannels == 0) return CUDA_ERROR_INVALID_VALUE;
			const unsigned long long Bytes = Desc->arrayDesc.Width * Desc->arrayDesc.Height * Desc->arrayDesc.NumChannels;
			if (Desc->offset + Bytes > Found->second->Size) return CUDA_ERROR_INVALID_VALUE;
			return Keep(Driver.Mipmaps, std::make_unique<UE::StandIn::FCudaArrayView>(UE::StandIn::FCudaArrayView{*Found->second, Desc->offset, Desc->arrayDesc, Desc->numLevels}), OutMipmap);
		});
	}

	CUresult MipmappedArrayGetLevel(CUarray* OutArray, CUmipmappedArray Mipmap, unsigned int Level)
	{
		return Call("cuMipmappedArrayGetLevel", true, [OutArray, Mipmap, Level](FDriverState& Driver) {
			const auto Found = Driver.Mipmaps.find(Mipmap);
			if (Found == Driver.Mipmaps.end()) return CUDA_ERROR_INVALID_HANDLE;
			if (!OutArray || Level >= Found->second->NumLevels) return CUDA_ERROR_INVALID_VALUE;
			return Keep(Driver.Arrays, std::make_unique<UE::StandIn::FCudaArrayView>(*Found->second), OutArray);
		});
	}

	template <typename HandleType, typename MapType>
	CUresult Destroy(const char* Function, HandleType Handle, MapType FDriverState::*Objects)
	{
		return Call(Function, true, [Handle, Objects](FDriverState& Driver) { return (Driver.*Objects).erase(Handle) ? CUDA_SUCCESS : CUDA_ERROR_INVALID_HANDLE; });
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
