/*
 * Builds sequences in memory and checks how their tracks, sections and bindings behave when
 * edited. Two tests get a transform section from NewTransformSection and then grow or move it,
 * watching its range and keys. The others cover angle winding, a bool channel that has no keys,
 * and the choice between spawnable and possessable bindings.
 */
#include "Channels/MovieSceneBoolChannel.h"
#include "LevelSequence.h"
#include "Math/UnrealMathUtility.h"
#include "Sections/MovieScene3DTransformSection.h"
#include "SequencerUtilities.h"
#include "Tracks/MovieScene3DTransformTrack.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// Only the second angle changes, by whole turns, until it is at most 180 degrees from the
	// first.
	TEST(WindRelativeAngles, TheSecondAngleTurnsToWithinHalfATurnOfTheFirst)
	{
		struct FCase
		{
			double First;
			double Second;
			double Wound;
		};
		// From 170, -175 becomes -175 + 360 = 185, which is 15 away instead of 345. 720 loses two
		// turns, and a difference of exactly 180 is left alone.
		const FCase Cases[] = {{170.0, -175.0, 185.0}, {185.0, -160.0, 200.0}, {10.0, 20.0, 20.0}, {-170.0, 175.0, -185.0}, {0.0, 720.0, 0.0}, {0.0, 180.0, 180.0}};
		for (const FCase& Case : Cases)
		{
			double Angle = Case.Second;
			FMath::WindRelativeAnglesDegrees(Case.First, Angle);
			EXPECT_DOUBLE_EQ(Angle, Case.Wound) << Case.First << " " << Case.Second;
		}
	}

	// A new sequence of that name with a transform track on a possessable, and a section of the
	// track, added to it.
	UMovieScene3DTransformSection* NewTransformSection(const TCHAR* Name)
	{
		// The name goes into both the package path and the object, so each caller passes its own
		// to get a separate sequence.
		ULevelSequence* Sequence = NewObject<ULevelSequence>(CreatePackage(*(FString(TEXT("/Game/StandIn/")) + Name)), Name);
		Sequence->Initialize();
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		// AddPossessable returns the new binding's id, which AddTrack needs to hang the track on
		// that binding.
		UMovieScene3DTransformTrack* Track = MovieScene->AddTrack<UMovieScene3DTransformTrack>(MovieScene->AddPossessable(TEXT("Thing"), UObject::StaticClass()));
		if (!Track) return nullptr;
		UMovieScene3DTransformSection* Section = Cast<UMovieScene3DTransformSection>(Track->CreateNewSection());
		// CreateNewSection only makes the section; it belongs to the track once AddSection has
		// taken it.
		if (Section) Track->AddSection(*Section);
		return Section;
	}

	TEST(MovieSceneTracks, ATransformSectionShowsNineNamedChannelsAndGrowsToItsKeysInclusively)
	{
		UMovieScene3DTransformSection* Section = NewTransformSection(TEXT("Transform"));
		ASSERT_NE(Section, nullptr);
		const TArray<FMovieSceneChannelMetaData> Names = Section->GetChannelProxy().GetMetaData<FMovieSceneDoubleChannel>();
		ASSERT_EQ(Names.Num(), 9);
		const TCHAR* const Expected[] = {TEXT("Location.X"), TEXT("Location.Y"), TEXT("Location.Z"), TEXT("Rotation.X"), TEXT("Rotation.Y"), TEXT("Rotation.Z"),
			TEXT("Scale.X"), TEXT("Scale.Y"), TEXT("Scale.Z")};
		for (int32 Index = 0; Index < 9; ++Index) EXPECT_EQ(Names[Index].Name, FName(Expected[Index]));

		Section->SetRange(TRange<FFrameNumber>(FFrameNumber(0), FFrameNumber(24000)));
		// 12000 is already inside [0, 24000), so the range keeps its exclusive end.
		Section->ExpandToFrame(FFrameNumber(12000));
		EXPECT_TRUE(Section->GetRange().GetUpperBound().IsExclusive());
		// 24000 is the excluded end itself. The bound turns inclusive at the same number rather
		// than becoming an exclusive 24001.
		Section->ExpandToFrame(FFrameNumber(24000));
		EXPECT_TRUE(Section->GetRange().GetUpperBound().IsInclusive());
		EXPECT_EQ(Section->GetRange().GetUpperBoundValue().Value, 24000);
		EXPECT_EQ(Section->GetRange().GetLowerBoundValue().Value, 0);
		EXPECT_TRUE(Section->GetRange().GetLowerBound().IsInclusive());
	}

	TEST(MovieSceneTracks, AMovedSectionTakesItsClosedBoundsAndEveryChannelsKeysAlong)
	{
		UMovieScene3DTransformSection* Section = NewTransformSection(TEXT("Move"));
		ASSERT_NE(Section, nullptr);
		const UMovieScene* MovieScene = Section->GetTypedOuter<UMovieScene>();
		ASSERT_NE(MovieScene, nullptr);
		// The open upper end has no frame to shift, so it must still be open after the move.
		Section->SetRange(TRange<FFrameNumber>(TRangeBound<FFrameNumber>::Inclusive(FFrameNumber(10)), TRangeBound<FFrameNumber>::Open()));
		// The pointer is kept across the move and read again afterwards, so the keys have to be
		// shifted in place in this channel.
		FMovieSceneDoubleChannel* X = Section->GetChannelProxy().GetChannels<FMovieSceneDoubleChannel>()[0];
		X->AddLinearKey(FFrameNumber(10), 1.0);
		X->AddLinearKey(FFrameNumber(20), 2.0);

		ASSERT_EQ(MovieScene->GetAllSections().Num(), 1);
		EXPECT_EQ(MovieScene->GetAllSections()[0], Section);
		// The argument is an offset, not a target: the lower bound goes from 10 to 110, and the
		// keys from 10 and 20 to 110 and 120.
		Section->MoveSection(FFrameNumber(100));
		EXPECT_EQ(Section->GetRange().GetLowerBoundValue().Value, 110);
		EXPECT_TRUE(Section->GetRange().GetLowerBound().IsInclusive());
		EXPECT_TRUE(Section->GetRange().GetUpperBound().IsOpen());
		ASSERT_EQ(X->GetNumKeys(), 2);
		EXPECT_EQ(X->GetTimes()[0].Value, 110);
		EXPECT_EQ(X->GetTimes()[1].Value, 120);

		// A locked section stays where it is.
		Section->SetIsLocked(true);
		Section->MoveSection(FFrameNumber(-50));
		EXPECT_EQ(X->GetTimes()[0].Value, 110);
	}

	TEST(MovieSceneTracks, ABoolChannelWithoutKeysIsItsDefaultEverywhereOrNothing)
	{
		FMovieSceneBoolChannel Channel;
		bool bValue = false;
		// False means the channel has nothing to say, which differs from a value of false; the
		// default set next gives it one, even at a negative time.
		EXPECT_FALSE(Channel.Evaluate(FFrameTime(FFrameNumber(10)), bValue));
		Channel.SetDefault(true);
		EXPECT_TRUE(Channel.Evaluate(FFrameTime(FFrameNumber(-5)), bValue));
		EXPECT_TRUE(bValue);
		EXPECT_EQ(Channel.GetDefault(), TOptional<bool>(true));
	}

	TEST(MovieSceneTracks, ABindingOfATemplateTheSequenceOwnsIsASpawnableElseAPossessable)
	{
		UPackage* Package = CreatePackage(TEXT("/Game/StandIn/Bindings"));
		ULevelSequence* Sequence = NewObject<ULevelSequence>(Package, TEXT("Bindings"));
		Sequence->Initialize();
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		UObject* Level = NewObject<UObject>(Package, UObject::StaticClass(), TEXT("LevelThing"));
		// The template is made inside the movie scene, while Level stays in the package. That
		// difference in outer is what separates the two bindings made below.
		UObject* Template = Sequence->MakeSpawnableTemplateFromInstance(*Level, TEXT("Spawned Thing"));
		ASSERT_NE(Template, nullptr);
		EXPECT_EQ(Template->GetOuter(), MovieScene);
		EXPECT_EQ(Template->GetName(), TEXT("Spawned Thing"));

		// A name in the params wins; with none given, as in the next call, the binding takes the
		// object's own name.
		const FGuid Spawned = FSequencerUtilities::CreateOrReplaceBinding(nullptr, Sequence, Template, FCreateBindingParams(TEXT("Named")));
		const FGuid Possessed = FSequencerUtilities::CreateOrReplaceBinding(nullptr, Sequence, Level, FCreateBindingParams());
		ASSERT_NE(MovieScene->FindSpawnable(Spawned), nullptr);
		EXPECT_EQ(MovieScene->FindSpawnable(Spawned)->GetName(), TEXT("Named"));
		EXPECT_EQ(MovieScene->FindSpawnable(Spawned)->GetObjectTemplate(), Template);
		EXPECT_EQ(MovieScene->FindPossessable(Spawned), nullptr);
		ASSERT_NE(MovieScene->FindPossessable(Possessed), nullptr);
		EXPECT_EQ(MovieScene->FindPossessable(Possessed)->GetName(), TEXT("LevelThing"));
		TArray<UObject*> Bound;
		Sequence->LocateBoundObjects(Possessed, nullptr, Bound);
		EXPECT_EQ(Bound, TArray<UObject*>({Level}));
		EXPECT_EQ(MovieScene->GetBindings().Num(), 2);
		// Without a sequence there is nowhere to put a binding, so the id that comes back is
		// invalid.
		EXPECT_FALSE(FSequencerUtilities::CreateOrReplaceBinding(nullptr, nullptr, Level, FCreateBindingParams()).IsValid());
	}
}
