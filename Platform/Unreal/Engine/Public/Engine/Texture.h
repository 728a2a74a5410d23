// UTexture: the base of the engine's textures.
#pragma once

#include "UObject/Object.h"

#include "Texture.generated.h"

UCLASS(abstract, MinimalAPI, BlueprintType)
class ENGINE_API UTexture : public UObject
{
	GENERATED_BODY()
};
