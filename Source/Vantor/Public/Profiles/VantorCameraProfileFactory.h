// Makes camera-profile assets for the content browser: from a core camera picked as template, or
// from the settings it holds.
#pragma once

#include "Factories/Factory.h"
#include "Records/VantorCameraStructs.h"

#include "VantorCameraProfileFactory.generated.h"

UCLASS(HideCategories = Object)
class VANTOR_API UVantorCameraProfileFactory : public UFactory
{
	GENERATED_BODY()

public:
	explicit UVantorCameraProfileFactory(const FObjectInitializer& ObjectInitializer);

	UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;
	bool ShouldShowInNewMenu() const override { return true; }
	uint32 GetMenuCategories() const override;
	// The modal "Create Vantor Camera Profile" template dialog; true when the user confirmed.
	bool ConfigureProperties() override;

	// What a new asset starts from when no template is chosen.
	FCameraProfileSettings InitialSettings;
	// 0 none, i the core's i-th camera; below 1 all mean none, -1 until the dialog ran.
	int32 TemplateIndex = -1;
	bool bConfirmed = false;
	// Every output format of the new camera gets identifier 0, so saving makes new core formats.
	bool bResetFormatIdentifiers = false;
};
