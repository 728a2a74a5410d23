/*
 * Checks which level a snapshot belongs to, and what going to it or retaking it does when that
 * level is open, is not open or is no level at all. Snapshots come either from
 * UVantorFunctions::TakeSnapshot, which uses the open level, or from TakeCoreSnapshot, which is
 * handed a level path. The results are read back from the core, so the tests see what was stored
 * and not what the runtime holds. Answers to dialogs are scripted before the call that asks, and a
 * test that expects silence checks that the list of shown dialogs is empty.
 */
#include "Snapshots/SnapshotSession.h"

#include "UObject/Package.h"
#include "VantorFunctions.h"

#include "Tessaly/API/CamApi.h"

using namespace Tessaly::API;

namespace
{
	using FSnapshotLevels = FSnapshotSession;

	// The core keeps the path as UTF-8 and may hand out a null pointer for it, which is read as an
	// empty path.
	FString StoredLevel(const FVantorIdentifier& Id)
	{
		Tessaly::SnapshotData Data;
		EXPECT_TRUE(SNAP_GetSnapshotData(Id.Identifier, &Data));
		return FString(UTF8_TO_TCHAR(Data.SceneLocation.Asset.c_str() ? Data.SceneLocation.Asset.c_str() : ""));
	}

	// Copies the bytes out, so that a thumbnail can be compared with a later one. No thumbnail
	// gives an empty vector, and two empty ones would compare equal, so a caller has to rule that
	// out first.
	std::vector<uint8> StoredThumbnail(const FVantorIdentifier& Id)
	{
		Tessaly::ImageBuffer Image;
		if (!SNAP_GetThumbnailBuffer(Id.Identifier, &Image)) return {};
		return std::vector<uint8>(Image.Data, Image.Data + Image.GetByteSize());
	}

