/*
 * Checks that the markers in the open level follow the snapshots in the core. Taking a snapshot, a
 * refresh, a tick and a map change each bring the two into line: markers are placed, reused or
 * destroyed until each snapshot of the level has one. In the other direction, a finished move of a
 * marker writes its pose to the snapshot and renders the thumbnail again. The tests count captures
 * and broadcasts, because work repeated without need would leave the same markers behind. Many run
 * a frame between a change and its check, since changes made behind the system's back are noticed
 * only on the tick.
 */
#include "Snapshots/SnapshotSession.h"

#include "RenderingThread.h"
#include "VantorFunctions.h"

using namespace Tessaly::API;

namespace
{
	using FSnapshotMarkers = FSnapshotSession;

	// Counts the system's two broadcasts while it lives.
	struct FSnapshotBroadcasts
	{
		// The handlers hold this object's address, so it must stay where it was made and the
		// destructor must remove both. Counting starts here: what was broadcast earlier is not
		// included.
		FSnapshotBroadcasts()
		{
			CreatedHandle = FVantorRuntimeDelegates::OnSnapshotCreated.AddLambda([this](uint32 Id) { Created.Add(Id); });
			RefreshedHandle = FVantorRuntimeDelegates::OnSnapshotsRefreshed.AddLambda([this] { ++Refreshed; });
		}
		~FSnapshotBroadcasts()
		{
			FVantorRuntimeDelegates::OnSnapshotCreated.Remove(CreatedHandle);
			FVantorRuntimeDelegates::OnSnapshotsRefreshed.Remove(RefreshedHandle);
		}
		TArray<uint32> Created;
		int32 Refreshed = 0;
		FDelegateHandle CreatedHandle;
		FDelegateHandle RefreshedHandle;
	};

	// A failed read is reported but does not stop the test, which then goes on with default data.
	FSnapshotData SnapshotOf(const FVantorIdentifier& Id)
	{
		FSnapshotData Data;
		EXPECT_TRUE(UVantorFunctions::GetSnapshotData(Id, Data));
		return Data;
	}

	TEST_F(FSnapshotMarkers, ATakenSnapshotGetsOneTransientMarkerAtItsCameraPoseShowingItsThumbnail)
	{
		FSnapshotBroadcasts Broadcasts;
		const FVantorIdentifier Id = UVantorFunctions::TakeSnapshot();
		ASSERT_NE(Id.Identifier, 0u);
		EXPECT_EQ(Broadcasts.Created, TArray<uint32>({Id.Identifier}));
		// Taking a snapshot refreshes the markers once, not once for the snapshot and again for
		// its marker.
		EXPECT_EQ(Broadcasts.Refreshed, 1);

		ASnapshotActor* Marker = Snapshots().GetActor(Id);
		ASSERT_NE(Marker, nullptr);
		EXPECT_EQ(ActorsInLevel(), TArray<ASnapshotActor*>({Marker}));
		// Never saved with the level.
		EXPECT_TRUE(Marker->HasAnyFlags(RF_Transient));
		// Without this flag the marker stays out of the editor's undo history.
		EXPECT_FALSE(Marker->HasAnyFlags(RF_Transactional));
		const FSnapshotData Data = SnapshotOf(Id);
		EXPECT_TRUE(Marker->GetActorLocation().Equals(Data.CameraPosition, 1e-3));
		EXPECT_TRUE(Marker->GetActorQuat().Equals(Data.CameraRotation, 1e-4));
		// One capture, which the core keeps; the brush shows it at the format's aspect.
		EXPECT_EQ(NumCaptures(), 1);
		Tessaly::ImageBuffer Stored;
		ASSERT_TRUE(SNAP_GetThumbnailBuffer(Id.Identifier, &Stored));
		EXPECT_EQ(Marker->GetBrush()->GetImageSize(), FVector2f(Stored.Width, Stored.Height));
		EXPECT_NE(Marker->GetBrush()->GetResourceObject(), nullptr);
		const float Aspect = UVantorFunctions::GetFormat(Data.OutputFormat).OutputDimensions.SensorAspectRatio;
		// A format without a usable aspect ratio falls back to a square, so a 0 never reaches the
		// widget.
		EXPECT_FLOAT_EQ(Marker->GetAspectRatio(), Aspect > 0.0f ? Aspect : 1.0f);

		// The ticks after leave it as it is.
		Frame->Run(0.016f);
		Frame->Run(0.016f);
		// Still 1: a tick that finds nothing changed must not refresh.
		EXPECT_EQ(Broadcasts.Refreshed, 1);
		EXPECT_EQ(Snapshots().GetActor(Id), Marker);
	}

