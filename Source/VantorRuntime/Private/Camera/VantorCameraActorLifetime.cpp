/*
 * Checks, hands out and clears the behaviour's weak pointer to the virtual camera actor.
 */
#include "Camera/VantorVirtualCameraActor.h"
#include "VantorRuntimeBehaviour.h"

bool FVantorRuntimeBehaviour::IsVantorCameraActorValid() const
{
	return VantorCameraActor.IsValid();
}

AVantorVirtualCameraActor* FVantorRuntimeBehaviour::CreateVantorCameraActor()
{
	return VantorCameraActor.Get();
}

void FVantorRuntimeBehaviour::DestroyVantorCameraActor()
{
	if (AVantorVirtualCameraActor* Actor = VantorCameraActor.Get())
	{
		Actor->MarkAsGarbage();
	}
	// Cleared at once, so that IsVantorCameraActorValid is false from here on, whether or not an
	// actor was left.
	VantorCameraActor.Reset();
}

void FVantorRuntimeBehaviour::RecreateVantorCameraActor()
{
	if (IsVantorCameraActorValid())
	{
		DestroyVantorCameraActor();
		CreateVantorCameraActor();
	}
}
