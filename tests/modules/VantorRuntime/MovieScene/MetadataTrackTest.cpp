/*
 * Checks the Vantor metadata track and its section against a real level sequence built in memory
 * for each test. Tests reach sections two ways: AddVantorSection creates one and stores it in the
 * track, while CreateNewSection only returns one that a test then adds, inspects or imports by
 * itself. From there they follow a section through its defaults and channel proxy, the track's
 * adding, removing and sorting, and the entity import that names the track instance class to run.
 * The fixture's sequence and track are shared by the helper calls within a test, never between
 * tests.
 */
#include "Behaviour/EditorSession.h"

#include "EntitySystem/IMovieSceneEntityProvider.h"
#include "LevelSequence.h"
#include "MovieScene/VantorMetadataSection.h"
#include "MovieScene/VantorMetadataTrack.h"
#include "MovieScene/VantorMetadataTrackInstance.h"
#include "Sections/MovieSceneFloatSection.h"
#include "UObject/Package.h"
#include "VantorFunctions.h"

namespace
{
	// A level sequence of 10 s at 24000 ticks a second with a camera binding carrying a metadata track.
	class FMetadataTrack : public FEditorSession
	{
	protected:
		void SetUp() override
		{
			FEditorSession::SetUp();
			Sequence = NewObject<ULevelSequence>(CreatePackage(TEXT("/Game/MetadataTrackTest/Shot")), TEXT("Shot"), RF_Public | RF_Standalone);
			Sequence->Initialize();
			UMovieScene* MovieScene = Sequence->GetMovieScene();
			MovieScene->SetPlaybackRange(FFrameNumber(2400), 240000);
			// AddPossessable returns the GUID of the new binding, and AddTrack attaches the track
			// to that binding instead of to the sequence as a whole. The null class suffices
			// because no test resolves the binding to an actor.
			Track = MovieScene->AddTrack<UVantorMetadataMovieSceneTrack>(MovieScene->AddPossessable(TEXT("Camera"), nullptr));
		}

		void TearDown() override
		{
			// RF_Standalone can keep an object alive through garbage collection without any
			// reference to it, so it is cleared before the sequence is given up.
			Sequence->ClearFlags(RF_Standalone);
			Sequence->MarkAsGarbage();
			FEditorSession::TearDown();
		}

		// Plain pointers in a class that is no UObject, so the garbage collector does not count
		// them as references.
		ULevelSequence* Sequence = nullptr;
		UVantorMetadataMovieSceneTrack* Track = nullptr;
	};

	TEST_F(FMetadataTrack, AVantorSectionGoesOnlyIntoAnEmptyTrackSpanningThePlaybackRange)
	{
		ASSERT_NE(Track, nullptr);
		// The playback range starts at 2400 and lasts 240000 ticks, so it ends at 242400. Tick
		// 999999 lies past it, which shows that the time passed in does not place the section: it
		// still gets the playback range.
		Track->AddVantorSection(FFrameNumber(999999));
		ASSERT_EQ(Track->GetAllSections().Num(), 1);
		UVantorMetadataMovieSceneSection* Section = Cast<UVantorMetadataMovieSceneSection>(Track->GetAllSections()[0]);
		ASSERT_NE(Section, nullptr);
		EXPECT_EQ(Section->GetRange(), Sequence->GetMovieScene()->GetPlaybackRange());
		EXPECT_EQ(Section->GetOuter(), Track);
		EXPECT_TRUE(Section->HasAnyFlags(RF_Transactional));
		// AddVantorSection fills in the equipped format, unlike CreateNewSection, whose section
		// keeps the name of a default FOutputFormat.
		const FOutputFormat Equipped = UVantorFunctions::GetFormat(UVantorFunctions::GetEquippedFormat());
		EXPECT_EQ(Section->VantorMetadata.OutputFormat.Name, Equipped.Name);
		// Anywhere, on any row: the track already has one.
		for (const int32 Time : {-100000, 0, 120000, 9999999})
		{
			// -100000 and 0 lie before the range's start at 2400, 120000 inside it and 9999999
			// beyond its end, so neither a free spot nor an overlap makes a difference.
			Track->AddVantorSection(FFrameNumber(Time));
			EXPECT_EQ(Track->GetAllSections().Num(), 1) << Time;
		}
	}