	TEST_F(FSnapshotMarkers, ASnapshotBelongsToItsLevelAndItsPlayCopyOnly)
	{
		const FVantorIdentifier Stage = UVantorFunctions::TakeSnapshot();
		// Stored for a level that is not open, so it exists in the core but gets no marker here.
		const FVantorIdentifier Backlot = TakeCoreSnapshot(TEXT("/Game/Maps/Backlot"));
		Frame->Run(0.016f);
		EXPECT_NE(Snapshots().GetActor(Stage), nullptr);
		EXPECT_EQ(Snapshots().GetActor(Backlot), nullptr);
		EXPECT_EQ(ActorsInLevel().Num(), 1);

		// The request is carried out by the next frame, so the play world can be checked only
		// after it.
		GEditor->RequestPlaySession();
		Frame->Run(0.016f);
		ASSERT_TRUE(FVantorRuntimeBehaviour::GetCurrentWorld()->GetPathName().Contains(TEXT("UEDPIE_0_Stage")));
		Snapshots().Refresh();
		const ASnapshotActor* PlayMarker = Snapshots().GetActor(Stage);
		ASSERT_NE(PlayMarker, nullptr);
		// The editor world has a marker for the same snapshot, so the test asks which world this
		// one stands in.
		EXPECT_EQ(PlayMarker->GetWorld(), FVantorRuntimeBehaviour::GetCurrentWorld());
		EXPECT_EQ(Snapshots().GetActor(Backlot), nullptr);
		GEditor->RequestEndPlayMap();
		Frame->Run(0.016f);
	}

	TEST_F(FSnapshotMarkers, MarkersAreReusedInLevelOrderAndTheRestDestroyedOrSpawned)
	{
		struct FCase
		{
			int32 Markers;
			int32 Snapshots;
		};
		// With 3 markers and 2 snapshots the first two markers are reused and the third is
		// destroyed. With 1 marker and 3 snapshots the one is reused and two are spawned.
		const FCase Cases[] = {{3, 2}, {1, 3}};
		for (const FCase& Case : Cases)
		{
			while (UVantorFunctions::GetNumSnapshots() > 0) ASSERT_TRUE(UVantorFunctions::DeleteSnapshot(UVantorFunctions::GetSnapshotIDFromIndex(0)));
			// Clears what the case before left, so that the markers placed below are the only ones
			// in the level.
			for (ASnapshotActor* Actor : ActorsInLevel()) Actor->Destroy();
			TArray<FVantorIdentifier> Ids;
			for (int32 Index = 0; Index < Case.Snapshots; ++Index) Ids.Add(TakeCoreSnapshot());
			TArray<TWeakObjectPtr<ASnapshotActor>> Placed;
			for (int32 Index = 0; Index < Case.Markers; ++Index)
			{
				// Spawned directly in the world, so the system first meets these markers in the
				// refresh. No frame runs before it, which could already sort them out.
				Placed.Add(FVantorRuntimeBehaviour::GetCurrentWorld()->SpawnActor<ASnapshotActor>(FVector::ZeroVector, FRotator::ZeroRotator));
			}
			Snapshots().Refresh();
			for (int32 Index = 0; Index < Case.Snapshots; ++Index)
			{
				ASnapshotActor* Marker = Snapshots().GetActor(Ids[Index]);
				ASSERT_NE(Marker, nullptr) << Case.Markers << " markers, snapshot " << Index;
				if (Index < Case.Markers) { EXPECT_EQ(Marker, Placed[Index].Get()) << Case.Markers << " markers, snapshot " << Index; }
				EXPECT_TRUE(Marker->GetActorLocation().Equals(SnapshotOf(Ids[Index]).CameraPosition, 1e-3));
			}
			// Covers the surplus only: index 2 in the first case, and no index at all in the
			// second.
			for (int32 Index = Case.Snapshots; Index < Case.Markers; ++Index) EXPECT_FALSE(Placed[Index].IsValid()) << "marker " << Index;
			EXPECT_EQ(ActorsInLevel().Num(), Case.Snapshots);
		}
	}

