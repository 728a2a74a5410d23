// UMaterial: a material asset.
#pragma once

#include "Materials/MaterialInterface.h"

#include "Material.generated.h"

UCLASS()
class ENGINE_API UMaterial : public UMaterialInterface
{
	GENERATED_BODY()
};
