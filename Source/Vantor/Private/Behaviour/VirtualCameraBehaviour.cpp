#include "Behaviour/VirtualCameraBehaviour.h"

#include <memory>

namespace
{
	std::unique_ptr<FVirtualCameraBehaviour> BehaviourInstance;
}

FVirtualCameraBehaviour* FVirtualCameraBehaviour::GetInstance()
{
	if (!BehaviourInstance) BehaviourInstance = std::make_unique<FVirtualCameraBehaviour>();
	return BehaviourInstance.get();
}

bool FVirtualCameraBehaviour::HasInstance()
{
	return BehaviourInstance != nullptr;
}

void FVirtualCameraBehaviour::ResetInstance()
{
	BehaviourInstance.reset();
}
