/*
 * Checks the conversion between the engine's platform target, which points to an actor, and the
 * core's scene object, which holds only strings. One direction writes a kind letter, the actor's
 * name and label, the world, the component and the socket. The other reads the letter and looks
 * the actor up again by name and world, or by label for actors tagged as sequencer actors. The
 * last test takes the same conversion through a recorded take.
 */
#include "../Behaviour/EditorSession.h"
#include "Converters/SceneConverters.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

namespace
{
	// An actor of the open level with a label.
	class FSceneObjectConverters : public FEditorSession
	{
	protected:
		void SetUp() override
		{
			FEditorSession::SetUp();
			Actor = Frame->GetEditorWorld()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			Actor->SetActorLabel(TEXT("Crane"));
		}

		void TearDown() override
		{
			// The actor may already be gone when the test ends, so it is checked before it is
			// destroyed.
			if (IsValid(Actor)) Actor->Destroy();
			FEditorSession::TearDown();
		}

		FString WorldName() const { return Frame->GetEditorWorld()->GetName(); }

		AActor* Actor = nullptr;
	};

	TEST_F(FSceneObjectConverters, ATargetNamesItsKindActorLabelWorldComponentAndSocket)
	{
		// All fields are filled in, so each string of the scene object can be matched to its
		// source: Name is the actor's object name, NameID its label.
		FPlatformTarget Target;
		Target.Type = EUPlatformType::Socket;
		Target.Actor = Actor;
		Target.Component = TEXT("Arm");
		Target.Socket = TEXT("Mount");
		const Tessaly::SceneObject Object = PlatformTargetToSceneObject(Target);
		EXPECT_EQ(CoreStringToFString(Object.Asset), FString(TEXT("S")));
		EXPECT_EQ(CoreStringToFString(Object.Name), Actor->GetName());
		EXPECT_EQ(CoreStringToFString(Object.NameID), FString(TEXT("Crane")));
		EXPECT_EQ(CoreStringToFString(Object.Scene), WorldName());
		EXPECT_EQ(CoreStringToFString(Object.SubName), FString(TEXT("Arm")));
		EXPECT_EQ(CoreStringToFString(Object.SubSubName), FString(TEXT("Mount")));

		Target.Type = EUPlatformType::Component;
		EXPECT_EQ(CoreStringToFString(PlatformTargetToSceneObject(Target).Asset), FString(TEXT("C")));
		Target.Type = EUPlatformType::None;
		// Without an actor the name stays empty, while component and socket are still written.
		Target.Actor = nullptr;
		const Tessaly::SceneObject Empty = PlatformTargetToSceneObject(Target);
		EXPECT_EQ(CoreStringToFString(Empty.Asset), FString(TEXT("N")));
		EXPECT_TRUE(CoreStringToFString(Empty.Name).IsEmpty());
		// The names cross without an actor too.
		EXPECT_EQ(CoreStringToFString(Empty.SubSubName), FString(TEXT("Mount")));
	}

	TEST_F(FSceneObjectConverters, ATargetComesBackToItsActor)
	{
		FPlatformTarget Target;
		Target.Type = EUPlatformType::Component;
		Target.Actor = Actor;
		Target.Component = TEXT("Arm");
		const FPlatformTarget Back = SceneObjectToPlatformTarget(PlatformTargetToSceneObject(Target));
		EXPECT_EQ(Back.Actor.Get(), Actor);
		EXPECT_EQ(Back.Type, EUPlatformType::Component);
		EXPECT_EQ(Back.Component, FName(TEXT("Arm")));
		// A socket that was not set comes back as the name None, not as an empty name.
		EXPECT_EQ(Back.Socket, FName(TEXT("None")));
	}

	TEST_F(FSceneObjectConverters, AnActorIsFoundInTheNamedWorldOnlyOrInAnyWithoutOne)
	{
		Tessaly::SceneObject Object;
		Object.Asset = "C";
		// The upper-case name shows that the lookup ignores case.
		Object.Name = FStringToCoreString(Actor->GetName().ToUpper());
		EXPECT_EQ(SceneObjectToPlatformTarget(Object).Actor.Get(), Actor);
		Object.Scene = FStringToCoreString(WorldName());
		EXPECT_EQ(SceneObjectToPlatformTarget(Object).Actor.Get(), Actor);
		// A world that does not match rules the actor out even though the name fits; the empty
		// scene above matched in any world.
		Object.Scene = "OtherWorld";
		EXPECT_EQ(SceneObjectToPlatformTarget(Object).Actor.Get(), nullptr);
	}

