/*
 * Stores scalar and texture overrides by name, along with a list of the writes. The maps hold the
 * latest value, while ParameterWrites gains an entry on each set, repeats included. The getters
 * don't consult the parent, so a name that was not set gives 0 or null.
 */
#include "Materials/MaterialInstanceDynamic.h"

#include "UObject/UObjectGlobals.h"

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial, UObject* InOuter)
{
	// Without an outer the instance goes into the transient package, which is not saved.
	UMaterialInstanceDynamic* Instance = NewObject<UMaterialInstanceDynamic>(InOuter ? InOuter : GetTransientPackage());
	Instance->Parent = ParentMaterial;
	return Instance;
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
	ScalarValues.Add(ParameterName, Value);
	ParameterWrites.Add(FParameterWrite{ParameterName, Value, nullptr, false});
}

void UMaterialInstanceDynamic::SetTextureParameterValue(FName ParameterName, UTexture* Value)
{
	TextureValues.Add(ParameterName, Value);
	ParameterWrites.Add(FParameterWrite{ParameterName, 0.0f, Value, true});
}

float UMaterialInstanceDynamic::K2_GetScalarParameterValue(FName ParameterName) const
{
	const float* Value = ScalarValues.Find(ParameterName);
	return Value ? *Value : 0.0f;
}

UTexture* UMaterialInstanceDynamic::K2_GetTextureParameterValue(FName ParameterName) const
{
	UTexture* const* Value = TextureValues.Find(ParameterName);
	return Value ? *Value : nullptr;
}
