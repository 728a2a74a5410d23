/*
 * Checks that muting metadata tracks works on a whole tree of level sequences. Each test builds
 * small sequences in packages of their own, nests them through shot and sub tracks, calls the mute
 * function on the topmost one, and then counts the active metadata sections of each sequence. The
 * dirty flags of the packages show what was changed and that nothing was saved.
 */
#include "../Behaviour/EditorSession.h"
#include "LevelSequence.h"
#include "Tracks/MovieSceneCinematicShotTrack.h"
#include "MovieScene/VantorMetadataTrack.h"
#include "UObject/Package.h"
#include "VantorFunctions.h"

namespace
{
	using FMetadataTrackMute = FEditorSession;

	// A level sequence in a package of its own, with a camera binding that has a metadata track
	// of two metadata sections.
	struct FSequenceWithMetadata
	{
		// CreatePackage returns the package that already exists under a path, so sequences alive
		// at the same time need different names.
		explicit FSequenceWithMetadata(const TCHAR* Name)
		{
			const FString PackageName = FString(TEXT("/Game/MuteTest/")) + Name;
			Sequence = NewObject<ULevelSequence>(CreatePackage(*PackageName), Name, RF_Public | RF_Standalone);
			Sequence->Initialize();
			UMovieScene* MovieScene = Sequence->GetMovieScene();
			const FGuid Camera = MovieScene->AddPossessable(TEXT("Camera"), nullptr);
			Track = MovieScene->AddTrack<UVantorMetadataMovieSceneTrack>(Camera);
			for (int32 Index = 0; Index < 2; ++Index)
			{
				Track->AddSection(*Track->CreateNewSection());
			}
			// Building the sequence may have dirtied its package. It starts unmodified here so
			// that a later dirty flag comes from the call under test.
			Sequence->GetPackage()->SetDirtyFlag(false);
		}

		~FSequenceWithMetadata()
		{
			// RF_Standalone keeps an object alive without references, so it has to go before the
			// sequence can be collected.
			Sequence->ClearFlags(RF_Standalone);
			Sequence->MarkAsGarbage();
		}

		// The container is the sequence that owns SubTrack, so pass a track of this object's own
		// movie scene.
		void Contain(UMovieSceneSubTrack& SubTrack, const FSequenceWithMetadata& Other) { SubTrack.AddSequence(Other.Sequence); }

		int32 ActiveSections() const
		{
			int32 Active = 0;
			for (const UMovieSceneSection* Section : Track->GetAllSections()) Active += Section->IsActive() ? 1 : 0;
			return Active;
		}

		ULevelSequence* Sequence = nullptr;
		UVantorMetadataMovieSceneTrack* Track = nullptr;
	};

	TEST_F(FMetadataTrackMute, MutesTheWholeHierarchyAndSavesNoPackage)
	{
		FSequenceWithMetadata Master(TEXT("Master"));
		FSequenceWithMetadata Shot(TEXT("Shot"));
		FSequenceWithMetadata Sub(TEXT("Sub"));
		FSequenceWithMetadata Unrelated(TEXT("Unrelated"));
		UMovieScene* MovieScene = Master.Sequence->GetMovieScene();
		Master.Contain(*MovieScene->AddTrack<UMovieSceneCinematicShotTrack>(), Shot);
		Master.Contain(*MovieScene->AddTrack<UMovieSceneSubTrack>(), Sub);
		// A section without a sequence is skipped.
		MovieScene->FindTrack<UMovieSceneSubTrack>()->AddSequence(nullptr);
		// A locked section refuses the change.
		Sub.Track->GetAllSections()[1]->SetIsLocked(true);
		// Dirty before the call and not part of the hierarchy: if the call saved dirty packages,
		// this flag would be cleared.
		Unrelated.Sequence->GetPackage()->SetDirtyFlag(true);

		UVantorFunctions::AddRemoveMuteNodeForMetadataTrackInSequence(Master.Sequence, false);
		EXPECT_EQ(Master.ActiveSections(), 0);
		EXPECT_EQ(Shot.ActiveSections(), 0);
		// Of the two sections only the unlocked one was switched off, which leaves 1.
		EXPECT_EQ(Sub.ActiveSections(), 1);
		EXPECT_EQ(Unrelated.ActiveSections(), 2);
		// Dirtied, not saved: saving would also write changes the user has not saved yet.
		EXPECT_TRUE(Shot.Sequence->GetPackage()->IsDirty());
		EXPECT_TRUE(Master.Sequence->GetPackage()->IsDirty());
		EXPECT_TRUE(Unrelated.Sequence->GetPackage()->IsDirty());

		UVantorFunctions::AddRemoveMuteNodeForMetadataTrackInSequence(Master.Sequence, true);
		EXPECT_EQ(Master.ActiveSections(), 2);
		EXPECT_EQ(Shot.ActiveSections(), 2);
		// A null sequence has to be accepted; the test passes if the call returns.
		UVantorFunctions::AddRemoveMuteNodeForMetadataTrackInSequence(nullptr, false);
	}

	TEST_F(FMetadataTrackMute, ASequenceThatContainsItselfIsMutedOnce)
	{
		FSequenceWithMetadata Master(TEXT("CycleMaster"));
		FSequenceWithMetadata Shot(TEXT("CycleShot"));
		// Two loops: the master holds the shot, which holds the master, and the master also holds
		// itself. The walk has to remember the sequences it has been to, or it would not end.
		Master.Contain(*Master.Sequence->GetMovieScene()->AddTrack<UMovieSceneCinematicShotTrack>(), Shot);
		Shot.Contain(*Shot.Sequence->GetMovieScene()->AddTrack<UMovieSceneSubTrack>(), Master);
		Master.Contain(*Master.Sequence->GetMovieScene()->AddTrack<UMovieSceneSubTrack>(), Master);

		UVantorFunctions::AddRemoveMuteNodeForMetadataTrackInSequence(Master.Sequence, false);
		EXPECT_EQ(Master.ActiveSections(), 0);
		EXPECT_EQ(Shot.ActiveSections(), 0);
	}
}
