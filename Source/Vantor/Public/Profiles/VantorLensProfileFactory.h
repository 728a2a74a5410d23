// Makes lens-profile assets for the content browser: from a core lens picked as template, or from
// the settings it holds.
#pragma once

#include "Factories/Factory.h"
#include "Records/VantorLensStructs.h"

#include "VantorLensProfileFactory.generated.h"

UCLASS(HideCategories = Object)
class VANTOR_API UVantorLensProfileFactory : public UFactory
{
	GENERATED_BODY()

public:
	explicit UVantorLensProfileFactory(const FObjectInitializer& ObjectInitializer);

	UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;
	bool ShouldShowInNewMenu() const override { return true; }
	uint32 GetMenuCategories() const override;
	// The modal "Create Vantor Lens Profile" template dialog; true when the user confirmed.
	bool ConfigureProperties() override;

	// What a new asset starts from when no template is chosen.
	FLensProfileSettings InitialSettings;
	// 0 none, i the core's i-th lens; below 1 all mean none, -1 until the dialog ran.
	int32 TemplateIndex = -1;
	bool bConfirmed = false;
};
