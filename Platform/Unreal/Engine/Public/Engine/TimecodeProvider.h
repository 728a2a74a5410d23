// UTimecodeProvider: the base of the engine's timecode sources, with their synchronization state.
#pragma once

#include "Misc/Timecode.h"
#include "UObject/Object.h"

#include "TimecodeProvider.generated.h"

class UEngine;

UENUM()
enum class ETimecodeProviderSynchronizationState : uint8
{
	Closed,
	Error,
	Synchronized,
	Synchronizing,
};

UCLASS(abstract)
class ENGINE_API UTimecodeProvider : public UObject
{
	GENERATED_BODY()

public:
	virtual FTimecode GetTimecode() const { return FTimecode(); }
	virtual ETimecodeProviderSynchronizationState GetSynchronizationState() const { return ETimecodeProviderSynchronizationState::Closed; }
	// The engine initialises a provider it takes on and shuts down the one it lets go.
	virtual bool Initialize(UEngine* /*InEngine*/) { return true; }
	virtual void Shutdown(UEngine* /*InEngine*/) {}
};