	TEST_F(FMetadataTrack, AFreshSectionHasTheDefaultsAndThreeChannelsInOrder)
	{
		UVantorMetadataMovieSceneSection* Section = Cast<UVantorMetadataMovieSceneSection>(Track->CreateNewSection());
		ASSERT_NE(Section, nullptr);
		EXPECT_TRUE(Track->IsEmpty()) << "a new section is not added";
		EXPECT_TRUE(Section->GetString().Contains(TEXT("NoLens")));
		EXPECT_TRUE(Section->GetString().Contains(TEXT("NoCamera")));
		// Find returns INDEX_NONE, which is -1, for missing text and would then pass as the
		// smaller position. The two Contains checks above rule that out.
		EXPECT_LT(Section->GetString().Find(TEXT("NoLens")), Section->GetString().Find(TEXT("NoCamera")));
		EXPECT_TRUE(Section->VantorMetadata.bOverrideLensAndCameraProfile);
		EXPECT_TRUE(Section->VantorMetadata.bUseShotTrackingData);
		EXPECT_FALSE(Section->VantorMetadata.bHasShotTrackingData);
		EXPECT_EQ(Section->VantorMetadata.OutputFormat.Name, FOutputFormat().Name);
		EXPECT_TRUE(Section->GetBlendType().IsValid());
		EXPECT_EQ(Section->GetBlendType().Get(), EMovieSceneBlendType::Absolute);
		EXPECT_TRUE(Section->EvalOptions.bCanEditCompletionMode);
		EXPECT_EQ(Section->EvalOptions.CompletionMode, EMovieSceneCompletionMode::ProjectDefault);

		const TArray<FMovieSceneChannelMetaData> MetaData = Section->GetChannelProxy().GetMetaData<FMovieSceneFloatChannel>();
		const TArray<FMovieSceneFloatChannel*> Channels = Section->GetChannelProxy().GetChannels<FMovieSceneFloatChannel>();
		ASSERT_EQ(MetaData.Num(), 3);
		const TCHAR* Names[] = {TEXT("ISO"), TEXT("Aperture"), TEXT("Shutter Speed")};
		// Addresses of the section's own members, in the order of Names. Comparing pointers proves
		// that the proxy hands out these very channels, so an edit through it reaches the section;
		// Aperture is backed by CameraDOFChannel.
		FMovieSceneFloatChannel* Fields[] = {&Section->CameraISOChannel, &Section->CameraDOFChannel, &Section->CameraShutterSpeedChannel};
		for (int32 Index = 0; Index < 3; ++Index)
		{
			EXPECT_EQ(MetaData[Index].Name, FName(Names[Index]));
			EXPECT_EQ(MetaData[Index].DisplayText.ToString(), FString(Names[Index]));
			EXPECT_EQ(MetaData[Index].SortOrder, static_cast<uint32>(Index));
			EXPECT_TRUE(MetaData[Index].bEnabled);
			EXPECT_FALSE(MetaData[Index].bCanCollapseToTrack);
			EXPECT_EQ(Channels[Index], Fields[Index]);
		}
	}

