#include "Behaviour/VirtualCameraBehaviour.h"

#include <memory>

namespace
{
	std::unique_ptr<FVirtualCameraBehaviour> VirtualCameraBehaviourInstance;
}

FVirtualCameraBehaviour* FVirtualCameraBehaviour::GetInstance()
{
	if (!VirtualCameraBehaviourInstance) VirtualCameraBehaviourInstance = std::make_unique<FVirtualCameraBehaviour>();
	return VirtualCameraBehaviourInstance.get();
}

bool FVirtualCameraBehaviour::HasInstance()
{
	return VirtualCameraBehaviourInstance != nullptr;
}

void FVirtualCameraBehaviour::ResetInstance()
{
	VirtualCameraBehaviourInstance.reset();
}
