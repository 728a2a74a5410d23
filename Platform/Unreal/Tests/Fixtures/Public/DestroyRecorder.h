// An object that runs what the test gives it when its destruction begins.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include <functional>

#include "DestroyRecorder.generated.h"

UCLASS()
class STANDINFIXTURES_API UDestroyRecorder : public UObject
{
	GENERATED_BODY()

public:
	void BeginDestroy() override;

	std::function<void()> WhenBeginDestroy;
};