	TEST_F(FSnapshotMarkers, AMarkerTheUserDeletedComesBackOnTheNextTickWithoutARefresh)
	{
		const FVantorIdentifier Id = UVantorFunctions::TakeSnapshot();
		const TWeakObjectPtr<ASnapshotActor> Deleted(Snapshots().GetActor(Id));
		ASSERT_TRUE(Deleted.IsValid());
		const int32 Captures = NumCaptures();
		FSnapshotBroadcasts Broadcasts;
		// Goes past the system, as a deletion in the editor does. The lookup right after already
		// gives null and not a dead actor.
		FVantorRuntimeBehaviour::GetCurrentWorld()->DestroyActor(Deleted.Get());
		EXPECT_EQ(Snapshots().GetActor(Id), nullptr);

		Frame->Run(0.016f);
		ASnapshotActor* Again = Snapshots().GetActor(Id);
		ASSERT_NE(Again, nullptr);
		EXPECT_NE(Again, Deleted.Get());
		// The tick replaces the lost marker quietly; the snapshots themselves did not change, so
		// listeners hear nothing.
		EXPECT_EQ(Broadcasts.Refreshed, 0);
		// The stored thumbnail is shown again, not rendered again.
		EXPECT_EQ(NumCaptures(), Captures);
		EXPECT_NE(Again->GetBrush()->GetResourceObject(), nullptr);
	}

	TEST_F(FSnapshotMarkers, ASnapshotDeletedInTheCoreLosesItsMarkerOnTheNextTick)
	{
		const FVantorIdentifier Kept = UVantorFunctions::TakeSnapshot();
		const FVantorIdentifier Gone = UVantorFunctions::TakeSnapshot();
		ASSERT_EQ(ActorsInLevel().Num(), 2);
		FSnapshotBroadcasts Broadcasts;
		// Deletes straight in the core, so the runtime is not told and has to notice the missing
		// snapshot on its next tick.
		ASSERT_TRUE(SNAP_DeleteSnapshot(Gone.Identifier));
		Frame->Run(0.016f);
		EXPECT_EQ(Broadcasts.Refreshed, 1);
		TArray<uint32> Listed;
		for (const FVantorIdentifier& Id : Snapshots().GetSnapshotIDs()) Listed.Add(Id.Identifier);
		EXPECT_EQ(Listed, TArray<uint32>({Kept.Identifier}));
		EXPECT_EQ(Snapshots().GetActor(Gone), nullptr);
		ASSERT_NE(Snapshots().GetActor(Kept), nullptr);
		EXPECT_EQ(ActorsInLevel(), TArray<ASnapshotActor*>({Snapshots().GetActor(Kept)}));
	}

	TEST_F(FSnapshotMarkers, MovingAMarkerMovesItsSnapshotAndRendersItFromThere)
	{
		const FVantorIdentifier Id = UVantorFunctions::TakeSnapshot();
		ASnapshotActor* Marker = Snapshots().GetActor(Id);
		ASSERT_NE(Marker, nullptr);
		const FSnapshotData Before = SnapshotOf(Id);
		const int32 Captures = NumCaptures();
		const FVector Moved(250.0, -75.0, 180.0);
		const FQuat Turned = FRotator(10.0, 45.0, 0.0).Quaternion();
		Marker->SetActorLocationAndRotation(Moved, Turned);
		// False stands for a move still under way, as during a drag. The snapshot must keep its
		// pose until the move is finished.
		Marker->PostEditMove(false);
		EXPECT_TRUE(SnapshotOf(Id).CameraPosition.Equals(Before.CameraPosition, 1e-3));

		Marker->PostEditMove(true);
		const FSnapshotData After = SnapshotOf(Id);
		EXPECT_TRUE(After.CameraPosition.Equals(Moved, 1e-2));
		EXPECT_TRUE(After.CameraRotation.Equals(Turned, 1e-4));
		// Only the pose follows the marker; the lens and the zero position stay those of the taken
		// camera.
		EXPECT_EQ(After.FocalLength, Before.FocalLength);
		EXPECT_TRUE(After.ZeroPosition.Equals(Before.ZeroPosition, 1e-3));
		const TArray<UE::StandIn::FSceneCaptureView> Drawn = DrawnCaptures();
		// One more capture for the whole move, so the unfinished step did not render.
		ASSERT_EQ(Drawn.Num(), Captures + 1);
		EXPECT_TRUE(Drawn.Last().ViewTransform.GetLocation().Equals(Moved, 1e-2));
	}

