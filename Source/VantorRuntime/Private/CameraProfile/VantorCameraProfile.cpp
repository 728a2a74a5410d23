#include "CameraProfile/VantorCameraProfile.h"

#include "Converters/CoreTextConverters.h"
#include "Equipment/ProfileAssets.h"
#include "Internationalization/Internationalization.h"
#include "ScopedTransaction.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/Equipment.h"

UVantorCameraProfile* UVantorCameraProfile::GetCameraFromID(FVantorAssetIdentifier Id)
{
	return VantorProfileAssets::FindByIdentifier<UVantorCameraProfile>(Id, TEXT("Cannot modify built-in camera profile."), TEXT("No Vantor camera profile found for ID: %s"));
}

FCameraProfileSettings UVantorCameraProfile::GetCameraProfileFromID(FVantorAssetIdentifier Id)
{
	return UVantorFunctions::GetCamera(Id);
}

bool UVantorCameraProfile::Save(bool bPromptIfUsed, bool bSavePackage)
{
	FScopedTransaction Transaction(NSLOCTEXT("VantorCameraProfile", "ModifyingCameraProfile", "Modifying CameraProfile"));
	if (bPromptIfUsed && PromptUsedWithinRecording(FAssetData(this)))
	{
		return false;
	}
	PrepareForSave();
	// The core takes only what the file holds.
	if (bSavePackage && !VantorProfileAssets::SavePackageOf(this))
	{
		return false;
	}
	bSavePackageOnUpdate = bSavePackage;
	// The formats first: the camera lists them by the ids the core gives them.
	for (FOutputFormat& Format : CameraProfile.Formats)
	{
		Format.Identifier = UVantorFunctions::SetFormat(Format.Identifier, Format);
	}
	UVantorFunctions::SetCamera(ID, CameraProfile);
	FVantorRuntimeDelegates::OnCameraProfileSaved.Broadcast(this);
	bSavePackageOnUpdate = true;
	return true;
}

void UVantorCameraProfile::PrepareForSave()
{
	const FAssetData Asset(this);
	ID.AssetPath = FText::FromName(Asset.PackageName);
	CameraProfile.ID = ID;
	if (CameraProfile.Name.IsEmpty())
	{
		CameraProfile.Name = Asset.AssetName.ToString();
	}
}

void UVantorCameraProfile::Update(const FCameraProfileSettings& Settings)
{
	CameraProfile = Settings;
	if (bSavePackageOnUpdate)
	{
		VantorProfileAssets::SavePackageOf(this);
	}
}

void UVantorCameraProfile::UpdateAssetPath()
{
	const FAssetData Asset(this);
	const FVantorAssetIdentifier PreviousCamera = UVantorFunctions::GetEquippedCamera();
	FVantorIdentifier PreviousFormat = UVantorFunctions::GetEquippedFormat();
	const bool bWasEquipped = PreviousCamera.Identifier.Identifier == ID.Identifier.Identifier && PreviousCamera.AssetPath.EqualTo(ID.AssetPath);
	// The core refuses to forget the equipped camera.
	FVantorAssetIdentifier BuiltIn;
	BuiltIn.Identifier.Identifier = 1;
	UVantorFunctions::SetEquippedCamera(BuiltIn);
	Tessaly::API::PKG_DeleteCameraProfile(ToCoreAssetIdentifier(ID));
	ID.AssetPath = FText::FromName(Asset.PackageName);
	CameraProfile.ID = ID;
	// Every format is registered anew; the equipped one is equipped again under its new id, so
	// the camera is never left with a format it no longer lists.
	for (FOutputFormat& Format : CameraProfile.Formats)
	{
		const FVantorIdentifier OldId = Format.Identifier;
		Format.Identifier = FVantorIdentifier();
		Format.Identifier = UVantorFunctions::SetFormat(FVantorIdentifier(), Format);
		if (OldId.Identifier != 0 && PreviousFormat.Identifier == OldId.Identifier) PreviousFormat = Format.Identifier;
	}
	UVantorFunctions::SetCamera(ID, CameraProfile);
	UVantorFunctions::SetEquippedFormat(PreviousFormat);
	UVantorFunctions::SetEquippedCamera(bWasEquipped ? ID : PreviousCamera);
}

bool UVantorCameraProfile::PromptUsedWithinRecording(const FAssetData& Asset)
{
	return VantorProfileAssets::PromptIfUsedWithinRecording(
		Asset,
		[](int32 Recording, FString& OutAssetPath) {
			Tessaly::CameraProfile Camera;
			if (!Tessaly::API::REV_GetCamera(Recording, &Camera)) return false;
			OutAssetPath = CoreStringToFString(Camera.AssetIdentifier.AssetPath);
			return true;
		},
		TEXT("This Camera Profile is currently used within a recording. Would you like to continue with these changes?"));
}
