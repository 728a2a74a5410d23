// How a material names one of its parameters.
#pragma once

#include "Containers/EnumAsByte.h"
#include "CoreMinimal.h"

// Identifies a material parameter by name, association and index together, so parameters that
// share a name but differ in either of the others compare unequal. Left out, the association is
// global and the index INDEX_NONE.
enum EMaterialParameterAssociation : int32
{
	LayerParameter,
	BlendParameter,
	GlobalParameter,
};

struct FMaterialParameterInfo
{
	FName Name;
	TEnumAsByte<EMaterialParameterAssociation> Association = GlobalParameter;
	int32 Index = INDEX_NONE;

	FMaterialParameterInfo() = default;
	explicit FMaterialParameterInfo(FName InName, EMaterialParameterAssociation InAssociation = GlobalParameter, int32 InIndex = INDEX_NONE)
		: Name(InName), Association(InAssociation), Index(InIndex) {}
	bool operator==(const FMaterialParameterInfo& Other) const { return Name == Other.Name && Association == Other.Association && Index == Other.Index; }
};

struct FHashedMaterialParameterInfo
{
	// Not explicit, so a FMaterialParameterInfo can be passed straight to
	// GetScalarParameterDefaultValue, which takes this form.
	FHashedMaterialParameterInfo(const FMaterialParameterInfo& Info) : Name(Info.Name), Association(Info.Association), Index(Info.Index) {}

	FName Name;
	TEnumAsByte<EMaterialParameterAssociation> Association;
	int32 Index;
};
