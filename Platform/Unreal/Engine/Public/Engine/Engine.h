// UEngine and GEngine: the engine object with its timecode provider, custom time step and
// world contexts, whose worlds its tick ticks.
#pragma once

#include "Containers/IndirectArray.h"
#include "Engine/EngineCustomTimeStep.h"
#include "Engine/EngineTypes.h"
#include "Engine/TimecodeProvider.h"
#include "Engine/World.h"
#include "UObject/SoftObjectPath.h"

#include "Engine.generated.h"

struct ENGINE_API FWorldContext
{
	EWorldType::Type WorldType = EWorldType::None;

	UWorld* World() const { return ThisCurrentWorld; }
	void SetCurrentWorld(UWorld* World) { ThisCurrentWorld = World; }

private:
	UWorld* ThisCurrentWorld = nullptr;
};

UCLASS(abstract)
class ENGINE_API UEngine : public UObject
{
	GENERATED_BODY()

public:
	// Ticks the world of every world context.
	virtual void Tick(float DeltaSeconds, bool bIdleMode);

	UTimecodeProvider* GetTimecodeProvider() const { return TimecodeProvider; }
	bool SetTimecodeProvider(UTimecodeProvider* Provider);
	UEngineCustomTimeStep* GetCustomTimeStep() const { return CustomTimeStep; }
	bool SetCustomTimeStep(UEngineCustomTimeStep* TimeStep);

	// The classes of the providers the project's engine settings name.
	FSoftClassPath TimecodeProviderClassName;
	FSoftClassPath CustomTimeStepClassName;

	const TIndirectArray<FWorldContext>& GetWorldContexts() const { return WorldContexts; }
	FWorldContext& CreateNewWorldContext(EWorldType::Type WorldType);
	void DestroyWorldContext(UWorld* World);
	FWorldContext* GetWorldContextFromWorld(const UWorld* World);

private:
	UPROPERTY()
	UTimecodeProvider* TimecodeProvider = nullptr;
	UPROPERTY()
	UEngineCustomTimeStep* CustomTimeStep = nullptr;
	TIndirectArray<FWorldContext> WorldContexts;
};

// Set while the engine runs (the editor's engine in an editor).
extern ENGINE_API UEngine* GEngine;
