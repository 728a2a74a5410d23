// An object with an event a Blueprint graph would bind by name: it counts its calls.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "BlueprintEventListener.generated.h"

UCLASS()
class VANTORRUNTIMETESTFIXTURES_API UBlueprintEventListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnEvent() { ++Calls; }

	int32 Calls = 0;
};
