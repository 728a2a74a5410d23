#include "Profiles/VantorLensProfileFactory.h"

#include "Lenses/VantorLensProfile.h"
#include "Profiles/CreateProfileDialog.h"

UVantorLensProfileFactory::UVantorLensProfileFactory(const FObjectInitializer& ObjectInitializer) : UFactory(ObjectInitializer)
{
	SupportedClass = UVantorLensProfile::StaticClass();
	bCreateNew = true;
	bEditAfterNew = true;
}

UObject* UVantorLensProfileFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject*, FFeedbackContext*)
{
	UVantorLensProfile* Asset = NewObject<UVantorLensProfile>(InParent, InClass, InName, Flags);
	Asset->LensProfile = LensProfile;
	return Asset;
}

bool UVantorLensProfileFactory::ConfigureProperties()
{
	return VantorProfileDialog::ShowCreateProfileDialog(NSLOCTEXT("VantorProfileFactory", "CreateLensProfile", "Create Vantor Lens Profile"));
}
