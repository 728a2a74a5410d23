/*
 * Lists a material's scalar and texture parameters and looks up scalar defaults by scanning its
 * expressions. The interface versions report nothing, and UMaterial answers from its own graph.
 * Infos and ids come back as parallel arrays that are cleared first.
 */
#include "Materials/Material.h"
#include "Materials/MaterialExpressionScalarParameter.h"
#include "Materials/MaterialExpressionTextureSampleParameter2D.h"

void UMaterialInterface::GetAllScalarParameterInfo(TArray<FMaterialParameterInfo>& OutParameterInfo, TArray<FGuid>& OutParameterIds) const
{
	OutParameterInfo.Reset();
	OutParameterIds.Reset();
}

void UMaterialInterface::GetAllTextureParameterInfo(TArray<FMaterialParameterInfo>& OutParameterInfo, TArray<FGuid>& OutParameterIds) const
{
	OutParameterInfo.Reset();
	OutParameterIds.Reset();
}

bool UMaterialInterface::GetScalarParameterDefaultValue(const FHashedMaterialParameterInfo&, float&) const
{
	return false;
}

namespace
{
	// The type argument decides which expressions count. Several expressions with one name yield a
	// single entry, in order of first appearance.
	template <typename ExpressionType>
	void CollectParameters(const TArray<TObjectPtr<UMaterialExpression>>& Expressions, TArray<FMaterialParameterInfo>& OutParameterInfo, TArray<FGuid>& OutParameterIds)
	{
		OutParameterInfo.Reset();
		OutParameterIds.Reset();
		for (UMaterialExpression* Expression : Expressions)
		{
			const ExpressionType* Parameter = Cast<ExpressionType>(Expression);
			// Cast gives null for an expression of another class, so the name is read only after
			// that test.
			if (!Parameter || OutParameterInfo.Contains(FMaterialParameterInfo(Parameter->ParameterName))) continue;
			OutParameterInfo.Add(FMaterialParameterInfo(Parameter->ParameterName));
			// The id is default-constructed: it keeps both arrays the same length but doesn't tell
			// parameters apart.
			OutParameterIds.Add(FGuid());
		}
	}
}

void UMaterial::GetAllScalarParameterInfo(TArray<FMaterialParameterInfo>& OutParameterInfo, TArray<FGuid>& OutParameterIds) const
{
	CollectParameters<UMaterialExpressionScalarParameter>(Expressions, OutParameterInfo, OutParameterIds);
}

void UMaterial::GetAllTextureParameterInfo(TArray<FMaterialParameterInfo>& OutParameterInfo, TArray<FGuid>& OutParameterIds) const
{
	CollectParameters<UMaterialExpressionTextureSampleParameter2D>(Expressions, OutParameterInfo, OutParameterIds);
}

bool UMaterial::GetScalarParameterDefaultValue(const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue) const
{
	for (UMaterialExpression* Expression : Expressions)
	{
		// The first expression with the name decides, even if a later one has another default.
		if (const UMaterialExpressionScalarParameter* Parameter = Cast<UMaterialExpressionScalarParameter>(Expression); Parameter && Parameter->ParameterName == ParameterInfo.Name)
		{
			OutValue = Parameter->DefaultValue;
			return true;
		}
	}
	// OutValue is untouched when nothing matches.
	return false;
}
