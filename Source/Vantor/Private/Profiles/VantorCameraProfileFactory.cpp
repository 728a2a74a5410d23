#include "Profiles/VantorCameraProfileFactory.h"

#include "CameraProfile/VantorCameraProfile.h"
#include "Profiles/CreateProfileDialog.h"

UVantorCameraProfileFactory::UVantorCameraProfileFactory(const FObjectInitializer& ObjectInitializer) : UFactory(ObjectInitializer)
{
	SupportedClass = UVantorCameraProfile::StaticClass();
	bCreateNew = true;
	bEditAfterNew = true;
}

UObject* UVantorCameraProfileFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject*, FFeedbackContext*)
{
	UVantorCameraProfile* Asset = NewObject<UVantorCameraProfile>(InParent, InClass, InName, Flags);
	Asset->CameraProfile = CameraProfile;
	if (bResetFormatIds)
	{
		for (FOutputFormat& Format : Asset->CameraProfile.Formats) Format.Identifier = FVantorIdentifier();
	}
	return Asset;
}

bool UVantorCameraProfileFactory::ConfigureProperties()
{
	return VantorProfileDialog::ShowCreateProfileDialog(NSLOCTEXT("VantorProfileFactory", "CreateCameraProfile", "Create Vantor Camera Profile"));
}
