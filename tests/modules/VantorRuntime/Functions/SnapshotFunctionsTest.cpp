/*
 * Checks snapshots and the export calls of the function library. The snapshot tests take one
 * through the library, then read it from the core or the engine side to check its level, its
 * camera, its lens and what a write leaves untouched. Dialogs are answered by scripted replies and
 * collected in a list that is emptied when it is read, so an answer has to be scripted before the
 * call that asks. The maps matter: a session begins in a level under /Temp/ that was never saved,
 * and tests that need a named level load one first.
 */
#include "../Behaviour/EditorSession.h"
#include "../Viewports/PluginViewport.h"
#include "Editor.h"
#include "Engine/World.h"
#include "Misc/MessageDialog.h"
#include "UObject/Package.h"
#include "VantorFunctions.h"

#include "Tessaly/API/SnapApi.h"

using namespace Tessaly::API;

namespace
{
	using FSnapshotFunctions = FEditorSession;

	// Reads the level straight from the core, so the engine-side conversion cannot hide a wrong
	// value. A null string counts as empty.
	FString SnapshotLevel(const FVantorIdentifier& Snapshot)
	{
		Tessaly::SnapshotData Data;
		EXPECT_TRUE(SNAP_GetSnapshotData(Snapshot.Identifier, &Data));
		return FString(UTF8_TO_TCHAR(Data.SceneLocation.Asset.c_str() ? Data.SceneLocation.Asset.c_str() : ""));
	}

	// The name of the package that holds the current world, such as /Game/Maps/Stage, in the form
	// SnapshotLevel returns.
	FString OpenLevel()
	{
		return FVantorRuntimeBehaviour::GetCurrentWorld()->GetOutermost()->GetName();
	}

	TEST_F(FSnapshotFunctions, ATakenSnapshotNamesItsLevelAndIsAnnouncedOnce)
	{
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Behaviour();
		TArray<uint32> Created;
		const FDelegateHandle Handle = FVantorRuntimeDelegates::OnSnapshotCreated.AddLambda([&Created](uint32 Id) { Created.Add(Id); });
		const FVantorIdentifier Snapshot = UVantorFunctions::TakeSnapshot();
		// Removed before the first assertion that can leave the test, as the lambda refers to the
		// local list.
		FVantorRuntimeDelegates::OnSnapshotCreated.Remove(Handle);
		ASSERT_NE(Snapshot.Identifier, 0u);
		// Comparing the whole list checks the identifier and also that there was exactly one
		// announcement.
		EXPECT_EQ(Created, TArray<uint32>({Snapshot.Identifier}));
		EXPECT_EQ(SnapshotLevel(Snapshot), FString(TEXT("/Game/Maps/Stage")));
		EXPECT_TRUE(Behaviour().SnapshotSystem.GetSnapshotIDs().ContainsByPredicate([&Snapshot](const FVantorIdentifier& Id) { return Id.Identifier == Snapshot.Identifier; }));

		bool bListed = false;
		for (int32 Index = 0; Index < UVantorFunctions::GetNumSnapshots(); ++Index) bListed |= UVantorFunctions::GetSnapshotIDFromIndex(Index).Identifier == Snapshot.Identifier;
		EXPECT_TRUE(bListed);
		EXPECT_TRUE(UVantorFunctions::UpdateSnapshot(Snapshot));
		EXPECT_TRUE(UVantorFunctions::RestoreSnapshot(Snapshot));
		ASSERT_TRUE(UVantorFunctions::DeleteSnapshot(Snapshot));
		// The snapshot is gone, so a second delete and an update both report failure, and the
		// update also logs an error.
		EXPECT_FALSE(UVantorFunctions::DeleteSnapshot(Snapshot));
		EXPECT_FALSE(UVantorFunctions::UpdateSnapshot(Snapshot));
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Updating snapshot failed!")));
	}

