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
	UFactory() = default;
	explicit UFactory(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer) {}

	// The new asset in InParent; the base makes a default object of the class.
	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn);
	// Asks the user how to make the asset, before it is made; false when the user cancelled.
	virtual bool ConfigureProperties() { return true; }
	virtual UClass* GetSupportedClass() const { return SupportedClass; }
	// Whether the content browser's new-asset menu offers the factory, and under which
	// categories (EAssetTypeCategories bits).
	virtual bool ShouldShowInNewMenu() const;
	virtual uint32 GetMenuCategories() const;

	UClass* SupportedClass = nullptr;
	// Whether it makes assets from nothing, and whether their editor opens once made.
	bool bCreateNew = false;
	bool bEditAfterNew = false;
};
