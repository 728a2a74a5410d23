// UWidgetBlueprintGeneratedClass: the class a widget Blueprint compiles to.
#pragma once

#include "Engine/BlueprintGeneratedClass.h"

#include "WidgetBlueprintGeneratedClass.generated.h"

UCLASS()
class UMG_API UWidgetBlueprintGeneratedClass : public UBlueprintGeneratedClass
{
	GENERATED_BODY()

public:
	using UBlueprintGeneratedClass::UBlueprintGeneratedClass;
};
