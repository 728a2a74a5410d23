// UFactory: makes new assets of one class for the asset tools.
#pragma once

#include "UObject/Object.h"

#include "Factory.generated.h"

class FFeedbackContext;

UCLASS(abstract)
class UNREALED_API UFactory : public UObject
{
	GENERATED_BODY()

public:
	// The new asset in InParent; the base makes a default object of the class.
	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn);

	UClass* SupportedClass = nullptr;
};