	TEST_F(FSnapshotFunctions, ASnapshotInANeverSavedLevelNamesNoLevelWhenTheSaveFails)
	{
		Behaviour();
		ASSERT_TRUE(OpenLevel().StartsWith(TEXT("/Temp/")));
		// Empties the list of dialogs shown so far, so that the first entry read below belongs to
		// the snapshot.
		UE::StandIn::TakeShownDialogs();
		ScriptNeverSavedLevelAnswers();
		const FVantorIdentifier Snapshot = UVantorFunctions::TakeSnapshot();
		ASSERT_NE(Snapshot.Identifier, 0u);
		const TArray<UE::StandIn::FShownDialog> Shown = UE::StandIn::TakeShownDialogs();
		ASSERT_FALSE(Shown.IsEmpty());
		EXPECT_EQ(Shown[0].Message, FString(TEXT("You are trying to create a snapshot in a Temp level. Make sure you save the current level before moving forward.")));
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Snapshot was created in a Temp level, not saving level into snapshot!")));
		// The snapshot is made all the same, with an identifier, but its level stays empty.
		EXPECT_EQ(SnapshotLevel(Snapshot), FString());
		// Without a level there is nothing to go to.
		EXPECT_FALSE(UVantorFunctions::GotoSnapshot(Snapshot));
		UVantorFunctions::DeleteSnapshot(Snapshot);
	}

	TEST_F(FSnapshotFunctions, GoingToASnapshotOfAnotherLevelAsksFirst)
	{
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Behaviour();
		const FVantorIdentifier Snapshot = UVantorFunctions::TakeSnapshot();
		EXPECT_TRUE(UVantorFunctions::GotoSnapshot(Snapshot));
		// The snapshot's level is the open one, so nothing was asked.
		EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());

