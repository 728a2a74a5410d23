#include "MaterialEditingLibrary.h"

#include "Materials/Material.h"
#include "Materials/MaterialExpression.h"

UMaterialExpression* UMaterialEditingLibrary::CreateMaterialExpression(UMaterial* Material, TSubclassOf<UMaterialExpression> ExpressionClass, int32, int32)
{
	if (!Material || !ExpressionClass) return nullptr;
	UMaterialExpression* Expression = NewObject<UMaterialExpression>(Material, ExpressionClass.Get(), NAME_None, RF_Transactional);
	Expression->Material = Material;
	Material->Expressions.Add(Expression);
	return Expression;
}
