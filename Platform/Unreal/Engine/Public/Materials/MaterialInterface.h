// UMaterialInterface: a material or an instance of one.
#pragma once

#include "Engine/BlendableInterface.h"
#include "MaterialTypes.h"
#include "Misc/Guid.h"
#include "UObject/Object.h"

#include "MaterialInterface.generated.h"

UCLASS(abstract)
class ENGINE_API UMaterialInterface : public UObject, public IBlendableInterface
{
	GENERATED_BODY()

public:
	// Its parameters of each kind, in the order the material lists them.
	virtual void GetAllScalarParameterInfo(TArray<FMaterialParameterInfo>& OutParameterInfo, TArray<FGuid>& OutParameterIds) const;
	virtual void GetAllTextureParameterInfo(TArray<FMaterialParameterInfo>& OutParameterInfo, TArray<FGuid>& OutParameterIds) const;
	// False when it has no scalar parameter of that name.
	virtual bool GetScalarParameterDefaultValue(const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue) const;
};
