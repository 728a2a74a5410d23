/*
 * Restores snapshots whose lens or camera has been deleted, and one while a take is under review,
 * and checks what the user is asked and what is equipped and stored afterwards. Each gone-asset
 * test equips a new asset, takes a snapshot, equips a built-in one and deletes the first. It then
 * scripts the dialog's answer, which has to happen before the restore that asks, and restores. The
 * results are read back from the shown dialogs, the equipped asset and the snapshot data held by
 * the core.
 */
#include "Equipment/EditorProfileHandlers.h"
#include "Snapshots/SnapshotSession.h"

#include "Converters/CoreTextConverters.h"
#include "VantorFunctions.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/PkgApi.h"

using namespace Tessaly::API;

namespace
{
	// Each restore here answers the one question it asks.
	class FSnapshotRestore : public FSnapshotSession
	{
	protected:
		// A snapshot taken with a lens asset equipped whose asset and core package are gone since;
		// a built-in lens is equipped now.
		FVantorIdentifier SnapshotWithGoneLens()
		{
			FVantorIdentifier Snapshot;
			{
				// The handlers live only for this block. A test that needs an asset created during
				// its restore declares handlers of its own.
				FEditorProfileHandlers Editor;
				FLensProfileSettings Lens;
				Lens.Name = TEXT("Cooke 32");
				const FVantorAssetIdentifier Created = UVantorFunctions::CreateLens(Lens);
				EXPECT_TRUE(UVantorFunctions::SetEquippedLens(Created));
				// Taken while the new lens is equipped, so the snapshot refers to it. The built-in
				// lens is equipped before the deletion, so the deleted lens is no longer the
				// current one.
				Snapshot = TakeCoreSnapshot();
				EXPECT_TRUE(UVantorFunctions::SetEquippedLens(BuiltInLens()));
				ObjectTools::ForceDeleteObjects({UVantorLensProfile::GetLensFromID(Created)}, false);
				EXPECT_TRUE(PKG_DeleteLensProfile(ToCoreAssetIdentifier(Created)));
			}
			// Collected so that no object of the deleted asset stays in memory for the restore to
			// find.
			Frame->CollectGarbage();
			return Snapshot;
		}

		// The first package of the core's own, of Count by index.
		static FVantorAssetIdentifier BuiltIn(int32 Count, FVantorAssetIdentifier (*ByIndex)(int32))
		{
			// A core identifier other than 0 marks a package of the core's own. With identifiers
			// 0, 0 and 7 the third is returned; with none, or a Count of 0, the result is a
			// default identifier.
			for (int32 Index = 0; Index < Count; ++Index)
			{
				const FVantorAssetIdentifier Package = ByIndex(Index);
				if (Package.Identifier.Identifier != 0) return Package;
			}
			return FVantorAssetIdentifier();
		}
		static FVantorAssetIdentifier BuiltInLens() { return BuiltIn(UVantorFunctions::GetNumLenses(), &UVantorFunctions::GetLensIDByIndex); }
		static FVantorAssetIdentifier BuiltInCamera() { return BuiltIn(UVantorFunctions::GetNumCameras(), &UVantorFunctions::GetCameraIDByIndex); }

		static Tessaly::AssetIdentifier SnapshotLens(const FVantorIdentifier& Snapshot)
		{
			// Read from the core at each call, so a comparison before and after a restore shows
			// whether the stored lens was rewritten.
			Tessaly::SnapshotData Data;
			EXPECT_TRUE(SNAP_GetSnapshotData(Snapshot.Identifier, &Data));
			return Data.Camera.LensProfile;
		}

		static bool SameAsset(const FVantorAssetIdentifier& A, const FVantorAssetIdentifier& B)
		{
			// Both parts count: two identifiers whose number is 0 can differ only in their path.
			return A.Identifier.Identifier == B.Identifier.Identifier && A.AssetPath.EqualTo(B.AssetPath);
		}

		static bool IsEquipped(const FVantorAssetIdentifier& Lens) { return SameAsset(UVantorFunctions::GetEquippedLens(), Lens); }

		// Carries the name that SnapshotWithGoneLens gives its lens, so the two have to change
		// together.
		const FString LensQuestion = TEXT("Failed to find lens 'Cooke 32' for snapshot.\nWould you like to create a new LensProfile and update the snapshot?");
	};

