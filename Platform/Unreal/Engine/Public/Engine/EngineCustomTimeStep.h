// UEngineCustomTimeStep: the base of the engine's frame pacers (genlock and fixed rates), with
// their synchronization state.
#pragma once

#include "UObject/Object.h"

#include "EngineCustomTimeStep.generated.h"

class UEngine;

UENUM()
enum class ECustomTimeStepSynchronizationState : uint8
{
	Closed,
	Error,
	Synchronized,
	Synchronizing,
};

UCLASS(abstract)
class ENGINE_API UEngineCustomTimeStep : public UObject
{
	GENERATED_BODY()

public:
	virtual ECustomTimeStepSynchronizationState GetSynchronizationState() const { return ECustomTimeStepSynchronizationState::Closed; }
	// The engine initialises a time step it takes on and shuts down the one it lets go.
	virtual bool Initialize(UEngine* /*InEngine*/) { return true; }
	virtual void Shutdown(UEngine* /*InEngine*/) {}
};
