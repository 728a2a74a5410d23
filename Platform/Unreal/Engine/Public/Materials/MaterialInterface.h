// UMaterialInterface: a material or an instance of one.
#pragma once

#include "UObject/Object.h"

#include "MaterialInterface.generated.h"

UCLASS(abstract)
class ENGINE_API UMaterialInterface : public UObject
{
	GENERATED_BODY()
};
