// Makes lens-profile assets for the asset tools, from the lens settings it holds.
#pragma once

#include "Factories/Factory.h"
#include "Records/VantorLensStructs.h"

#include "VantorLensProfileFactory.generated.h"

UCLASS()
class VANTOR_API UVantorLensProfileFactory : public UFactory
{
	GENERATED_BODY()

public:
	explicit UVantorLensProfileFactory(const FObjectInitializer& ObjectInitializer);

	UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;
	// The modal "Create Vantor Lens Profile" window; true when the user confirmed.
	bool ConfigureProperties() override;

	// What the new asset receives.
	UPROPERTY()
	FLensProfileSettings LensProfile;
};
