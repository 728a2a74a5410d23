// UMovieSceneToolsProjectSettings: the project's defaults for new sequences' time lines.
#pragma once

#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

#include "MovieSceneToolsProjectSettings.generated.h"

UCLASS()
class MOVIESCENE_API UMovieSceneToolsProjectSettings : public UObject
{
	GENERATED_BODY()

public:
	// Seconds.
	UPROPERTY(EditAnywhere, Category = Timeline)
	float DefaultStartTime = 0.0f;
	// Seconds.
	UPROPERTY(EditAnywhere, Category = Timeline)
	float DefaultDuration = 5.0f;
};
