#include "Profiles/VantorLensProfileFactory.h"

#include "Lenses/VantorLensProfile.h"
#include "Profiles/SVantorProfileFactoryDialog.h"
#include "Vantor/VantorModule.h"
#include "VantorFunctions.h"

UVantorLensProfileFactory::UVantorLensProfileFactory(const FObjectInitializer& ObjectInitializer) : UFactory(ObjectInitializer)
{
	SupportedClass = UVantorLensProfile::StaticClass();
	bCreateNew = true;
	bEditAfterNew = true;
}

UObject* UVantorLensProfileFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject*, FFeedbackContext*)
{
	UVantorLensProfile* Asset = NewObject<UVantorLensProfile>(InParent, InClass, InName, Flags);
	Asset->LensProfile = TemplateIndex < 1 ? InitialSettings : UVantorFunctions::GetLens(UVantorFunctions::GetLensIDByIndex(TemplateIndex - 1));
	Asset->LensProfile.ID = FVantorAssetIdentifier();
	// Code that makes profiles without the dialog names them itself and finds them by that name.
	if (TemplateIndex >= 0) Asset->LensProfile.Name = InName.ToString();
	Asset->Save(false, true);
	return Asset;
}

uint32 UVantorLensProfileFactory::GetMenuCategories() const
{
	return VantorAssetCategory;
}

bool UVantorLensProfileFactory::ConfigureProperties()
{
	return VantorProfileFactoryDialog::Show<SVantorLensProfileFactoryDialog>(
		NSLOCTEXT("VantorLensProfileFactory", "CreateLensProfile", "Create Vantor Lens Profile"), TemplateIndex, bConfirmed);
}
