/*
 * Calls the equipment functions that scripts and the interface use, and compares their results
 * with the core and, for cameras, with the asset on disk. Creating a camera runs through a
 * delegate that an editor binds, so those tests keep an FEditorProfileHandlers alive, while the
 * refusal test goes without one. Formats and frame rates go to the core without an asset. The
 * core's camera and HUD settings are shared state, so a test that changes them puts them back at
 * its end, in an order the core accepts.
 */
#include "Behaviour/EditorSession.h"
#include "Equipment/EditorProfileHandlers.h"

#include "Converters/CoreTextConverters.h"
#include "EnginePrinters.h"
#include "Misc/PackageName.h"
#include "VantorFunctions.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"

using namespace Tessaly::API;

namespace
{
	using FEquipmentFunctions = FEditorSession;

	// Number and path are independent: the tests build identifiers with either one left empty.
	FVantorAssetIdentifier AssetIdentifier(uint32 Id, const FString& Path)
	{
		FVantorAssetIdentifier Result;
		Result.Identifier.Identifier = Id;
		Result.AssetPath = FText::FromString(Path);
		return Result;
	}

	// The two resolutions are each other's sides swapped, 1920 by 1080 and 1080 by 1920, and the
	// order matters: tests look for Tall at index 1.
	FCameraProfileSettings TwoFormatCamera(const FString& Name)
	{
		FCameraProfileSettings Camera;
		Camera.Name = Name;
		FOutputFormat Wide;
		Wide.Name = TEXT("Wide");
		Wide.OutputResolution = FVector2D(1920.0, 1080.0);
		FOutputFormat Tall;
		Tall.Name = TEXT("Tall");
		Tall.OutputResolution = FVector2D(1080.0, 1920.0);
		Camera.Formats = {Wide, Tall};
		return Camera;
	}

	TEST_F(FEquipmentFunctions, CreatingACameraWithoutAnEditorIsRefused)
	{
		const uint32 Cameras = PKG_GetNumCameraProfiles();
		EXPECT_FALSE(UVantorFunctions::IsAssetIdentifierValid(UVantorFunctions::CreateCamera(TwoFormatCamera(TEXT("Orphan")))));
		// With nothing bound the message gives the reason. When an editor is bound but returns
		// null, as below, the message ends after the name, so the two cases can be told apart in
		// the log.
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Could not create Camera Orphan: no editor creates camera profile assets.")));

		// An editor that makes nothing is refused the same way.
		FVantorRuntimeDelegates::OnCreateCameraProfileAsset.BindLambda([](FCameraProfileSettings, bool, FString, FString) -> UVantorCameraProfile* { return nullptr; });
		EXPECT_FALSE(UVantorFunctions::IsAssetIdentifierValid(UVantorFunctions::CreateCamera(TwoFormatCamera(TEXT("Orphan")))));
		FVantorRuntimeDelegates::OnCreateCameraProfileAsset.Unbind();
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Could not create Camera Orphan.")));
		// Neither refusal may leave a profile behind in the core.
		EXPECT_EQ(PKG_GetNumCameraProfiles(), Cameras);
	}

