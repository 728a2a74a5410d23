// FCUDAModule: the engine's CUDA module. Started, it has loaded the CUDA driver and made a context
// on the GPU the Vulkan RHI uses. The stand-in's driver runs in the process (CudaStandIn.h).
#pragma once

#include "CoreMinimal.h"
#include "CudaWrapper.h"
#include "Modules/ModuleInterface.h"

class CUDA_API FCUDAModule : public IModuleInterface
{
public:
	void StartupModule() override;
	void ShutdownModule() override;

	// Whether the driver could be loaded.
	bool IsAvailable();
	const CUDA_DRIVER_API_FUNCTION_LIST* DriverAPI();
	// The context on the Vulkan RHI's device.
	CUcontext GetCudaContext();

protected:
	CUDA_DRIVER_API_FUNCTION_LIST DriverApiPtrs{};
	CUcontext Context = nullptr;
	bool bAvailable = false;
};
