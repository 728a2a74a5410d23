// UMaterialInterface: a material or an instance of one.
#pragma once

#include "Engine/BlendableInterface.h"
#include "UObject/Object.h"

#include "MaterialInterface.generated.h"

UCLASS(abstract)
class ENGINE_API UMaterialInterface : public UObject, public IBlendableInterface
{
	GENERATED_BODY()
};