	TEST_F(FEquipmentFunctions, CreatedCameraIsInTheCoreWithItsFormatsAndInItsSavedAsset)
	{
		FEditorProfileHandlers Editor;
		FBusRecorder Bus;
		int32 Refreshes = 0;
		// The handler counts into a local variable by reference, so it has to be removed before
		// that variable goes out of scope. It is taken off right after the creation.
		const FDelegateHandle Refresh = FVantorRuntimeDelegates::OnUpdateUIDropdowns.AddLambda([&Refreshes] { ++Refreshes; });

		const FVantorAssetIdentifier Id = UVantorFunctions::CreateCamera(TwoFormatCamera(TEXT("Studio A")));
		FVantorRuntimeDelegates::OnUpdateUIDropdowns.Remove(Refresh);

		// A camera made as an asset is identified by its path, and its number stays 0. The space
		// in "Studio A" becomes an underscore in the asset name, while the core keeps the name as
		// given.
		EXPECT_EQ(Id.Identifier.Identifier, 0u);
		EXPECT_EQ(Id.AssetPath.ToString(), TEXT("/Game/Vantor/CameraProfiles/Studio_A"));
		EXPECT_GT(Refreshes, 0);
		Tessaly::CameraProfile Core;
		ASSERT_TRUE(PKG_GetCameraProfile(ToCoreAssetIdentifier(Id), &Core));
		EXPECT_STREQ(Core.Name.c_str(), "Studio A");
		ASSERT_EQ(Core.OutputFormats.Count, 2);
		Tessaly::OutputFormat Tall;
		ASSERT_TRUE(PKG_GetOutputFormat(Core.OutputFormats.Items[1], &Tall));
		EXPECT_STREQ(Tall.Name.c_str(), "Tall");
		EXPECT_EQ(UVantorFunctions::GetNumFormatsOfCamera(Id), 2);

		// The asset is on disk with the ids the core gave its formats.
		EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Vantor/CameraProfiles/Studio_A")));
		UVantorCameraProfile* Asset = UVantorCameraProfile::GetCameraFromID(Id);
		ASSERT_NE(Asset, nullptr);
		// Package and asset are both marked and collected, so the next lookup cannot find the
		// object in memory and has to load it from disk.
		Asset->GetOutermost()->MarkAsGarbage();
		Asset->MarkAsGarbage();
		Frame->CollectGarbage();
		UVantorCameraProfile* Loaded = UVantorCameraProfile::GetCameraFromID(Id);
		ASSERT_NE(Loaded, nullptr);
		ASSERT_EQ(Loaded->CameraProfile.Formats.Num(), 2);
		// The ids in the file must be those in the core, or a loaded camera would point at formats
		// the core does not know.
		EXPECT_EQ(Loaded->CameraProfile.Formats[1].Identifier.Identifier, Core.OutputFormats.Items[1]);
		EXPECT_EQ(Loaded->CameraProfile.Formats[1].Name, TEXT("Tall"));
	}

	TEST_F(FEquipmentFunctions, CameraNamesBecomeUniqueAssetNamesWithoutFolders)
	{
		FEditorProfileHandlers Editor;
		// Slash and dot both become underscores, so "Rig/B.1" gives Rig_B_1 and no folder named
		// Rig. For the second camera that name is taken, and its trailing number is counted up to
		// give Rig_B_2.
		const FVantorAssetIdentifier First = UVantorFunctions::CreateCamera(TwoFormatCamera(TEXT("Rig/B.1")));
		const FVantorAssetIdentifier Second = UVantorFunctions::CreateCamera(TwoFormatCamera(TEXT("Rig/B.1")));

		EXPECT_EQ(First.AssetPath.ToString(), TEXT("/Game/Vantor/CameraProfiles/Rig_B_1"));
		EXPECT_EQ(Second.AssetPath.ToString(), TEXT("/Game/Vantor/CameraProfiles/Rig_B_2"));
	}

	TEST_F(FEquipmentFunctions, DeletingACameraRemovesItsPackageAndAsset)
	{
		FEditorProfileHandlers Editor;
		const FVantorAssetIdentifier Id = UVantorFunctions::CreateCamera(TwoFormatCamera(TEXT("Doomed")));
		// Makes sure the package exists first, so that its absence at the end is the work of the
		// deletion.
		ASSERT_TRUE(FPackageName::DoesPackageExist(Id.AssetPath.ToString()));

		EXPECT_TRUE(UVantorFunctions::DeleteCamera(Id));

		Tessaly::CameraProfile Core;
		EXPECT_FALSE(PKG_GetCameraProfile(ToCoreAssetIdentifier(Id), &Core));
		EXPECT_FALSE(FPackageName::DoesPackageExist(Id.AssetPath.ToString()));
		EXPECT_EQ(UVantorCameraProfile::GetCameraFromID(Id), nullptr);
	}

