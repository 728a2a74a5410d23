// Deleting and renaming profile assets keeps the core's packages and its equipment in step.
#include "ProfileAssets/ProfileAssetsSession.h"

#include "Misc/MessageDialog.h"
#include "ObjectTools.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/RecApi.h"

namespace
{
	bool IsBuiltIn(const FVantorAssetIdentifier& Id)
	{
		// Both parts have to match: the number 1 together with an asset path would not be the
		// built-in lens.
		return Id.Identifier.Identifier == 1 && Id.AssetPath.IsEmpty();
	}

	const FString LensInUse = TEXT("This Lens Profile is currently used within a recording. Would you like to continue with these changes?");
}

TEST_F(FProfileAssetsSession, DeletingALensAssetDeletesItsPackageAndUnequipsItOnlyWhenEquipped)
{
	UVantorLensProfile* Equipped = NewAsset<UVantorLensProfile>(TEXT("EquippedLens"));
	UVantorLensProfile* Other = NewAsset<UVantorLensProfile>(TEXT("OtherLens"));
	ASSERT_TRUE(Equipped && Other);
	ASSERT_TRUE(CoreHasLens(TEXT("EquippedLens")) && CoreHasLens(TEXT("OtherLens")));
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Equipped->ID));

	// The lens that is not equipped goes first, while the other is in use, to show that such a
	// deletion leaves the equipment as it was.
	ASSERT_EQ(ObjectTools::ForceDeleteObjects({Other}, false), 1);
	EXPECT_FALSE(CoreHasLens(TEXT("OtherLens")));
	EXPECT_EQ(UVantorFunctions::GetEquippedLens().AssetPath.ToString(), PackageOf(TEXT("EquippedLens")));

	// The core refuses to delete the equipped lens: the built-in one is equipped first.
	ASSERT_EQ(ObjectTools::ForceDeleteObjects({Equipped}, false), 1);
	EXPECT_FALSE(CoreHasLens(TEXT("EquippedLens")));
	EXPECT_TRUE(IsBuiltIn(UVantorFunctions::GetEquippedLens()));
}

TEST_F(FProfileAssetsSession, AnAssetNotLoadedSinceStartLeavesItsCorePackage)
{
	// The identifier is written into the file beforehand, so the import finds a lens that already
	// carries its package name.
	WriteAsset<UVantorLensProfile>(TEXT("UnloadedLens"), [](UVantorLensProfile& Asset) { Asset.ID = AssetId(TEXT("UnloadedLens")); });
	Behaviour->SyncProfileAssetsToCore();
	ASSERT_TRUE(CoreHasLens(TEXT("UnloadedLens")));
	// The import loaded the lens; dropping it from memory means that the deletion below finds no
	// object to read an identifier from.
	ForgetLoadedAssets();

	// The registry is told directly that the file went, without the object deletion that the other
	// tests go through.
	Registry().PackageFileDeleted(PackageOf(TEXT("UnloadedLens")));

	EXPECT_FALSE(FPackageName::DoesPackageExist(PackageOf(TEXT("UnloadedLens"))));
	EXPECT_TRUE(CoreHasLens(TEXT("UnloadedLens")));
}

TEST_F(FProfileAssetsSession, RenamingTheEquippedCameraRegistersItAnewStillEquipped)
{
	UVantorCameraProfile* Camera = NewAsset<UVantorCameraProfile>(TEXT("RenamedCamera"));
	ASSERT_NE(Camera, nullptr);
	ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(Camera->ID));
	IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();

	ASSERT_TRUE(AssetTools.RenameAssets({FAssetRenameData(Camera, Folder, TEXT("RenamedCameraNew"))}));

	// A rename keeps the same object, so Camera stays usable and its identifier must now carry the
	// new path.
	EXPECT_EQ(Camera->ID.AssetPath.ToString(), PackageOf(TEXT("RenamedCameraNew")));
	EXPECT_EQ(UVantorFunctions::GetEquippedCamera().AssetPath.ToString(), PackageOf(TEXT("RenamedCameraNew")));
	EXPECT_TRUE(CoreHasCamera(TEXT("RenamedCameraNew")));
	// The old package must go as well, or the core would list one camera under two names.
	EXPECT_FALSE(CoreHasCamera(TEXT("RenamedCamera")));
}