		GEditor->LoadMap(TEXT("/Game/Maps/Backlot"));
		// With No the call fails, the open level stays, and exactly one question was shown.
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::No);
		EXPECT_FALSE(UVantorFunctions::GotoSnapshot(Snapshot));
		EXPECT_EQ(OpenLevel(), FString(TEXT("/Game/Maps/Backlot")));
		const TArray<UE::StandIn::FShownDialog> Asked = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Asked.Num(), 1);
		EXPECT_EQ(Asked[0].Message, FString(TEXT("This snapshot was created in a level that is currently not open. Do you want to open it now?")));

		// The stage's first world goes, as the engine's map load collects it.
		CollectGarbage();
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
		EXPECT_TRUE(UVantorFunctions::GotoSnapshot(Snapshot));
		EXPECT_EQ(OpenLevel(), FString(TEXT("/Game/Maps/Stage")));
		// Takes the question that was answered with Yes off the list, so it does not stay for
		// whoever reads the list next.
		UE::StandIn::TakeShownDialogs();
		UVantorFunctions::DeleteSnapshot(Snapshot);
	}

	// Each case sets rotation offsets, takes a snapshot, turns and moves the tracker, and goes to
	// the snapshot. After a single frame the camera must stand where it stood when the snapshot
	// was taken, although the tracker is still in its new pose.
	TEST_F(FSnapshotFunctions, GoingToASnapshotShowsItsCameraFromTheFirstFrameWhateverTheOffsetsAndRotationLocks)
	{
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Behaviour();
		ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::Custom));
		ASSERT_TRUE(UVantorFunctions::ConnectTracking());
		int32 Sample = 0;
		// Gives every push a later timecode at 25 frames per second: sample 3 is second 1, frame
		// 3, and sample 25 would be second 2, frame 0. The count runs on over all cases, so the
		// time does not jump back between them.
		const auto Push = [&Sample](const FVector& Location, const FRotator& Rotation) {
			++Sample;
			EXPECT_TRUE(UVantorFunctions::UpdateCustomTracker(Location, Rotation, FTimecode(0, 0, 1 + Sample / 25, Sample % 25, false), FFrameRate(25, 1)));
		};
		// Global and Local are the rotation offsets. AtSnapshot and AtGoTo are the tracker's
		// rotations when the snapshot is taken and just before going to it.
		struct FCase
		{
			const TCHAR* Name;
			FRotator Global;
			FRotator Local;
			FRotator AtSnapshot;
			FRotator AtGoTo;
			// Locked before the snapshot is taken.
			bool bPitchLocked = false;
			bool bRollLocked = false;
		};
		const FCase Cases[] = {
			{TEXT("a global pitch, the tracker turned"), FRotator(20.0, 0.0, 0.0), FRotator(30.0, 10.0, 5.0), FRotator::ZeroRotator, FRotator(0.0, 45.0, 0.0)},
			{TEXT("a global roll, the tracker tilted"), FRotator(0.0, 40.0, 15.0), FRotator(-20.0, 0.0, 0.0), FRotator(10.0, 20.0, 0.0), FRotator(-15.0, 120.0, 25.0)},
			{TEXT("the roll locked, the tracker turned"), FRotator(20.0, 0.0, 0.0), FRotator(30.0, 10.0, 5.0), FRotator::ZeroRotator, FRotator(0.0, 45.0, 0.0), false, true},
			{TEXT("pitch and roll locked, the tracker tilted"), FRotator(0.0, 40.0, 15.0), FRotator(-20.0, 0.0, 0.0), FRotator(10.0, 20.0, 0.0), FRotator(-15.0, 120.0, 25.0), true, true},
		};
		for (const FCase& Case : Cases)
		{
			// Releases the locks of the case before, so that the reset, the offsets and the first
			// poses of this case are applied without them.
			UVantorFunctions::SetAxisInputSettings(FAxisInputSettings());
			UVantorFunctions::ResetCameraToZero();
			UVantorFunctions::SetRotationOffset(Case.Global, EUSpace::Global);
			UVantorFunctions::SetRotationOffset(Case.Local, EUSpace::Local);
			Push(FVector::ZeroVector, Case.AtSnapshot);
			Push(FVector(0.5, 0.2, 0.1), Case.AtSnapshot);
			// The locks are set only now, after the offsets and the tracker's pose and before the
			// frame the snapshot is taken from.
			FAxisInputSettings Locks;
			Locks.AxisLock.bRotationPitch = Case.bPitchLocked;
			Locks.AxisLock.bRotationRoll = Case.bRollLocked;
			UVantorFunctions::SetAxisInputSettings(Locks);
			Frame->Run(1.0f / 60.0f);
			const FTransform Taken = UVantorFunctions::GetVantorTransform();
			const FVantorIdentifier Snapshot = UVantorFunctions::TakeSnapshot();
			Push(FVector(-1.0, 0.3, 0.2), Case.AtGoTo);
			Frame->Run(1.0f / 60.0f);
			// Makes sure the camera has really turned away. Without this, the comparison after
			// going to the snapshot could pass with nothing done.
			EXPECT_FALSE(UVantorFunctions::GetVantorTransform().GetRotation().Equals(Taken.GetRotation(), 1e-2)) << TCHAR_TO_UTF8(Case.Name);

			EXPECT_TRUE(UVantorFunctions::GotoSnapshot(Snapshot)) << TCHAR_TO_UTF8(Case.Name);
			// Only one frame, with no new tracker sample: the camera has to be right at once and
			// not drift there.
			Frame->Run(1.0f / 60.0f);
			const FTransform Arrived = UVantorFunctions::GetVantorTransform();
			EXPECT_TRUE(Arrived.GetRotation().Equals(Taken.GetRotation(), 1e-4)) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_TRUE(Arrived.GetLocation().Equals(Taken.GetLocation(), 1e-2)) << TCHAR_TO_UTF8(Case.Name);
			UVantorFunctions::DeleteSnapshot(Snapshot);
		}
		// Locks and tracking would otherwise carry over into later tests.
		UVantorFunctions::SetAxisInputSettings(FAxisInputSettings());
		UVantorFunctions::ShutdownTracking();
	}

	TEST_F(FSnapshotFunctions, FiltersAreEngineSide)
	{
		const bool bBefore = UVantorFunctions::ShouldFilterSnapshots();
		UVantorFunctions::ToggleSnapshotsFilter();
		EXPECT_NE(UVantorFunctions::ShouldFilterSnapshots(), bBefore);
		// The second toggle checks the way back and also leaves the filter as the test found it.
		UVantorFunctions::ToggleSnapshotsFilter();
		EXPECT_EQ(UVantorFunctions::ShouldFilterSnapshots(), bBefore);
	}

	TEST_F(FSnapshotFunctions, OnlyExportingAListAnnouncesTheExport)
	{
		Behaviour();
		ScriptNeverSavedLevelAnswers();
		ASSERT_TRUE(REC_StartRecording());
		Frame->Run(0.016f);
		FVantorIdentifier Take;
		Take.Identifier = REC_StopRecording();
		Frame->Run(0.016f);
		int32 Announced = 0;
		const FDelegateHandle Handle = FVantorRuntimeDelegates::OnExportRecordings.AddLambda([&Announced] { ++Announced; });
		// Exporting a single take does not announce anything; the list version does, even for a
		// list of one.
		UVantorFunctions::ExportRecording(Take);
		EXPECT_EQ(Announced, 0);
		UVantorFunctions::ExportRecordings({Take});
		EXPECT_EQ(Announced, 1);
		UVantorFunctions::AbortAllExports();
		FVantorRuntimeDelegates::OnExportRecordings.Remove(Handle);
	}

	TEST_F(FSnapshotFunctions, ExportingAListWithoutAPluginViewportOpensOneFirst)
	{
		Behaviour();
		ScriptNeverSavedLevelAnswers();
		ASSERT_TRUE(REC_StartRecording());
		Frame->Run(0.016f);
		FVantorIdentifier Take;
		Take.Identifier = REC_StopRecording();
		Frame->Run(0.016f);
		// The editor module switches the level viewport to its type, which registers itself.
		FPluginViewport Opened;
		int32 Switched = 0;
		// Stands in for the editor module: it counts the requests and registers a viewport, which
		// is what makes HasActiveViewports true afterwards.
		const FDelegateHandle Switch = FVantorRuntimeDelegates::OnSetViewportToVantorViewportType.AddLambda([&](SLevelViewport*) {
			++Switched;
			Opened.Register();
		});
		ASSERT_FALSE(Behaviour().HasActiveViewports());
		// The export of a single take does not ask for a viewport, so the count is still 0.
		UVantorFunctions::ExportRecording(Take);
		EXPECT_EQ(Switched, 0);
		UVantorFunctions::ExportRecordings({Take});
		EXPECT_EQ(Switched, 1);
		EXPECT_TRUE(Behaviour().HasActiveViewports());
		// With one open, none more.
		UVantorFunctions::ExportRecordings({Take});
		EXPECT_EQ(Switched, 1);
		// Stops the exports started above, so none goes on after the test.
		UVantorFunctions::AbortAllExports();
		FVantorRuntimeDelegates::OnSetViewportToVantorViewportType.Remove(Switch);
	}
}

