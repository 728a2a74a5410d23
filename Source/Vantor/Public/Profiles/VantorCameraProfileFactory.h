// Makes camera-profile assets for the asset tools, from the camera settings it holds.
#pragma once

#include "Factories/Factory.h"
#include "Records/VantorCameraStructs.h"

#include "VantorCameraProfileFactory.generated.h"

UCLASS()
class VANTOR_API UVantorCameraProfileFactory : public UFactory
{
	GENERATED_BODY()

public:
	explicit UVantorCameraProfileFactory(const FObjectInitializer& ObjectInitializer);

	UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;
	// The modal "Create Vantor Camera Profile" window; true when the user confirmed.
	bool ConfigureProperties() override;

	// What the new asset receives.
	UPROPERTY()
	FCameraProfileSettings CameraProfile;
	// Every output format of the new asset gets the identifier 0, so the core gives it a fresh one.
	UPROPERTY()
	bool bResetFormatIds = false;
};
