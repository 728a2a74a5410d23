#include "Profiles/VantorCameraProfileFactory.h"

#include "CameraProfile/VantorCameraProfile.h"
#include "Profiles/SVantorProfileFactoryDialog.h"
#include "Vantor/VantorModule.h"
#include "VantorFunctions.h"

UVantorCameraProfileFactory::UVantorCameraProfileFactory(const FObjectInitializer& ObjectInitializer) : UFactory(ObjectInitializer)
{
	SupportedClass = UVantorCameraProfile::StaticClass();
	bCreateNew = true;
	bEditAfterNew = true;
}

UObject* UVantorCameraProfileFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject*, FFeedbackContext*)
{
	UVantorCameraProfile* Asset = NewObject<UVantorCameraProfile>(InParent, InClass, InName, Flags);
	Asset->CameraProfile = TemplateIndex < 1 ? InitialSettings : UVantorFunctions::GetCamera(UVantorFunctions::GetCameraIDByIndex(TemplateIndex - 1));
	// The template camera's formats stay its own: the copy's are saved as new ones.
	if (TemplateIndex >= 1) bResetFormatIdentifiers = true;
	if (bResetFormatIdentifiers)
	{
		for (FOutputFormat& Format : Asset->CameraProfile.Formats) Format.Identifier = FVantorIdentifier();
	}
	Asset->CameraProfile.ID = FVantorAssetIdentifier();
	// Code that makes profiles without the dialog names them itself and finds them by that name.
	if (TemplateIndex >= 0) Asset->CameraProfile.Name = InName.ToString();
	Asset->Save(false, true);
	return Asset;
}

uint32 UVantorCameraProfileFactory::GetMenuCategories() const
{
	return VantorAssetCategory;
}

bool UVantorCameraProfileFactory::ConfigureProperties()
{
	return VantorProfileFactoryDialog::Show<SVantorCameraProfileFactoryDialog>(
		NSLOCTEXT("VantorCameraProfileFactory", "CreateCameraProfile", "Create Vantor Camera Profile"), TemplateIndex, bConfirmed);
}