TEST_F(FProfileAssetsSession, DeletingTwoLensesTakesUseAsksTwiceAndAnyNoRefusesTheWholeDelete)
{
	// The takes start at once.
	Tessaly::RecordingSettings Recording;
	Tessaly::API::REC_GetRecordingSettings(&Recording);
	Recording.PreRollSeconds = 0.0f;
	ASSERT_TRUE(Tessaly::API::REC_SetRecordingSettings(&Recording, 0));
	TArray<UObject*> Lenses;
	for (const TCHAR* Name : {TEXT("TakeLensA"), TEXT("TakeLensB")})
	{
		UVantorLensProfile* Lens = NewAsset<UVantorLensProfile>(Name);
		ASSERT_NE(Lens, nullptr);
		Lenses.Add(Lens);
		// The lens is equipped before the recording starts, so that the take refers to it.
		ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Lens->ID));
		ASSERT_TRUE(Tessaly::API::REC_StartRecording());
		Tessaly::API::REC_StopRecording();
	}
	FVantorAssetIdentifier BuiltIn;
	BuiltIn.Identifier.Identifier = 1;
	// With the built-in lens equipped, neither test lens is in use by the camera, so the takes are
	// the only reason left to ask.
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(BuiltIn));
	// A refusal stands whichever answer comes after it.
	const EAppReturnType::Type Answers[][2] = {{EAppReturnType::Yes, EAppReturnType::No}, {EAppReturnType::No, EAppReturnType::Yes}};
	for (const auto& Pair : Answers)
	{
		// Dialogs shown earlier are dropped, so the count below belongs to this round alone.
		UE::StandIn::TakeShownDialogs();
		UE::StandIn::ScriptDialogAnswer(Pair[0]);
		UE::StandIn::ScriptDialogAnswer(Pair[1]);

		// Nothing is deleted even though one of the two questions is answered Yes: the refusal
		// covers the whole set.
		EXPECT_EQ(ObjectTools::ForceDeleteObjects(Lenses, false), 0);

		const TArray<UE::StandIn::FShownDialog> Shown = UE::StandIn::TakeShownDialogs();
		// There are two questions in both rounds, so a No to the first does not stop the second
		// from being asked.
		ASSERT_EQ(Shown.Num(), 2);
		for (const UE::StandIn::FShownDialog& Dialog : Shown) EXPECT_EQ(Dialog.Message, LensInUse);
		for (UObject* Lens : Lenses) EXPECT_TRUE(IsValid(Lens));
		EXPECT_TRUE(CoreHasLens(TEXT("TakeLensA")) && CoreHasLens(TEXT("TakeLensB")));
	}
}

TEST_F(FProfileAssetsSession, ABlueprintDeleteMatchesTheAssetPathExactly)
{
	UVantorLensProfile* Lens = NewAsset<UVantorLensProfile>(TEXT("BlueprintLens"));
	UVantorCameraProfile* Camera = NewAsset<UVantorCameraProfile>(TEXT("BlueprintCamera"));
	ASSERT_TRUE(Lens && Camera);
	struct FCase
	{
		FString Path;
		bool bDeletes;
	};
	// The first path is one letter off and the second differs only in case, which FString's ==
	// operator would ignore. The exact path comes last because it deletes the lens that the other
	// two need.
	const FCase Cases[] = {{PackageOf(TEXT("BlueprintLenz")), false}, {PackageOf(TEXT("blueprintLens")), false}, {PackageOf(TEXT("BlueprintLens")), true}};
	for (const FCase& Case : Cases)
	{
		FVantorAssetIdentifier Id;
		// Only the path is filled in, so the match cannot depend on the numeric identifier.
		Id.AssetPath = FText::FromString(Case.Path);
		FVantorRuntimeDelegates::OnDeleteLensAssetBP.Broadcast(Id);
		EXPECT_EQ(!IsValid(Lens), Case.bDeletes) << TCHAR_TO_UTF8(*Case.Path);
		EXPECT_EQ(!CoreHasLens(TEXT("BlueprintLens")), Case.bDeletes) << TCHAR_TO_UTF8(*Case.Path);
	}
	// The identifier is copied first, as the broadcast deletes the camera that holds it.
	FVantorAssetIdentifier CameraId = Camera->ID;
	FVantorRuntimeDelegates::OnDeleteCameraProfileBP.Broadcast(CameraId);
	EXPECT_FALSE(IsValid(Camera));
	EXPECT_FALSE(CoreHasCamera(TEXT("BlueprintCamera")));
}
