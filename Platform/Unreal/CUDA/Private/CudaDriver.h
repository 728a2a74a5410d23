// The stand-in CUDA driver: its function list and the context the module makes.
#pragma once

#include "CudaWrapper.h"

namespace UE::StandIn::CudaDriver
{
	const CUDA_DRIVER_API_FUNCTION_LIST& Functions();
	CUcontext PrimaryContext();
}