namespace
{
	TEST_F(FSnapshotFunctions, ASnapshotsDataReadsBackAsWrittenAndAnUnknownOneIsLeftAlone)
	{
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Behaviour();
		const FVantorIdentifier Snapshot = UVantorFunctions::TakeSnapshot();
		ASSERT_NE(Snapshot.Identifier, 0u);

		FSnapshotData Data;
		ASSERT_TRUE(UVantorFunctions::GetSnapshotData(Snapshot, Data));
		// The engine side gives the full object path, package and asset name, where the core's
		// string is only the package, /Game/Maps/Stage.
		EXPECT_EQ(Data.SceneLocation.GetObjectPathString(), FString(TEXT("/Game/Maps/Stage.Stage")));
		Data.Name = TEXT("Wide");
		Data.FocalLength = 35.0f;
		Data.FStop = 2.8f;
		Data.FocusMethod = EUCameraFocusMethod::Manual;
		Data.FixedFocusDistance = 250.0f;
		Data.PlatformMode = EUPlatformMode::Location;
		Data.CameraPosition = FVector(100.0, 20.0, 3.0);
		// 0.70710678 is the sine and cosine of 45 degrees, so this is a turn of 90 degrees about
		// Z.
		Data.CameraRotation = FQuat(0.0, 0.0, 0.70710678, 0.70710678);
		// Only one location axis and the roll are locked, so that a mix-up of the axes shows in
		// the checks of Y and Z.
		Data.LockSettings.bLocationX = true;
		Data.LockSettings.bRotationRoll = true;
		// Anything but the identity, so that reading the identity back shows the value was
		// dropped.
		Data.JoystickRotation = FQuat(0.0, 0.70710678, 0.0, 0.70710678);
		ASSERT_TRUE(UVantorFunctions::SetSnapshotData(Snapshot, Data));

		FSnapshotData Back;
		ASSERT_TRUE(UVantorFunctions::GetSnapshotData(Snapshot, Back));
		EXPECT_EQ(Back.Name, FString(TEXT("Wide")));
		EXPECT_FLOAT_EQ(Back.FocalLength, 35.0f);
		EXPECT_FLOAT_EQ(Back.FStop, 2.8f);
		EXPECT_EQ(Back.FocusMethod, EUCameraFocusMethod::Manual);
		EXPECT_FLOAT_EQ(Back.FixedFocusDistance, 250.0f);
		EXPECT_EQ(Back.PlatformMode, EUPlatformMode::Location);
		EXPECT_NEAR(Back.CameraPosition.X, 100.0, 1e-3);
		EXPECT_NEAR(Back.CameraPosition.Y, 20.0, 1e-3);
		EXPECT_NEAR(Back.CameraPosition.Z, 3.0, 1e-3);
		EXPECT_NEAR(Back.CameraRotation.Z, 0.70710678, 1e-5);
		EXPECT_NEAR(Back.CameraRotation.W, 0.70710678, 1e-5);
		EXPECT_TRUE(Back.LockSettings.bLocationX);
		EXPECT_FALSE(Back.LockSettings.bLocationY);
		EXPECT_FALSE(Back.LockSettings.bLocationZ);
		EXPECT_TRUE(Back.LockSettings.bRotationRoll);
		// The joystick rotation never reaches the core.
		EXPECT_EQ(Back.JoystickRotation, FQuat::Identity);
		// The level was not edited and has to survive the write and the read.
		EXPECT_EQ(Back.SceneLocation, Data.SceneLocation);

		FVantorIdentifier Unknown;
		Unknown.Identifier = 999999;
		FSnapshotData Untouched;
		Untouched.Name = TEXT("Kept");
		EXPECT_FALSE(UVantorFunctions::GetSnapshotData(Unknown, Untouched));
		EXPECT_EQ(Untouched.Name, FString(TEXT("Kept")));
		// Writing to an unknown identifier fails and does not create a snapshot under it.
		EXPECT_FALSE(UVantorFunctions::SetSnapshotData(Unknown, Data));
		UVantorFunctions::DeleteSnapshot(Snapshot);
	}

