#include "CudaModule.h"

#include "CudaDriver.h"
#include "Modules/ModuleManager.h"

void FCUDAModule::StartupModule()
{
	DriverApiPtrs = UE::StandIn::CudaDriver::Functions();
	Context = UE::StandIn::CudaDriver::PrimaryContext();
	bAvailable = true;
}

void FCUDAModule::ShutdownModule()
{
	DriverApiPtrs = {};
	Context = nullptr;
	bAvailable = false;
}

bool FCUDAModule::IsAvailable() { return bAvailable; }

const CUDA_DRIVER_API_FUNCTION_LIST* FCUDAModule::DriverAPI() { return &DriverApiPtrs; }

CUcontext FCUDAModule::GetCudaContext() { return Context; }

IMPLEMENT_MODULE(FCUDAModule, CUDA)
