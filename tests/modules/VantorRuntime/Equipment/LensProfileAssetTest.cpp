/*
 * Checks the lens profile asset at two levels. The sanitising tests need no session: they hand
 * plain settings to SanitizeValues and read back what it corrected in place. The other tests
 * create assets in an editor session, save, look up, edit or move them, and compare the asset with
 * the profile the core holds under the same identifier. An asset reaches the core by Save, so
 * tests that need it there save first.
 */
#include "Equipment/EditorProfileHandlers.h"
#include "Equipment/ProfileAssetSession.h"

#include "AssetToolsModule.h"
#include "Converters/CoreTextConverters.h"
#include "EditorTransactions.h"
#include "Lenses/VantorLensProfile.h"
#include "Misc/MessageDialog.h"
#include "Modules/ModuleManager.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/LensProfile.h"

using namespace Tessaly::API;

namespace
{
	class FLensProfileAsset : public FProfileAssetSession
	{
	protected:
		UVantorLensProfile* NewAsset(const FString& Name)
		{
			return NewProfileAsset<UVantorLensProfile>(Name, TEXT("/Game/Lenses"));
		}
	};

	// The overscan limit follows from the squeeze ratio after that was corrected. Anamorphic keeps
	// 1.2, so the limit is 2 x 1.2 = 2.4 and 3.0 comes down to it. The second lens has its squeeze
	// of 1.5 set to 1.0 first, so its limit is 2.0; with the uncorrected 1.5 it would be 3.0 and
	// the 2.5 would pass.
	TEST(LensProfileSanitizing, SphericalLensesDoNotSqueezeAndOverscanStaysWithinTwiceTheSqueeze)
	{
		FLensProfileSettings Anamorphic;
		Anamorphic.LensType = ELensType::Anamorphic;
		Anamorphic.DistortionMode = EDistortionMode::Coefficients;
		Anamorphic.SqueezeRatio = 1.2f;
		Anamorphic.OverscanFactor = 3.0f;
		UVantorLensProfile::SanitizeValues(Anamorphic);
		EXPECT_FLOAT_EQ(Anamorphic.SqueezeRatio, 1.2f);
		EXPECT_FLOAT_EQ(Anamorphic.OverscanFactor, 2.4f);

		FLensProfileSettings Spherical;
		// A distortion mode has to be set here, because without one the overscan goes to 1.0
		// whatever the squeeze is.
		Spherical.DistortionMode = EDistortionMode::STMap;
		Spherical.SqueezeRatio = 1.5f;
		Spherical.OverscanFactor = 2.5f;
		UVantorLensProfile::SanitizeValues(Spherical);
		EXPECT_FLOAT_EQ(Spherical.SqueezeRatio, 1.0f);
		EXPECT_FLOAT_EQ(Spherical.OverscanFactor, 2.0f);

		// The lower end of the range: an overscan below 1.0 is raised to 1.0.
		Spherical.OverscanFactor = 0.5f;
		UVantorLensProfile::SanitizeValues(Spherical);
		EXPECT_FLOAT_EQ(Spherical.OverscanFactor, 1.0f);
	}

	TEST(LensProfileSanitizing, WithoutADistortionModeTheCoefficientsAreClearedAndNothingOverscans)
	{
		// The distortion mode stays at its default, which counts as none. The overscan of 1.6
		// would be within the limit of 2.0, so its fall to 1.0 comes from the missing mode.
		FLensProfileSettings Lens;
		Lens.DistortionModel.K1 = 0.1f;
		Lens.DistortionModel.K2 = 0.2f;
		Lens.DistortionModel.K3 = 0.3f;
		Lens.DistortionModel.P1 = 0.4f;
		Lens.DistortionModel.P2 = 0.5f;
		Lens.OverscanFactor = 1.6f;
		UVantorLensProfile::SanitizeValues(Lens);
		EXPECT_EQ(Lens.DistortionModel.K1, 0.0f);
		EXPECT_EQ(Lens.DistortionModel.K2, 0.0f);
		EXPECT_EQ(Lens.DistortionModel.K3, 0.0f);
		EXPECT_EQ(Lens.DistortionModel.P1, 0.0f);
		EXPECT_EQ(Lens.DistortionModel.P2, 0.0f);
		EXPECT_EQ(Lens.OverscanFactor, 1.0f);
	}