	// A rename writes only the name: what the engine-side record does not carry (ISO, shutter
	// angle, ND filter, rotation offsets, up orientation, the master sequence's times) stays.
	TEST_F(FSnapshotFunctions, ARenameChangesOnlyTheStoredNameInTheSnapshotsFile)
	{
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Behaviour();
		const FVantorIdentifier Snapshot = UVantorFunctions::TakeSnapshot();
		ASSERT_NE(Snapshot.Identifier, 0u);
		Tessaly::SnapshotData Core;
		ASSERT_TRUE(SNAP_GetSnapshotData(Snapshot.Identifier, &Core));
		// Written to the core directly, because these fields cannot be set through the engine-side
		// record.
		Core.ISO = 800;
		Core.ShutterAngle = 90.0f;
		Core.NDFilter = 1.2f;
		Core.LocalRotation[1] = 15.0f;
		Core.GlobalRotation[2] = -5.0f;
		Core.GlobalUpOrientation = 3.0f;
		Core.MasterSequence.MasterSequenceStartTime = 1.5;
		Core.MasterSequence.MasterSequenceEndTime = 9.25;
		ASSERT_TRUE(SNAP_SetSnapshotData(Snapshot.Identifier, &Core));

		ASSERT_TRUE(UVantorFunctions::SetSnapshotName(Snapshot, TEXT("Hero2")));
		// The frame lets the change be written, and the reload then replaces the core's copy, so
		// the values below come from the file.
		Frame->Run(0.1f);
		SNAP_ReloadSnapshots();
		Tessaly::SnapshotData Back;
		ASSERT_TRUE(SNAP_GetSnapshotData(Snapshot.Identifier, &Back));
		EXPECT_STREQ(Back.Name.c_str(), "Hero2");
		EXPECT_EQ(Back.ISO, 800);
		EXPECT_FLOAT_EQ(Back.ShutterAngle, 90.0f);
		EXPECT_FLOAT_EQ(Back.NDFilter, 1.2f);
		EXPECT_FLOAT_EQ(Back.LocalRotation[1], 15.0f);
		EXPECT_FLOAT_EQ(Back.GlobalRotation[2], -5.0f);
		EXPECT_FLOAT_EQ(Back.GlobalUpOrientation, 3.0f);
		EXPECT_DOUBLE_EQ(Back.MasterSequence.MasterSequenceStartTime, 1.5);
		EXPECT_DOUBLE_EQ(Back.MasterSequence.MasterSequenceEndTime, 9.25);

		FVantorIdentifier Unknown;
		Unknown.Identifier = 999999;
		EXPECT_FALSE(UVantorFunctions::SetSnapshotName(Unknown, TEXT("Nobody")));
		UVantorFunctions::DeleteSnapshot(Snapshot);
	}

