/*
 * Saves, moves and edits camera profile assets and checks that three places agree: the asset in
 * memory, the profile stored in the core and the package on disk. A test makes an asset with two
 * unnumbered formats, and saving it puts it in the core and gives the formats their ids. Equipping
 * therefore has to come after a save, because the core's camera refers to a format by id. Dialog
 * answers are scripted before the save that asks, and transactions or dialogs left from the
 * preparation are taken away first, so that only those of the step under test are counted.
 */
#include "Equipment/EditorProfileHandlers.h"
#include "Equipment/ProfileAssetSession.h"

#include "Converters/CoreTextConverters.h"
#include "EditorTransactions.h"
#include "EnginePrinters.h"
#include "Misc/MessageDialog.h"
#include "Misc/PackageName.h"
#include "VantorFunctions.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"

using namespace Tessaly::API;

namespace
{
	class FCameraProfileAsset : public FProfileAssetSession
	{
	protected:
		// The formats get names but no ids, which they receive on saving. Tests rely on the order:
		// index 0 is First and index 1 is Second.
		UVantorCameraProfile* NewAsset(const FString& Name)
		{
			UVantorCameraProfile* Asset = NewProfileAsset<UVantorCameraProfile>(Name, TEXT("/Game/Cameras"));
			FOutputFormat First;
			First.Name = TEXT("First");
			FOutputFormat Second;
			Second.Name = TEXT("Second");
			Asset->CameraProfile.Formats = {First, Second};
			return Asset;
		}

		// The asset must have been saved and FormatIndex must be 0 or 1. The range is not checked
		// here.
		void Equip(UVantorCameraProfile* Asset, int32 FormatIndex)
		{
			// Starts from the camera settings the session holds in CameraBefore, so only the
			// profile and the format change.
			Tessaly::CameraSettings Camera = CameraBefore;
			Camera.CameraProfile = ToCoreAssetIdentifier(Asset->ID);
			Camera.OutputFormat = Asset->CameraProfile.Formats[FormatIndex].Identifier.Identifier;
			ASSERT_TRUE(CAM_SetCameraSettings(&Camera));
		}
	};

	TEST_F(FCameraProfileAsset, SavingStoresTheFormatsFirstAndNamesTheCameraAfterItsAsset)
	{
		UVantorCameraProfile* Asset = NewAsset(TEXT("Named"));
		// With the name emptied, the "Named" found after the save can only come from the asset's
		// own name.
		Asset->CameraProfile.Name.Reset();
		// Drops the transactions recorded while the asset was made, so the count of 1 below
		// belongs to the save.
		UE::StandIn::TakeTransactions();

		ASSERT_TRUE(Asset->Save(false, true));

		EXPECT_EQ(Asset->ID.AssetPath.ToString(), TEXT("/Game/Cameras/Named"));
		EXPECT_EQ(Asset->CameraProfile.Name, TEXT("Named"));
		const TArray<UE::StandIn::FRecordedTransaction> Transactions = UE::StandIn::TakeTransactions();
		ASSERT_EQ(Transactions.Num(), 1);
		EXPECT_EQ(Transactions[0].Title, TEXT("Modifying CameraProfile"));
		Tessaly::CameraProfile Core;
		ASSERT_TRUE(PKG_GetCameraProfile(ToCoreAssetIdentifier(Asset->ID), &Core));
		ASSERT_EQ(Core.OutputFormats.Count, 2);
		// The core's profile holds just the ids of its formats, so each format needs one before
		// the profile is stored. The ids must be non-zero and in the same order as in the asset.
		for (int32 Index = 0; Index < 2; ++Index)
		{
			EXPECT_NE(Asset->CameraProfile.Formats[Index].Identifier.Identifier, 0u);
			EXPECT_EQ(Core.OutputFormats.Items[Index], Asset->CameraProfile.Formats[Index].Identifier.Identifier);
		}
		// Saving itself changes the asset, filling in the name and the format ids. The package is
		// clean only if those changes were written as well.
		EXPECT_FALSE(Asset->GetOutermost()->IsDirty());
	}