	TEST_F(FSnapshotRestore, AGoneLensIsAskedForAndCancelEquipsTheLensOfBefore)
	{
		const FVantorIdentifier Snapshot = SnapshotWithGoneLens();
		const Tessaly::AssetIdentifier Stored = SnapshotLens(Snapshot);
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Cancel);
		// Cancel turns down only the new lens: the restore itself still reports success.
		EXPECT_TRUE(UVantorFunctions::RestoreSnapshot(Snapshot));
		const TArray<UE::StandIn::FShownDialog> Asked = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Asked.Num(), 1);
		EXPECT_EQ(Asked[0].Type, EAppMsgType::YesNoCancel);
		EXPECT_EQ(Asked[0].Message, LensQuestion);
		EXPECT_TRUE(IsEquipped(BuiltInLens()));
		// The snapshot still refers to the gone lens, since only a created asset may replace it.
		EXPECT_TRUE(SnapshotLens(Snapshot) == Stored);
	}

	TEST_F(FSnapshotRestore, YesCreatesTheLensInItsFolderEquipsItAndRewritesTheSnapshot)
	{
		const FVantorIdentifier Snapshot = SnapshotWithGoneLens();
		// Kept until the end of the test, because the restore creates the asset through these
		// handlers.
		FEditorProfileHandlers Editor;
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
		EXPECT_TRUE(UVantorFunctions::RestoreSnapshot(Snapshot));
		EXPECT_EQ(UE::StandIn::TakeShownDialogs().Num(), 1);

		// The space of the profile's name becomes an underscore in the asset's name, while the
		// profile inside keeps "Cooke 32".
		const UVantorLensProfile* Created = LoadObject<UVantorLensProfile>(nullptr, TEXT("/Game/Vantor/LensProfiles/Cooke_32.Cooke_32"));
		ASSERT_NE(Created, nullptr);
		EXPECT_EQ(Created->LensProfile.Name, FString(TEXT("Cooke 32")));
		EXPECT_TRUE(IsEquipped(Created->LensProfile.ID));
		const Tessaly::AssetIdentifier Rewritten = SnapshotLens(Snapshot);
		EXPECT_TRUE(Rewritten == ToCoreAssetIdentifier(Created->LensProfile.ID));
		Tessaly::LensProfile Package;
		// The new identifier has to resolve in the core too, not just match the asset's.
		EXPECT_TRUE(PKG_GetLensProfile(Rewritten, &Package));

		// Found from now on: nothing is asked.
		EXPECT_TRUE(UVantorFunctions::RestoreSnapshot(Snapshot));
		EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());
	}

	TEST_F(FSnapshotRestore, ALensAssetThatNoOneCreatesLeavesTheSnapshotAndEquipsTheLensOfBefore)
	{
		struct FCase
		{
			const char* Name;
			bool bBound;
		};
		const FCase Cases[] = {{"unbound", false}, {"returns none", true}};
		// One snapshot serves both cases, as a failed creation has to leave it unchanged.
		const FVantorIdentifier Snapshot = SnapshotWithGoneLens();
		const Tessaly::AssetIdentifier Stored = SnapshotLens(Snapshot);
		for (const FCase& Case : Cases)
		{
			// With nothing bound there is nobody to create the asset; with this lambda there is,
			// but it returns null. Both have to end in the same error and the same equipped lens.
			if (Case.bBound) FVantorRuntimeDelegates::OnCreateLensProfileAsset.BindLambda([](FLensProfileSettings, FString, FString) -> UVantorLensProfile* { return nullptr; });
			UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
			EXPECT_TRUE(UVantorFunctions::RestoreSnapshot(Snapshot)) << Case.Name;
			EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error,
				TEXT("Could not create the LensProfile 'Cooke_32' in '/Game/Vantor/LensProfiles'; the snapshot keeps its lens.")))
				<< Case.Name;
			EXPECT_TRUE(IsEquipped(BuiltInLens())) << Case.Name;
			EXPECT_TRUE(SnapshotLens(Snapshot) == Stored) << Case.Name;
			// The delegate is static, so a lambda left bound would be called by later tests.
			FVantorRuntimeDelegates::OnCreateLensProfileAsset.Unbind();
		}
		// Takes away the questions of both cases, which are not checked here.
		UE::StandIn::TakeShownDialogs();
	}

	TEST_F(FSnapshotRestore, AGoneCameraIsAskedForCancelEquipsTheCameraAndFormatOfBeforeAndYesCreatesIt)
	{
		FVantorIdentifier Snapshot;
		FVantorAssetIdentifier Gone;
		{
			FEditorProfileHandlers Editor;
			FCameraProfileSettings Camera;
			Camera.Name = TEXT("Alexa 35");
			Gone = UVantorFunctions::CreateCamera(Camera);
			ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(Gone));
			Snapshot = TakeCoreSnapshot();
			ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(BuiltInCamera()));
			ObjectTools::ForceDeleteObjects({UVantorCameraProfile::GetCameraFromID(Gone)}, false);
			ASSERT_TRUE(PKG_DeleteCameraProfile(ToCoreAssetIdentifier(Gone)));
		}
		Frame->CollectGarbage();
		// Read after the deletion and before the first restore: this is the state that Cancel has
		// to bring back. The format is kept separately because it is equipped apart from the
		// camera.
		const FVantorAssetIdentifier CameraBefore = UVantorFunctions::GetEquippedCamera();
		const FVantorIdentifier FormatBefore = UVantorFunctions::GetEquippedFormat();

		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Cancel);
		EXPECT_TRUE(UVantorFunctions::RestoreSnapshot(Snapshot));
		const TArray<UE::StandIn::FShownDialog> Asked = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Asked.Num(), 1);
		EXPECT_EQ(Asked[0].Message, FString(TEXT("Failed to find CameraProfile 'Alexa 35' for snapshot.\nWould you like to create a new CameraProfile and update the snapshot?")));
		EXPECT_TRUE(SameAsset(UVantorFunctions::GetEquippedCamera(), CameraBefore));
		EXPECT_EQ(UVantorFunctions::GetEquippedFormat().Identifier, FormatBefore.Identifier);

		// Yes makes the camera where it was, equips it with the snapshot's format and rewrites the snapshot.
		FEditorProfileHandlers Editor;
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
		EXPECT_TRUE(UVantorFunctions::RestoreSnapshot(Snapshot));
		// Only this restore's question is counted, since the one answered with Cancel was already
		// taken above.
		EXPECT_EQ(UE::StandIn::TakeShownDialogs().Num(), 1);
		const UVantorCameraProfile* Created = LoadObject<UVantorCameraProfile>(nullptr, TEXT("/Game/Vantor/CameraProfiles/Alexa_35.Alexa_35"));
		ASSERT_NE(Created, nullptr);
		EXPECT_TRUE(SameAsset(UVantorFunctions::GetEquippedCamera(), Created->CameraProfile.ID));
		Tessaly::SnapshotData Data;
		ASSERT_TRUE(SNAP_GetSnapshotData(Snapshot.Identifier, &Data));
		EXPECT_TRUE(Data.Camera.CameraProfile == ToCoreAssetIdentifier(Created->CameraProfile.ID));
		// Data was read after the restore, so this compares the equipped format with the one in
		// the rewritten snapshot.
		EXPECT_EQ(UVantorFunctions::GetEquippedFormat().Identifier, Data.Camera.OutputFormat);
	}

	TEST_F(FSnapshotRestore, NothingIsRestoredWhileATakeIsUnderReview)
	{
		// A review needs a recorded take, so one is made with a frame run during the recording and
		// another after it.
		ASSERT_TRUE(REC_StartRecording());
		Frame->Run(0.016f);
		FVantorIdentifier Take;
		Take.Identifier = REC_StopRecording();
		Frame->Run(0.016f);
		// Taken before the review starts, so the refused restore has a valid snapshot to work on.
		const FVantorIdentifier Snapshot = TakeCoreSnapshot();
		UVirtualCameraPluginSettings* Settings = GetMutableDefault<UVirtualCameraPluginSettings>();
		Settings->bUIInReview = true;
		ASSERT_TRUE(Behaviour().ReviewTools.NotifySelectionChange({Take}, false));
		ASSERT_TRUE(UVantorFunctions::IsReviewingSequence());
		// Here the restore reports failure, unlike a cancelled question, which still returns true.
		EXPECT_FALSE(UVantorFunctions::RestoreSnapshot(Snapshot));
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Trying to restore to snapshot while in review mode! This will have no effect!")));
		// The settings are the class's default object, shared by the whole process, so the flag
		// would otherwise reach later tests.
		Settings->bUIInReview = false;
	}
}