	TEST_F(FSnapshotFunctions, ALensPackageTheCoreNoLongerHasKeepsTheSnapshotsEmbeddedLens)
	{
		Behaviour();
		ScriptNeverSavedLevelAnswers();
		const FVantorIdentifier Snapshot = UVantorFunctions::TakeSnapshot();
		ASSERT_NE(Snapshot.Identifier, 0u);
		Tessaly::SnapshotData Old;
		ASSERT_TRUE(SNAP_GetSnapshotData(Snapshot.Identifier, &Old));
		// A name to recognise the embedded lens by, stored in the core before the engine side
		// writes.
		Old.Lens.Name = "Embedded lens";
		ASSERT_TRUE(SNAP_SetSnapshotData(Snapshot.Identifier, &Old));

		FSnapshotData Data;
		ASSERT_TRUE(UVantorFunctions::GetSnapshotData(Snapshot, Data));
		// An identifier and a path with no lens behind them, as when the package was removed after
		// the snapshot was taken.
		Data.LensProfile.Identifier.Identifier = 987654;
		Data.LensProfile.AssetPath = FText::FromString(TEXT("/Game/Lenses/Gone.Gone"));
		ASSERT_TRUE(UVantorFunctions::SetSnapshotData(Snapshot, Data));

		Tessaly::SnapshotData Stored;
		ASSERT_TRUE(SNAP_GetSnapshotData(Snapshot.Identifier, &Stored));
		EXPECT_STREQ(Stored.Lens.Name.c_str(), "Embedded lens");
		// The reference is stored as given, even though it leads to no lens; only the embedded
		// copy is kept from before.
		EXPECT_EQ(Stored.Camera.LensProfile.ID, 987654u);
		UVantorFunctions::DeleteSnapshot(Snapshot);
	}
}
