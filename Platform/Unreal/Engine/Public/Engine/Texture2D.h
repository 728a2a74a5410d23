// UTexture2D: a 2-D texture asset (an ST map of a lens, an icon).
#pragma once

#include "Engine/Texture.h"

#include "Texture2D.generated.h"

UCLASS(BlueprintType)
class ENGINE_API UTexture2D : public UTexture
{
	GENERATED_BODY()
};