	TEST_F(FSnapshotLevels, ASnapshotWhoseLevelIsNoLevelOpensNothingAndAsksNothing)
	{
		// A path to an asset of another kind. The warning below names it without the object name,
		// so the path is normalised before it is judged.
		const FVantorIdentifier Id = TakeCoreSnapshot(TEXT("/Game/Textures/Sky.Sky"));
		EXPECT_FALSE(Snapshots().ChangeMapOnGoToSnapshot(Id));
		EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("The snapshot's level '/Game/Textures/Sky' is no level of this project; nothing is opened.")));
		EXPECT_EQ(FVantorRuntimeBehaviour::GetCurrentWorld()->GetOutermost()->GetName(), FString(TEXT("/Game/Maps/Stage")));
		EXPECT_FALSE(UVantorFunctions::GotoSnapshot(Id));
	}

	TEST_F(FSnapshotLevels, ASnapshotOfALevelNamedBeyondAsciiKeepsItsLevelAndGoesBackToIt)
	{
		const FString Level = TEXT("/Game/B\u00fchne");
		GEditor->LoadMap(Level);
		const FVantorIdentifier Id = UVantorFunctions::TakeSnapshot();
		Tessaly::SnapshotData Data;
		ASSERT_TRUE(SNAP_GetSnapshotData(Id.Identifier, &Data));
		EXPECT_STREQ(Data.SceneLocation.Asset.c_str(), "/Game/B\xC3\xBChne");
		EXPECT_EQ(StoredLevel(Id), Level);

		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
		EXPECT_TRUE(Snapshots().ChangeMapOnGoToSnapshot(Id));
		EXPECT_EQ(UE::StandIn::TakeShownDialogs().Num(), 1);
		EXPECT_EQ(FVantorRuntimeBehaviour::GetCurrentWorld()->GetOutermost()->GetName(), Level);
	}

	TEST_F(FSnapshotLevels, ASnapshotOfThePlayCopyIsOfTheOpenLevel)
	{
		const FVantorIdentifier Id = TakeCoreSnapshot(TEXT("/Game/Maps/UEDPIE_0_Stage.UEDPIE_0_Stage"));
		// Without its play prefix the stored path is that of the open level, so there is nothing
		// to open and nothing to ask.
		EXPECT_TRUE(Snapshots().ChangeMapOnGoToSnapshot(Id));
		EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());
	}

	TEST_F(FSnapshotLevels, RetakingASnapshotOfAnotherLevelStoresTheCameraAndKeepsItsThumbnail)
	{
		const FVantorIdentifier Id = UVantorFunctions::TakeSnapshot();
		const std::vector<uint8> Thumbnail = StoredThumbnail(Id);
		ASSERT_FALSE(Thumbnail.empty());
		GEditor->LoadMap(TEXT("/Game/Maps/Backlot"));
		// Taken after the first snapshot's own render, so that any capture made by the retake
		// shows as a difference.
		const int32 Captures = NumCaptures();
		CAM_SetISO(1600);
		Frame->Run(0.016f);

		EXPECT_TRUE(UVantorFunctions::UpdateSnapshot(Id));
		Tessaly::SnapshotData Data;
		ASSERT_TRUE(SNAP_GetSnapshotData(Id.Identifier, &Data));
		EXPECT_EQ(Data.ISO, 1600);
		// The marker belongs to the other level and does not exist here. The camera values are
		// stored all the same and the call succeeds; only the render is left out.
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Cannot update snapshot actor! Actor is nullptr!")));
		EXPECT_EQ(StoredThumbnail(Id), Thumbnail);
		EXPECT_EQ(NumCaptures(), Captures);
		EXPECT_EQ(StoredLevel(Id), FString(TEXT("/Game/Maps/Stage")));
	}

	TEST_F(FSnapshotLevels, RetakingASnapshotOfTheOpenLevelRendersItFromItsNewPose)
	{
		const FVantorIdentifier Id = UVantorFunctions::TakeSnapshot();
		ASnapshotActor* Marker = Snapshots().GetActor(Id);
		ASSERT_NE(Marker, nullptr);
		// Moves the actor without the editor's move event, so the stored pose stays as it was. A
		// render from the marker's old place would then be seen at 999 and not at the camera.
		Marker->SetActorLocation(FVector(999.0, 999.0, 999.0));
		const int32 Captures = NumCaptures();
		EXPECT_TRUE(UVantorFunctions::UpdateSnapshot(Id));
		FSnapshotData Data;
		ASSERT_TRUE(UVantorFunctions::GetSnapshotData(Id, Data));
		ASSERT_EQ(NumCaptures(), Captures + 1);
		EXPECT_TRUE(DrawnCaptures().Last().ViewTransform.GetLocation().Equals(Data.CameraPosition, 1e-3));
		EXPECT_EQ(Snapshots().GetActor(Id), Marker);
	}

	TEST_F(FSnapshotLevels, ASnapshotInANeverSavedLevelBelongsToTheLevelItWasSavedAs)
	{
		GEditor->NewMap();
		ASSERT_TRUE(FVantorRuntimeBehaviour::GetCurrentWorld()->GetPathName().StartsWith(TEXT("/Temp/")));
		// Both answers are needed before the snapshot is taken, because taking it in an unsaved
		// level first asks to save and then where to.
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);
		UE::StandIn::ScriptSaveAsAnswer(TEXT("/Game/Maps/Saved"));
		const FVantorIdentifier Id = UVantorFunctions::TakeSnapshot();
		ASSERT_NE(Id.Identifier, 0u);
		// Drops the dialogs of the saving, so that the empty list at the end speaks only of going
		// to the snapshot.
		UE::StandIn::TakeShownDialogs();
		EXPECT_EQ(StoredLevel(Id), FString(TEXT("/Game/Maps/Saved")));
		EXPECT_NE(Snapshots().GetActor(Id), nullptr);
		EXPECT_TRUE(Snapshots().ChangeMapOnGoToSnapshot(Id));
		EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());
	}
}