	TEST(LensProfileSanitizing, ZoomsReachFiveHundredAtMostAndPrimesHaveOneFocalLength)
	{
		FLensProfileSettings Zoom;
		Zoom.FocusType = EFocusType::Zoom;
		Zoom.MinFocalLength = 24.0f;
		Zoom.MaxFocalLength = 900.0f;
		UVantorLensProfile::SanitizeValues(Zoom);
		EXPECT_EQ(Zoom.MaxFocalLength, 500.0f);
		// A maximum below the minimum is raised to the minimum, so 24 to 10 becomes 24 to 24 and
		// the range is never reversed.
		Zoom.MaxFocalLength = 10.0f;
		UVantorLensProfile::SanitizeValues(Zoom);
		EXPECT_EQ(Zoom.MaxFocalLength, 24.0f);

		// The focus type is left at its default, which is treated as a prime: the maximum takes
		// the value of the minimum.
		FLensProfileSettings Prime;
		Prime.MinFocalLength = 35.0f;
		Prime.MaxFocalLength = 85.0f;
		UVantorLensProfile::SanitizeValues(Prime);
		EXPECT_EQ(Prime.MaxFocalLength, 35.0f);
	}

	TEST_F(FLensProfileAsset, SavingStoresTheSanitisedLensUnderTheAssetsPath)
	{
		UVantorLensProfile* Asset = NewAsset(TEXT("SavedZoom"));
		// An empty name makes Save fill in the asset's own name, which is checked in the asset and
		// in the core below.
		Asset->LensProfile.Name.Reset();
		Asset->LensProfile.FocusType = EFocusType::Zoom;
		Asset->LensProfile.MinFocalLength = 24.0f;
		Asset->LensProfile.MaxFocalLength = 900.0f;
		int32 Saved = 0;
		const FDelegateHandle Handle = FVantorRuntimeDelegates::OnLensProfileSaved.AddLambda([&Saved] { ++Saved; });
		// Drops what creating the asset may have recorded, so that the one transaction counted
		// below is the save's.
		UE::StandIn::TakeTransactions();

		ASSERT_TRUE(Asset->Save(false, true));
		FVantorRuntimeDelegates::OnLensProfileSaved.Remove(Handle);

		EXPECT_EQ(Asset->ID.AssetPath.ToString(), TEXT("/Game/Lenses/SavedZoom"));
		EXPECT_EQ(Asset->LensProfile.Name, TEXT("SavedZoom"));
		EXPECT_EQ(Saved, 1);
		const TArray<UE::StandIn::FRecordedTransaction> Transactions = UE::StandIn::TakeTransactions();
		ASSERT_EQ(Transactions.Num(), 1);
		EXPECT_EQ(Transactions[0].Title, TEXT("Modifying LensProfile"));
		Tessaly::LensProfile Core;
		ASSERT_TRUE(PKG_GetLensProfile(ToCoreAssetIdentifier(Asset->ID), &Core));
		EXPECT_STREQ(Core.Name.c_str(), "SavedZoom");
		// The limit of 500 has to show on both sides: Save corrects the asset itself as well as
		// the copy it hands to the core.
		EXPECT_EQ(Core.MaxFocalLength, 500.0f);
		EXPECT_EQ(Asset->LensProfile.MaxFocalLength, 500.0f);
		EXPECT_FALSE(Asset->GetOutermost()->IsDirty());
	}

	TEST_F(FLensProfileAsset, SetLensUpdatesTheMirroringAssetAndLookupsFindIt)
	{
		UVantorLensProfile* Asset = NewAsset(TEXT("Mirror"));
		ASSERT_TRUE(Asset->Save(false, true));
		// Starts from the asset's current settings, so the serial number is the one difference
		// SetLens passes on.
		FLensProfileSettings Changed = UVantorLensProfile::GetLensProfileFromID(Asset->ID);
		Changed.SerialNumber = TEXT("SN-7");

		// Addressed by identifier alone; the asset object is not passed, yet its own settings must
		// change with the core's.
		UVantorFunctions::SetLens(Asset->ID, Changed);

		EXPECT_EQ(Asset->LensProfile.SerialNumber, TEXT("SN-7"));
		EXPECT_EQ(UVantorLensProfile::GetLensFromID(Asset->ID), Asset);
	}