	TEST_F(FCameraProfileAsset, MovingTheEquippedCameraKeepsItAndItsFormatEquipped)
	{
		UVantorCameraProfile* Asset = NewAsset(TEXT("Mover"));
		ASSERT_TRUE(Asset->Save(false, true));
		// The second format is equipped on purpose: falling back to the first one after the move
		// would go unnoticed with index 0.
		Equip(Asset, 1);
		const FVantorIdentifier EquippedFormat = UVantorFunctions::GetEquippedFormat();

		IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
		ASSERT_TRUE(AssetTools.RenameAssets({FAssetRenameData(Asset, TEXT("/Game/Moved"), TEXT("Mover"))}));
		// The rename moves the asset, and this call then brings its identifier, and with it the
		// core's profile and the equipped camera, to the new path.
		Asset->UpdateAssetPath();

		EXPECT_EQ(Asset->ID.AssetPath.ToString(), TEXT("/Game/Moved/Mover"));
		EXPECT_EQ(UVantorFunctions::GetEquippedCamera().AssetPath.ToString(), TEXT("/Game/Moved/Mover"));
		// The equipped format is still one of the camera's.
		const FVantorIdentifier NowEquipped = UVantorFunctions::GetEquippedFormat();
		// Compared with the asset's format as it is now and not with the id from before the move,
		// so what counts is that the equipped id belongs to the moved camera.
		EXPECT_EQ(NowEquipped.Identifier, Asset->CameraProfile.Formats[1].Identifier.Identifier);
		EXPECT_EQ(UVantorFunctions::GetFormat(NowEquipped).Name, TEXT("Second"));
		EXPECT_NE(EquippedFormat.Identifier, 0u);
		Tessaly::CameraProfile Old;
		// Looked up by the old path with number 0, so the core has nothing but the path to find it
		// by. The profile must have moved, not been copied.
		EXPECT_FALSE(PKG_GetCameraProfile(ToCoreAssetIdentifier(CoreAssetIdentifierToFVantorAssetIdentifier({0, "/Game/Cameras/Mover"})), &Old));
		EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Moved/Mover")));
		EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Cameras/Mover")));
	}

	TEST_F(FCameraProfileAsset, ACameraATakeUsesAsksOnceAndNoCancelsTheSave)
	{
		UVantorCameraProfile* Asset = NewAsset(TEXT("InUse"));
		ASSERT_TRUE(Asset->Save(false, true));
		Equip(Asset, 0);
		// Two takes use the camera, yet one question is expected: it is asked once per save, not
		// once per take.
		for (int32 Take = 0; Take < 2; ++Take)
		{
			ASSERT_TRUE(REC_StartRecording());
			REC_StopRecording();
		}
		UE::StandIn::TakeShownDialogs();
		// The identifier is copied before the refused save, so the core is asked for the profile
		// as it was stored then.
		const FVantorAssetIdentifier Before = Asset->ID;
		Asset->CameraProfile.Manufacturer = TEXT("Changed");

		UE::StandIn::ScriptDialogAnswer(EAppReturnType::No);
		EXPECT_FALSE(Asset->Save(true, true));

		const TArray<UE::StandIn::FShownDialog> Shown = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Shown.Num(), 1);
		EXPECT_EQ(Shown[0].Message, TEXT("This Camera Profile is currently used within a recording. Would you like to continue with these changes?"));
		Tessaly::CameraProfile Core;
		ASSERT_TRUE(PKG_GetCameraProfile(ToCoreAssetIdentifier(Before), &Core));
		// No leaves the core's profile with its empty manufacturer. The asset in memory still
		// holds "Changed", which is why the second save can store it without setting it again.
		EXPECT_STREQ(Core.Manufacturer.c_str(), "");

		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
		EXPECT_TRUE(Asset->Save(true, true));
		ASSERT_TRUE(PKG_GetCameraProfile(ToCoreAssetIdentifier(Asset->ID), &Core));
		EXPECT_STREQ(Core.Manufacturer.c_str(), "Changed");
	}

	TEST_F(FCameraProfileAsset, SetCameraUpdatesTheMirroringAssetWithTheCoresCopy)
	{
		UVantorCameraProfile* Asset = NewAsset(TEXT("Mirror"));
		ASSERT_TRUE(Asset->Save(false, true));
		// Starts from the core's copy, so the serial number is the only difference that SetCamera
		// has to carry over.
		FCameraProfileSettings Changed = UVantorFunctions::GetCamera(Asset->ID);
		Changed.SerialNumber = TEXT("SN-42");

		UVantorFunctions::SetCamera(Asset->ID, Changed);

		EXPECT_EQ(Asset->CameraProfile.SerialNumber, TEXT("SN-42"));
		// The asset was updated from outside, so a clean package means SetCamera did not leave the
		// change as unsaved work.
		EXPECT_FALSE(Asset->GetOutermost()->IsDirty());
	}
}
