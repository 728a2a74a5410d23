// UMaterialInstanceDynamic: an instance of a material whose parameters change at run time. Its
// parameter values are kept by name, and every set is logged in order so a caller's sequence of
// writes can be read back.
#pragma once

#include "Engine/Texture.h"
#include "Materials/MaterialInterface.h"

#include "MaterialInstanceDynamic.generated.h"

UCLASS()
class ENGINE_API UMaterialInstanceDynamic : public UMaterialInterface
{
	GENERATED_BODY()

public:
	// One set of one parameter: a scalar or a texture.
	struct FParameterWrite
	{
		FName Name;
		float Scalar = 0.0f;
		UTexture* Texture = nullptr;
		bool bIsTexture = false;
	};

	static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter);

	void SetScalarParameterValue(FName ParameterName, float Value);
	void SetTextureParameterValue(FName ParameterName, UTexture* Value);
	// The last value set, or 0 / null for a parameter never set.
	float K2_GetScalarParameterValue(FName ParameterName) const;
	UTexture* K2_GetTextureParameterValue(FName ParameterName) const;

	UMaterialInterface* GetParent() const { return Parent; }

	UPROPERTY()
	UMaterialInterface* Parent = nullptr;
	TArray<FParameterWrite> ParameterWrites;

private:
	TMap<FName, float> ScalarValues;
	TMap<FName, UTexture*> TextureValues;
};
