/*
 * Keeps a lens profile asset, its package on disk and the core's copy of the profile in step.
 * Saving runs in a fixed order: an optional prompt, preparing the values, writing the package, and
 * only then passing the profile to the core and notifying listeners. Update takes settings in the
 * other direction, into the asset, and a shared flag decides whether it also writes the package.
 * When the asset's path changes, the profile has to be registered again, because the path is part
 * of its identity.
 */
#include "Lenses/VantorLensProfile.h"

#include "Converters/CoreTextConverters.h"
#include "Equipment/ProfileAssets.h"
#include "Internationalization/Internationalization.h"
#include "ScopedTransaction.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/LensProfile.h"

UVantorLensProfile* UVantorLensProfile::GetLensFromID(FVantorAssetIdentifier Id)
{
	return VantorProfileAssets::FindByIdentifier<UVantorLensProfile>(Id, TEXT("Cannot modify built-in lens profile."), TEXT("No Vantor Lens profile found for ID: %s"));
}

FLensProfileSettings UVantorLensProfile::GetLensProfileFromID(FVantorAssetIdentifier Id)
{
	return UVantorFunctions::GetLens(Id);
}

bool UVantorLensProfile::Save(bool bPromptIfUsed, bool bSavePackage)
{
	FScopedTransaction Transaction(NSLOCTEXT("VantorLensProfile", "ModifyingLensProfile", "Modifying LensProfile"));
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
	// The flag covers the SetLens call: an Update arriving during it writes the package only if
	// this save was meant to. It returns to true afterwards, so later updates are saved again.
	bSavePackageOnUpdate = bSavePackage;
	UVantorFunctions::SetLens(ID, LensProfile);
	FVantorRuntimeDelegates::OnLensProfileSaved.Broadcast();
	bSavePackageOnUpdate = true;
	return true;
}

void UVantorLensProfile::PrepareForSave()
{
	const FAssetData Asset(this);
	ID.AssetPath = FText::FromName(Asset.PackageName);
	// The settings carry their own copy of the ID, which must match the asset's once the path has
	// been refreshed.
	LensProfile.ID = ID;
	if (LensProfile.Name.IsEmpty())
	{
		LensProfile.Name = Asset.AssetName.ToString();
	}
	SanitizeValues(LensProfile);
}

void UVantorLensProfile::Update(const FLensProfileSettings& Settings)
{
	LensProfile = Settings;
	LoadAssetsForLensProfile(LensProfile);
	if (bSavePackageOnUpdate)
	{
		VantorProfileAssets::SavePackageOf(this);
	}
}

void UVantorLensProfile::UpdateAssetPath()
{
	const FAssetData Asset(this);
	const FVantorAssetIdentifier Previous = UVantorFunctions::GetEquippedLens();
	// Both number and path must match. This is worked out before ID gets its new path, since the
	// equipped lens still carries the old one.
	const bool bWasEquipped = Previous.Identifier.Identifier == ID.Identifier.Identifier && Previous.AssetPath.EqualTo(ID.AssetPath);
	// The core refuses to forget the equipped lens.
	FVantorAssetIdentifier BuiltIn;
	BuiltIn.Identifier.Identifier = 1;
	UVantorFunctions::SetEquippedLens(BuiltIn);
	// ID still holds the old path here, which is what removes the old entry; changing the path
	// first would leave that entry behind.
	Tessaly::API::PKG_DeleteLensProfile(ToCoreAssetIdentifier(ID));
	ID.AssetPath = FText::FromName(Asset.PackageName);
	LensProfile.ID = ID;
	UVantorFunctions::SetLens(ID, LensProfile);
	// If this lens was equipped, Previous names the deleted entry, so the new ID is equipped
	// instead.
	UVantorFunctions::SetEquippedLens(bWasEquipped ? ID : Previous);
}

void UVantorLensProfile::SanitizeValues(FLensProfileSettings& Settings)
{
	if (Settings.LensType == ELensType::Spherical)
	{
		// This must come before the overscan limit, which is computed from the squeeze ratio.
		Settings.SqueezeRatio = 1.0f;
	}
	if (Settings.DistortionMode != EDistortionMode::None)
	{
		// Overscan is held between 1 and twice the squeeze ratio. With a ratio of 1, 2.5 becomes
		// 2; with a ratio of 0.25 the upper limit would be 0.5, and the outer maximum still gives
		// 1.
		Settings.OverscanFactor = FMath::Max(1.0f, FMath::Min(2.0f * Settings.SqueezeRatio, Settings.OverscanFactor));
	}
	else
	{
		FLensProfileDistortionCameraModel& Model = Settings.DistortionModel;
		Model.K1 = Model.K2 = Model.K3 = Model.P1 = Model.P2 = 0.0f;
		Settings.OverscanFactor = 1.0f;
	}
	if (Settings.FocusType == EFocusType::Zoom)
	{
		// The minimum is applied last and so wins over the cap of 500. A range of 24 to 800
		// becomes 24 to 500, 70 to 50 becomes 70 to 70, and a minimum of 600 gives a maximum of
		// 600.
		Settings.MaxFocalLength = FMath::Max(FMath::Min(Settings.MaxFocalLength, 500.0f), Settings.MinFocalLength);
	}
	else
	{
		Settings.MaxFocalLength = Settings.MinFocalLength;
	}
}

bool UVantorLensProfile::PromptUsedWithinRecording(const FAssetData& Asset)
{
	return VantorProfileAssets::PromptIfUsedWithinRecording(
		Asset,
		[](int32 Recording, FString& OutAssetPath) {
			// For a given recording this reports the asset path of the lens stored with it, or
			// false when that lens cannot be read.
			Tessaly::LensProfile Lens;
			if (!Tessaly::API::REV_GetLens(Recording, &Lens)) return false;
			OutAssetPath = CoreStringToFString(Lens.AssetIdentifier.AssetPath);
			return true;
		},
		TEXT("This Lens Profile is currently used within a recording. Would you like to continue with these changes?"));
}