	TEST_F(FSceneObjectConverters, ASequencerActorIsFoundByItsLabel)
	{
		Tessaly::SceneObject Object;
		// Name and world are both wrong and only the label fits, in another case. That is not
		// enough until the actor carries the SequencerActor tag, after which the world no longer
		// matters.
		Object.Name = "SomeoneElse";
		Object.NameID = "crane";
		Object.Scene = "OtherWorld";
		EXPECT_EQ(SceneObjectToPlatformTarget(Object).Actor.Get(), nullptr);
		Actor->Tags.Add(TEXT("SequencerActor"));
		EXPECT_EQ(SceneObjectToPlatformTarget(Object).Actor.Get(), Actor);
	}

	TEST_F(FSceneObjectConverters, TheKindLetterGivesTheType)
	{
		Tessaly::SceneObject Object;
		EXPECT_EQ(SceneObjectToPlatformTarget(Object).Type, EUPlatformType::None);
		Object.Asset = "N";
		EXPECT_EQ(SceneObjectToPlatformTarget(Object).Type, EUPlatformType::None);
		Object.Asset = "C";
		EXPECT_EQ(SceneObjectToPlatformTarget(Object).Type, EUPlatformType::Component);
		// Only an empty string, N and C have a meaning of their own here; another letter such as X
		// gives Socket.
		Object.Asset = "X";
		EXPECT_EQ(SceneObjectToPlatformTarget(Object).Type, EUPlatformType::Socket);
		// Without a name no actor is looked for.
		Object.NameID = "Crane";
		Actor->Tags.Add(TEXT("SequencerActor"));
		EXPECT_EQ(SceneObjectToPlatformTarget(Object).Actor.Get(), nullptr);
	}
}

#include "VantorFunctions.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/TrackApi.h"

namespace
{
	TEST_F(FSceneObjectConverters, ATakeKeepsThePlatformItFollowed)
	{
		Behaviour();
		Tessaly::PlatformSettings Saved;
		// The platform target is part of the core shared by all tests, so the old one is kept and
		// put back.
		Tessaly::API::TRACK_GetPlatformTarget(&Saved);
		FPlatformTarget Target;
		Target.Type = EUPlatformType::Component;
		Target.Actor = Actor;
		Target.Component = TEXT("Arm");
		Tessaly::PlatformSettings Platform;
		Platform.PlatformMode = Tessaly::PlatformSettings::FollowLocation;
		Platform.PlatformTarget = PlatformTargetToSceneObject(Target);
		Tessaly::API::TRACK_SetPlatformTarget(&Platform);
		ScriptNeverSavedLevelAnswers();
		ASSERT_TRUE(Tessaly::API::REC_StartRecording());
		Frame->Run(0.016f);
		FVantorIdentifier Take;
		Take.Identifier = Tessaly::API::REC_StopRecording();
		Frame->Run(0.016f);
		// Put back before the take is read, so the values below must come from the take and not
		// from the current setting.
		Tessaly::API::TRACK_SetPlatformTarget(&Saved);

		FPlatformTarget Read;
		// Starts with a mode other than the expected one, so that Location can only come from the
		// call.
		EUPlatformMode Mode = EUPlatformMode::LocationAndRotation;
		ASSERT_TRUE(UVantorFunctions::GetRecordingPlatformSettings(Take, Read, Mode));
		EXPECT_EQ(Mode, EUPlatformMode::Location);
		EXPECT_EQ(Read.Actor.Get(), Actor);
		EXPECT_EQ(Read.Type, EUPlatformType::Component);
		EXPECT_EQ(Read.Component, FName(TEXT("Arm")));

		FVantorIdentifier Unknown;
		Unknown.Identifier = 999999;
		// An unknown take resets both outputs, although they still held the values of the take
		// before.
		EXPECT_FALSE(UVantorFunctions::GetRecordingPlatformSettings(Unknown, Read, Mode));
		EXPECT_EQ(Mode, EUPlatformMode::None);
		EXPECT_EQ(Read.Actor.Get(), nullptr);
	}
}