	TEST_F(FMetadataTrack, TheTrackHoldsOnlyMetadataSectionsAndRemovesEveryCopy)
	{
		EXPECT_EQ(Track->GetDefaultDisplayName().ToString(), FString(TEXT("Vantor Metadata")));
		EXPECT_EQ(Track->GetDisplayName().ToString(), FString(TEXT("Vantor Metadata")));
		EXPECT_TRUE(Track->SupportsMultipleRows());
		EXPECT_EQ(Track->SupportsEasing(FMovieSceneSupportsEasingParams()), EMovieSceneTrackEasingSupportFlags::None);
		EXPECT_TRUE(Track->SupportsType(UVantorMetadataMovieSceneSection::StaticClass()));
		EXPECT_TRUE(Track->SupportsType(UMovieSceneFloatSection::StaticClass()));
		// The base class is refused although the float section derived from it is accepted, so
		// support goes by particular classes.
		EXPECT_FALSE(Track->SupportsType(UMovieSceneSection::StaticClass()));
		EXPECT_EQ(Track->TrackTint, FColor(23, 89, 145, 65));
		EXPECT_FALSE(Track->EvalOptions.bEvaluateInPreroll);
		EXPECT_FALSE(Track->EvalOptions.bEvaluateInPostroll);

		// A float section is accepted by type but never stored.
		Track->AddSection(*NewObject<UMovieSceneFloatSection>(Track));
		EXPECT_TRUE(Track->IsEmpty());
		UMovieSceneSection* Twice = Track->CreateNewSection();
		UMovieSceneSection* Other = Track->CreateNewSection();
		Track->AddSection(*Twice);
		Track->AddSection(*Other);
		Track->AddSection(*Twice);
		// Adding does not filter duplicates: Twice, Other, Twice makes three entries.
		ASSERT_EQ(Track->GetAllSections().Num(), 3);
		EXPECT_TRUE(Track->HasSection(*Twice));
		Track->RemoveSection(*Twice);
		// One call drops both entries of Twice, 3 - 2 = 1.
		ASSERT_EQ(Track->GetAllSections().Num(), 1);
		EXPECT_EQ(Track->GetAllSections()[0], Other);
		EXPECT_FALSE(Track->HasSection(*Twice));

		// Removing by index leaves the rest sorted by start.
		UMovieSceneSection* Late = Track->CreateNewSection();
		Late->SetRange(TRange<FFrameNumber>(FFrameNumber(5000), FFrameNumber(6000)));
		Other->SetRange(TRange<FFrameNumber>(FFrameNumber(9000), FFrameNumber(9500)));
		UMovieSceneSection* Early = Track->CreateNewSection();
		Early->SetRange(TRange<FFrameNumber>(FFrameNumber(100), FFrameNumber(200)));
		Track->AddSection(*Late);
		Track->AddSection(*Early);
		// Index 0 is Other, the first one stored, although it starts last at 9000: adding does not
		// sort. The removal does, turning Late (5000), Early (100) into Early, Late.
		Track->RemoveSectionAt(0);
		ASSERT_EQ(Track->GetAllSections().Num(), 2);
		EXPECT_EQ(Track->GetAllSections()[0], Early);
		EXPECT_EQ(Track->GetAllSections()[1], Late);
		Track->RemoveAllAnimationData();
		EXPECT_TRUE(Track->IsEmpty());
	}

	TEST_F(FMetadataTrack, AnImportedSectionAsksForTheMetadataTrackInstance)
	{
		UVantorMetadataMovieSceneSection* Section = Cast<UVantorMetadataMovieSceneSection>(Track->CreateNewSection());
		UE::MovieScene::FImportedEntity Imported;
		// The null entity linker is enough, since the section only has to fill in the builder.
		Section->ImportEntity(nullptr, UE::MovieScene::FEntityImportParams{Section}, &Imported);
		ASSERT_EQ(Imported.Builders.Num(), 1);
		// GetValue on an unset optional is a fatal error, so this has to stop the test before the
		// reads below.
		ASSERT_TRUE(Imported.Builders[0].TrackInstance.IsSet());
		EXPECT_EQ(Imported.Builders[0].TrackInstance.GetValue().Owner, Section);
		EXPECT_EQ(Imported.Builders[0].TrackInstance.GetValue().TrackInstanceClass.Get(), UVantorMovieSceneTrackInstance::StaticClass());
	}
}
