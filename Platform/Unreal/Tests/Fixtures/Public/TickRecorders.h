// An actor and a component that can tick and write their names, as they tick, to a list the test
// gives them.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include <functional>
#include <string>
#include <vector>

#include "TickRecorders.generated.h"

UCLASS()
class STANDINFIXTURES_API ATickRecorderActor : public AActor
{
	GENERATED_BODY()

public:
	ATickRecorderActor();
	void Tick(float DeltaSeconds) override;

	std::string Label;
	std::vector<std::string>* Ticks = nullptr;
	float LastDeltaSeconds = 0.0f;
	// Runs in each of its ticks.
	std::function<void()> WhenTicked;
};

UCLASS()
class STANDINFIXTURES_API UTickRecorderComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UTickRecorderComponent();
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	std::string Label;
	std::vector<std::string>* Ticks = nullptr;
};
