// UMovieGraphEngineTimeStep: the time step a Movie Render Graph render paces the engine with.
#pragma once

#include "Engine/EngineCustomTimeStep.h"

#include "MovieGraphEngineTimeStep.generated.h"

UCLASS()
class ENGINE_API UMovieGraphEngineTimeStep : public UEngineCustomTimeStep
{
	GENERATED_BODY()
};