	TEST_F(FEquipmentFunctions, DeletingTheEquippedLensFailsWithItsIdentifier)
	{
		Tessaly::LensProfile Lens;
		Lens.Name = "Equipped";
		Tessaly::AssetIdentifier Stored;
		// Stored under number 5 without a path. The core writes back the identifier it really
		// used, and the rest of the test goes by that one.
		PKG_SetLensProfile(ToCoreAssetIdentifier(AssetIdentifier(5, FString())), &Lens, &Stored);
		Tessaly::CameraSettings Before;
		CAM_GetCameraSettings(&Before);
		Tessaly::CameraSettings Camera = Before;
		Camera.LensProfile = Stored;
		ASSERT_TRUE(CAM_SetCameraSettings(&Camera));

		EXPECT_FALSE(UVantorFunctions::DeleteLens(CoreAssetIdentifierToFVantorAssetIdentifier(Stored)));
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, FString::Printf(TEXT("Could not delete Lens ID [%u]."), Stored.ID)));
		// The earlier settings are put back so the lens does not stay equipped for whatever runs
		// next.
		CAM_SetCameraSettings(&Before);
	}

	TEST_F(FEquipmentFunctions, FormatIndexOutsideTheCamerasFormatsIsNone)
	{
		const FVantorAssetIdentifier Camera = UVantorFunctions::GetEquippedCamera();
		const int32 Count = UVantorFunctions::GetNumFormatsOfCamera(Camera);
		// The nearest indexes outside the range on both sides: a camera with two formats has 0 and
		// 1, so -1 and 2 are tried. The answer is 0xFFFFFFFF and not 0.
		for (int32 Index : {-1, Count})
		{
			EXPECT_EQ(UVantorFunctions::GetFormatIDByIndexOfCamera(Camera, Index).Identifier, 0xFFFFFFFFu) << Index;
		}
	}

	TEST_F(FEquipmentFunctions, FormatWhoseCameraLinkFailsIsNotKept)
	{
		const int32 Formats = UVantorFunctions::GetNumFormats();
		int32 Refreshes = 0;
		const FDelegateHandle Refresh = FVantorRuntimeDelegates::OnUpdateUIDropdowns.AddLambda([&Refreshes] { ++Refreshes; });

		// No camera has the number 987654, so the format cannot be linked to one. The caller gets
		// id 0 and the number of formats is as before, so no format without a camera remains.
		const FVantorIdentifier Id = UVantorFunctions::CreateFormat(AssetIdentifier(987654, FString()), FOutputFormat());

		FVantorRuntimeDelegates::OnUpdateUIDropdowns.Remove(Refresh);
		EXPECT_EQ(Id.Identifier, 0u);
		EXPECT_EQ(UVantorFunctions::GetNumFormats(), Formats);
		// The dropdowns are told once even though the creation failed.
		EXPECT_EQ(Refreshes, 1);
	}

	TEST_F(FEquipmentFunctions, FrameRateFollowsTakeRecorderWhileTheHUDSaysSo)
	{
		FFrameRatePreset Preset;
		Preset.Name = TEXT("48");
		Preset.Numerator = 48;
		Preset.Denominator = 1;
		const FVantorIdentifier Id = UVantorFunctions::CreateFrameRate(Preset);
		ASSERT_NE(Id.Identifier, 0u);
		const FVantorIdentifier Before = UVantorFunctions::GetEquippedFrameRate();
		Tessaly::HUDSettings HUD;
		// The settings are read whole and written back with one field changed, so the rest of the
		// HUD stays as it was.
		MAIN_GetHUDSettings(&HUD);
		HUD.SyncWithTakeRecorder = 1;
		MAIN_SetHUDSettings(&HUD);

		// While the HUD follows Take Recorder, a plain call is refused and the equipped rate
		// stays. The same call with true as second argument gets through.
		EXPECT_FALSE(UVantorFunctions::SetEquippedFrameRate(Id));
		EXPECT_EQ(UVantorFunctions::GetEquippedFrameRate().Identifier, Before.Identifier);
		EXPECT_TRUE(UVantorFunctions::SetEquippedFrameRate(Id, true));
		EXPECT_EQ(UVantorFunctions::GetEquippedFrameRate().Identifier, Id.Identifier);
		EXPECT_EQ(UVantorFunctions::GetFrameRate(Id).Numerator, 48);

		// Following is switched off first, because the plain call that restores the old rate would
		// otherwise be refused. The old rate is restored before the deletion, so the rate being
		// deleted is no longer the equipped one.
		HUD.SyncWithTakeRecorder = 0;
		MAIN_SetHUDSettings(&HUD);
		EXPECT_TRUE(UVantorFunctions::SetEquippedFrameRate(Before));
		EXPECT_TRUE(UVantorFunctions::DeleteFrameRate(Id));
		// The second deletion finds nothing, fails and logs the id.
		EXPECT_FALSE(UVantorFunctions::DeleteFrameRate(Id));
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, FString::Printf(TEXT("Could not delete Frame Rate %u."), Id.Identifier)));
	}

	// Reading an unknown id is no error. A frame rate comes back as 30000 / 1000, which is 30
	// frames a second, and a format without name or size.
	TEST_F(FEquipmentFunctions, UnknownPackagesReadAsTheCoresDefaults)
	{
		const FFrameRatePreset Rate = UVantorFunctions::GetFrameRate(FVantorIdentifier{424242});
		EXPECT_EQ(Rate.Name, TEXT("30"));
		EXPECT_EQ(Rate.Numerator, 30000);
		EXPECT_EQ(Rate.Denominator, 1000);
		const FOutputFormat Format = UVantorFunctions::GetFormat(FVantorIdentifier{424242});
		EXPECT_TRUE(Format.Name.IsEmpty());
		EXPECT_EQ(Format.OutputResolution, FVector2D(0.0, 0.0));
	}

	TEST_F(FEquipmentFunctions, IdentifierComparisonsAndValidity)
	{
		// Two asset identifiers must agree in path as well as number. Against a plain identifier
		// there is no path to compare, so number 3 is equal whatever the path.
		EXPECT_FALSE(UVantorFunctions::EqualEqual_VantorAssetIdentifierType(AssetIdentifier(3, TEXT("A")), AssetIdentifier(3, TEXT("B"))));
		EXPECT_TRUE(UVantorFunctions::EqualEqual_VantorAssetIdentifierType(AssetIdentifier(3, TEXT("A")), AssetIdentifier(3, TEXT("A"))));
		EXPECT_TRUE(UVantorFunctions::EqualEqual_VantorAssetIdentifierVantorIdentifierType(AssetIdentifier(3, TEXT("A")), FVantorIdentifier{3}));
		EXPECT_TRUE(UVantorFunctions::EqualEqual_VantorIdentifierVantorAssetIdentifierType(FVantorIdentifier{3}, AssetIdentifier(3, TEXT("B"))));
		EXPECT_FALSE(UVantorFunctions::EqualEqual_VantorIdentifierType(FVantorIdentifier{3}, FVantorIdentifier{4}));
		// Either part is enough to make an identifier valid: a path with number 0, or a number
		// without a path.
		const struct { FVantorAssetIdentifier Id; bool bValid; } Cases[] = {
			{AssetIdentifier(0, FString()), false}, {AssetIdentifier(0, TEXT("/Game/X")), true}, {AssetIdentifier(7, FString()), true}};
		for (const auto& Case : Cases)
		{
			EXPECT_EQ(UVantorFunctions::IsAssetIdentifierValid(Case.Id), Case.bValid) << TCHAR_TO_UTF8(*Case.Id.ToString());
		}
		EXPECT_FALSE(UVantorFunctions::IsIdentifierValid(FVantorIdentifier()));
		EXPECT_EQ(AssetIdentifier(0, TEXT("/Game/X")).ToString(), TEXT("AssetPath [/Game/X]"));
		// The number goes first in the text: the path is printed only when the number is 0.
		EXPECT_EQ(AssetIdentifier(5, TEXT("/Game/X")).ToString(), TEXT("ID [5]"));
	}
}
