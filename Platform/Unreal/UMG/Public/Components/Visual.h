// UVisual: the base of UMG's widgets and slots.
#pragma once

#include "UObject/Object.h"

#include "Visual.generated.h"

UCLASS(Abstract)
class UMG_API UVisual : public UObject
{
	GENERATED_BODY()
};
