// An actor of the level a sequence animates: it counts the ticks it is given, keeps the last
// delta and runs what a test asks of each tick.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "TickCountingActor.generated.h"

UCLASS()
class VANTORRUNTIMETESTFIXTURES_API ATickCountingActor : public AActor
{
	GENERATED_BODY()

public:
	void Tick(float DeltaSeconds) override
	{
		++Ticks;
		LastDelta = DeltaSeconds;
		if (OnTick) OnTick();
	}

	TFunction<void()> OnTick;
	int32 Ticks = 0;
	float LastDelta = 0.0f;
};
