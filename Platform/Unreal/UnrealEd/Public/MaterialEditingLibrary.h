// UMaterialEditingLibrary: the material editor's scripting functions, with which editor code builds
// a material's graph. Part of the MaterialEditor module, which the editor library stands for.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpression.h"
#include "Templates/SubclassOf.h"

#include "MaterialEditingLibrary.generated.h"

UCLASS()
class UNREALED_API UMaterialEditingLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// A new expression of the class in the material's graph; null without a material or class.
	UFUNCTION(BlueprintCallable, Category = "MaterialEditing")
	static UMaterialExpression* CreateMaterialExpression(UMaterial* Material, TSubclassOf<UMaterialExpression> ExpressionClass, int32 NodePosX = 0, int32 NodePosY = 0);
};
