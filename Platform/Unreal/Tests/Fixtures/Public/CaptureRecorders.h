// An actor whose root is a 2-D scene capture that counts the captures the engine asks of it, and
// can request another while it captures.
#pragma once

#include "Components/SceneCaptureComponent2D.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include <functional>

#include "CaptureRecorders.generated.h"

UCLASS()
class STANDINFIXTURES_API UCaptureRecorderComponent : public USceneCaptureComponent2D
{
	GENERATED_BODY()

public:
	int32 Captures = 0;
	// Runs inside each capture, before the engine's own.
	std::function<void()> WhileCapturing;

protected:
	void UpdateSceneCaptureContents(FSceneInterface* Scene) override;
};

UCLASS()
class STANDINFIXTURES_API ACaptureRecorderActor : public AActor
{
	GENERATED_BODY()

public:
	ACaptureRecorderActor();

	UPROPERTY()
	UCaptureRecorderComponent* Capture = nullptr;
};