	TEST_F(FSnapshotMarkers, AMapChangeReplacesTheMarkersWithThoseOfTheNewLevel)
	{
		const FVantorIdentifier Stage = UVantorFunctions::TakeSnapshot();
		const TWeakObjectPtr<ASnapshotActor> StageMarker(Snapshots().GetActor(Stage));
		GEditor->LoadMap(TEXT("/Game/Maps/Backlot"));
		// The old level's marker goes with its world, and the new level has no snapshot yet, so
		// nothing takes its place.
		EXPECT_FALSE(StageMarker.IsValid());
		EXPECT_TRUE(ActorsInLevel().IsEmpty());
		const FVantorIdentifier Backlot = UVantorFunctions::TakeSnapshot();
		EXPECT_NE(Snapshots().GetActor(Backlot), nullptr);

		Frame->CollectGarbage();
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		// The map change alone brought the marker back; the test neither refreshes nor runs a
		// frame.
		ASSERT_NE(Snapshots().GetActor(Stage), nullptr);
		EXPECT_EQ(Snapshots().GetActor(Backlot), nullptr);
		EXPECT_EQ(ActorsInLevel(), TArray<ASnapshotActor*>({Snapshots().GetActor(Stage)}));
	}

	TEST_F(FSnapshotMarkers, WithoutACurrentWorldTheMarkersAreLeftAsTheyAre)
	{
		const FVantorIdentifier Id = UVantorFunctions::TakeSnapshot();
		ASnapshotActor* Marker = Snapshots().GetActor(Id);
		ASSERT_NE(Marker, nullptr);
		FWorldContext& Editor = GEditor->GetEditorWorldContext();
		UWorld* World = Editor.World();
		Editor.SetCurrentWorld(nullptr);
		ASSERT_EQ(FVantorRuntimeBehaviour::GetCurrentWorld(), nullptr);
		// Tries both ways to the markers, the map change and the direct refresh, while there is no
		// world to place them in.
		FEditorDelegates::MapChange.Broadcast(MapChangeEventFlags::Default);
		Snapshots().Refresh();
		EXPECT_EQ(UVantorFunctions::TakeSnapshot().Identifier, 0u);
		// The world has to be back before the markers are looked up, and it is the same one, so
		// the same actor must be found.
		Editor.SetCurrentWorld(World);
		EXPECT_EQ(Snapshots().GetActor(Id), Marker);
		EXPECT_EQ(ActorsInLevel(), TArray<ASnapshotActor*>({Marker}));
	}
	// The marker belongs to the world and lives on when the behaviour is destroyed. Its delegates
	// must be unbound by then, or the next move would call into a system that is gone.
	TEST_F(FSnapshotMarkers, AMarkerThatOutlivesTheSystemNoLongerCallsIt)
	{
		const FVantorIdentifier Id = UVantorFunctions::TakeSnapshot();
		ASnapshotActor* Marker = Snapshots().GetActor(Id);
		ASSERT_NE(Marker, nullptr);
		const FSnapshotData Before = SnapshotOf(Id);
		const int32 Captures = NumCaptures();
		FVantorRuntimeBehaviour::ResetInstance();
		EXPECT_FALSE(Marker->OnPreUpdateSceneCaptureContents.IsBound() || Marker->OnPostUpdateSceneCaptureContents.IsBound() || Marker->OnPostEditMove.IsBound());

		// A move in the editor, and the capture it requests.
		Marker->SetActorLocation(FVector(500.0, 0.0, 0.0));
		Marker->PostEditMove(true);
		FVantorRuntimeBehaviour::GetCurrentWorld()->Tick(LEVELTICK_All, 0.016f);
		// Waits for the render thread, so that a capture still on its way would be in the count
		// below.
		FlushRenderingCommands();
		EXPECT_EQ(NumCaptures(), Captures);
		EXPECT_TRUE(SnapshotOf(Id).CameraPosition.Equals(Before.CameraPosition, 1e-3));
	}
}
