// UInterface: the class of every interface. An object implements an interface through the I
// class declared beside its UINTERFACE class, and Cast reaches that I class.
#pragma once

#include "UObject/Object.h"

#include "Interface.generated.h"

UINTERFACE()
class COREUOBJECT_API UInterface : public UObject
{
	GENERATED_BODY()
};

class COREUOBJECT_API IInterface
{
	GENERATED_BODY()
};