	TEST_F(FLensProfileAsset, LookingUpAnIdentifierWithoutAnAssetLogsWhy)
	{
		// Two lookups fail for different reasons and log different errors. An identifier with a
		// path but no asset behind it is reported with that path; one with a number and no path is
		// taken for a built-in profile, which has no asset to modify.
		FVantorAssetIdentifier Missing;
		Missing.AssetPath = FText::FromString(TEXT("/Game/Lenses/Missing"));
		EXPECT_EQ(UVantorLensProfile::GetLensFromID(Missing), nullptr);
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("No Vantor Lens profile found for ID: AssetPath [/Game/Lenses/Missing]")));

		FVantorAssetIdentifier BuiltIn;
		BuiltIn.Identifier.Identifier = 3;
		EXPECT_EQ(UVantorLensProfile::GetLensFromID(BuiltIn), nullptr);
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Cannot modify built-in lens profile.")));
	}

	TEST_F(FLensProfileAsset, ALensATakeUsesAsksAndNoLeavesTheCoreAsItWas)
	{
		UVantorLensProfile* Asset = NewAsset(TEXT("InUse"));
		ASSERT_TRUE(Asset->Save(false, true));
		// A take refers to the lens that was equipped while it recorded, so the asset's lens is
		// equipped before the short take that puts it in use.
		Tessaly::CameraSettings Camera = CameraBefore;
		Camera.LensProfile = ToCoreAssetIdentifier(Asset->ID);
		ASSERT_TRUE(CAM_SetCameraSettings(&Camera));
		ASSERT_TRUE(REC_StartRecording());
		REC_StopRecording();
		UE::StandIn::TakeShownDialogs();
		Asset->LensProfile.Manufacturer = TEXT("Changed");

		// The answer has to be scripted before Save, which asks and reads it within the call.
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::No);
		EXPECT_FALSE(Asset->Save(true, true));

		const TArray<UE::StandIn::FShownDialog> Shown = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Shown.Num(), 1);
		EXPECT_EQ(Shown[0].Message, TEXT("This Lens Profile is currently used within a recording. Would you like to continue with these changes?"));
		Tessaly::LensProfile Core;
		ASSERT_TRUE(PKG_GetLensProfile(ToCoreAssetIdentifier(Asset->ID), &Core));
		EXPECT_STRNE(Core.Manufacturer.c_str(), "Changed");
	}

	TEST_F(FLensProfileAsset, CreatedLensIsAnAssetUnderTheLensFolderAndInTheCore)
	{
		FLensProfileSettings Lens;
		Lens.Name = TEXT("Cooke 32");
		// No editor handlers exist yet, so creating the lens gives an empty identifier and an
		// error that names the lens.
		EXPECT_EQ(UVantorFunctions::CreateLens(Lens).AssetPath.ToString(), TEXT(""));
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Could not create Lens Cooke 32: no editor creates lens profile assets.")));

		// While this object lives, the same call succeeds. The space in the name becomes an
		// underscore in the asset path, but the core's profile keeps the name as given.
		FEditorProfileHandlers Editor;
		const FVantorAssetIdentifier Id = UVantorFunctions::CreateLens(Lens);

		// A lens kept as an asset is identified by its path; its number stays 0.
		EXPECT_EQ(Id.Identifier.Identifier, 0u);
		ASSERT_TRUE(Id.AssetPath.ToString().StartsWith(TEXT("/Game/Vantor/LensProfiles/Cooke_32")));
		Tessaly::LensProfile Core;
		ASSERT_TRUE(PKG_GetLensProfile(ToCoreAssetIdentifier(Id), &Core));
		EXPECT_STREQ(Core.Name.c_str(), "Cooke 32");
		EXPECT_NE(UVantorLensProfile::GetLensFromID(Id), nullptr);
	}

	TEST_F(FLensProfileAsset, MovingTheEquippedLensKeepsItEquipped)
	{
		UVantorLensProfile* Asset = NewAsset(TEXT("MovedLens"));
		ASSERT_TRUE(Asset->Save(false, true));
		ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Asset->ID));
		// A copy of the old identifier, because UpdateAssetPath changes the one in the asset. It
		// is used at the end to show that the core no longer has a profile under the old path.
		const FVantorAssetIdentifier Before = Asset->ID;

		IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
		ASSERT_TRUE(AssetTools.RenameAssets({FAssetRenameData(Asset, TEXT("/Game/MovedLenses"), TEXT("MovedLens"))}));
		// Carries the new path into the identifier and on to the core, where the equipped lens
		// must follow it; otherwise the camera would still refer to the old path.
		Asset->UpdateAssetPath();

		EXPECT_EQ(Asset->ID.AssetPath.ToString(), TEXT("/Game/MovedLenses/MovedLens"));
		EXPECT_EQ(UVantorFunctions::GetEquippedLens().AssetPath.ToString(), TEXT("/Game/MovedLenses/MovedLens"));
		Tessaly::LensProfile Core;
		EXPECT_FALSE(PKG_GetLensProfile(ToCoreAssetIdentifier(Before), &Core));
	}
}
