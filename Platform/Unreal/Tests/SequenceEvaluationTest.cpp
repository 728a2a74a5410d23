/*
 * Checks what moving a Sequencer's time does to a spawnable camera, its property tracks and a
 * track instance. The fixture builds the sequence and opens it in its editor; each test then moves
 * the time and looks at once at the recorded calls or the spawned objects. Recording goes through
 * static pointers on the recorder class, which the fixture sets before opening and clears after
 * closing. Times are in ticks, 24,000 to the second.
 */
#include "CineCameraActor.h"
#include "CineCameraComponent.h"
#include "Editor.h"
#include "EditorFrame.h"
#include "Engine/World.h"
#include "ILevelSequenceEditorToolkit.h"
#include "ISequencer.h"
#include "LevelSequence.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "Sections/MovieSceneFloatSection.h"
#include "Tracks/MovieScene3DTransformTrack.h"
#include "Tracks/MovieSceneFloatTrack.h"
#include "TrackInstanceRecorders.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// A sequence whose spawnable carries one section of a track instance over 1 s to 2 s, open
	// in the Sequencer.
	class FSequenceEvaluation : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// Set before the editor opens, so that calls made while opening would be recorded too.
			URecordedTrackInstance::Calls = &Calls;
			Sequence = NewObject<ULevelSequence>(GetTransientPackage(), TEXT("EvaluatedSequence"));
			Sequence->Initialize();
			UMovieScene* MovieScene = Sequence->GetMovieScene();
			// The template belongs to the movie scene and only serves as the pattern; the actor in
			// the world is a separate object.
			Binding = MovieScene->AddSpawnable(TEXT("Spawned Camera"), *NewObject<ACineCameraActor>(MovieScene, TEXT("Template")));
			UMovieSceneTrack* Track = MovieScene->AddTrack<UMovieScene3DTransformTrack>(Binding);
			UMovieSceneSection* Section = NewObject<URecordedTrackInstanceSection>(Track);
			// The range includes its start and excludes its end: tick 24000 is inside, 48000 is
			// not.
			Section->SetRange(TRange<FFrameNumber>(FFrameNumber(24000), FFrameNumber(48000)));
			Track->AddSection(*Section);
			UAssetEditorSubsystem* Editors = GEditor->GetEditorSubsystem<UAssetEditorSubsystem>();
			Editors->OpenEditorForAsset(Sequence, EToolkitMode::Standalone, TSharedPtr<IToolkitHost>(), true, EAssetTypeActivationOpenedMethod::Edit);
			Sequencer = static_cast<ILevelSequenceEditorToolkit*>(Editors->FindEditorForAsset(Sequence, false))->GetSequencer();
		}

		// The fixture's own reference goes first so that closing can release the Sequencer. The
		// recorder's statics outlive the fixture and point into it, so they are cleared last, once
		// closing can no longer add calls, and before the next test.
		void TearDown() override
		{
			Sequencer.Reset();
			GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->CloseAllEditorsForAsset(Sequence);
			URecordedTrackInstance::Calls = nullptr;
			URecordedTrackInstance::AnimateProbe = nullptr;
		}

		// A float track on the spawned camera's component, keyed linearly over 1 s to 2 s.
		void AddComponentFloatTrack(const FGuid& Component, const TCHAR* Name, const TCHAR* Path, float From, float To)
		{
			UMovieSceneFloatTrack* Track = Sequence->GetMovieScene()->AddTrack<UMovieSceneFloatTrack>(Component);
			Track->SetPropertyNameAndPath(Name, Path);
			UMovieSceneFloatSection* Section = Cast<UMovieSceneFloatSection>(Track->CreateNewSection());
			// Wider than the keys, so the track also covers the times before the first key and
			// after the last.
			Section->SetRange(TRange<FFrameNumber>(FFrameNumber(0), FFrameNumber(60000)));
			// Between the two keys the value runs in a straight line: from 50 to 70, tick 30000 is
			// a quarter of the way and gives 55.
			Section->GetChannel().AddLinearKey(FFrameNumber(24000), From);
			Section->GetChannel().AddLinearKey(FFrameNumber(48000), To);
			Track->AddSection(*Section);
		}

		// The tests read results straight after this call without running a frame, so they rely on
		// the evaluation being done when it returns.
		void MoveTo(int32 Ticks) { Sequencer->SetGlobalTime(FFrameTime(FFrameNumber(Ticks))); }

		FEditorFrame Frame;
		std::vector<std::string> Calls;
		ULevelSequence* Sequence = nullptr;
		FGuid Binding;
		TSharedPtr<ISequencer> Sequencer;
	};

	TEST_F(FSequenceEvaluation, InputsAreUpdatedBeforeEveryAnimationAndTheInstanceGoesWithTheLastInput)
	{
		// Half a second lies before the section, so the track instance must not exist yet.
		MoveTo(12000);
		EXPECT_TRUE(Calls.empty());
		MoveTo(30000);
		EXPECT_EQ(Calls, (std::vector<std::string>{"Initialize 0", "BeginUpdateInputs 0", "EndUpdateInputs 1", "Animate 1"}));
		Calls.clear();
		MoveTo(36000);
		// Setting the same time again still animates. Inputs are not updated in either step, as
		// the section stays the same input throughout.
		Sequencer->SetGlobalTime(FFrameTime(FFrameNumber(36000)), true);
		EXPECT_EQ(Calls, (std::vector<std::string>{"Animate 1", "Animate 1"}));
		Calls.clear();
		// Past the section's end the only input is gone: the instance is destroyed without a
		// further animation.
		MoveTo(60000);
		EXPECT_EQ(Calls, (std::vector<std::string>{"Destroyed 1"}));
	}

	TEST_F(FSequenceEvaluation, SpawnablesAreSpawnedInTheEditorWorldByTheirBindingsNameUntilTheEditorCloses)
	{
		// This tick is outside the track instance's section, which shows that spawning does not
		// depend on it.
		MoveTo(1000);
		// Held weakly so that the test does not keep the actor alive and can see below what
		// closing did to it.
		const TWeakObjectPtr<UObject> Spawned = Sequencer->GetSpawnRegister().FindSpawnedObject(Binding, MovieSceneSequenceID::Root);
		ASSERT_TRUE(Spawned.IsValid());
		const AActor* Actor = Cast<AActor>(Spawned.Get());
		ASSERT_NE(Actor, nullptr);
		EXPECT_EQ(Actor->GetWorld(), GEditor->GetEditorWorldContext().World());
		// The name comes from the label given to AddSpawnable, not from the template object's own
		// name.
		EXPECT_EQ(Actor->GetName(), FString(TEXT("Spawned Camera")));
		const TArrayView<TWeakObjectPtr<UObject>> Bound = Sequencer->FindBoundObjects(Binding, MovieSceneSequenceID::Root);
		ASSERT_EQ(Bound.Num(), 1);
		EXPECT_EQ(Bound[0].Get(), Spawned.Get());
		// While this reference is held the Sequencer could live on after its editor. TearDown
		// repeats both steps, which then find nothing left to do.
		Sequencer.Reset();
		GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->CloseAllEditorsForAsset(Sequence);
		// The object may be gone already or still await garbage collection, so either state counts
		// as despawned.
		EXPECT_TRUE(!Spawned.IsValid() || Cast<AActor>(Spawned.Get())->IsActorBeingDestroyed());
	}

	TEST_F(FSequenceEvaluation, PropertyTracksOfTheSpawnedPartApplyBeforeTheTrackInstancesAnimate)
	{
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		ACineCameraActor* Template = Cast<ACineCameraActor>(MovieScene->FindSpawnable(Binding)->GetObjectTemplate());
		UCineCameraComponent* TemplateComponent = Template->GetCineCameraComponent();
		FMovieScenePossessable Part(TemplateComponent->GetName(), UCineCameraComponent::StaticClass());
		Part.SetParent(Binding, MovieScene);
		// The component is bound relative to the template as its context, with the spawnable as
		// parent, so the binding can be resolved again inside the spawned copy.
		Sequence->BindPossessableObject(Part.GetGuid(), *TemplateComponent, Template);
		MovieScene->AddPossessable(Part, FMovieSceneBinding(Part.GetGuid(), Part.GetName()));
		AddComponentFloatTrack(Part.GetGuid(), TEXT("CurrentFocalLength"), TEXT("CurrentFocalLength"), 50.0f, 70.0f);
		// A dotted path leads through a struct to its member. Equal keys keep the value constant
		// at both times.
		AddComponentFloatTrack(Part.GetGuid(), TEXT("ManualFocusDistance"), TEXT("FocusSettings.ManualFocusDistance"), 250.0f, 250.0f);
		// Paths a saved sequence may carry that lead to no float: nothing is written.
		AddComponentFloatTrack(Part.GetGuid(), TEXT("Missing"), TEXT("FocusSettings.Missing"), 1.0f, 1.0f);
		// These two end in a whole struct and try to pass through a float. The sensor width read
		// below shows that neither changed the filmback.
		AddComponentFloatTrack(Part.GetGuid(), TEXT("Filmback"), TEXT("Filmback"), 1.0f, 1.0f);
		AddComponentFloatTrack(Part.GetGuid(), TEXT("SensorWidth"), TEXT("CurrentFocalLength.SensorWidth"), 1.0f, 1.0f);
		AddComponentFloatTrack(Part.GetGuid(), TEXT("Empty"), TEXT(""), 1.0f, 1.0f);
		const float TemplateFocalLength = TemplateComponent->CurrentFocalLength;
		std::vector<float> SeenFocalLengths;
		std::vector<float> SeenFocusDistances;
		std::vector<float> SeenSensorWidths;
		const float SensorWidth = TemplateComponent->Filmback.SensorWidth;
		// Runs inside the instance's Animate, so the values it reads are those already applied at
		// that point. A failed ASSERT leaves only the lambda, not the test.
		URecordedTrackInstance::AnimateProbe = [&] {
			const ACineCameraActor* Spawned = Cast<ACineCameraActor>(Sequencer->GetSpawnRegister().FindSpawnedObject(Binding, MovieSceneSequenceID::Root).Get());
			ASSERT_NE(Spawned, nullptr);
			SeenFocalLengths.push_back(Spawned->GetCineCameraComponent()->CurrentFocalLength);
			SeenFocusDistances.push_back(Spawned->GetCineCameraComponent()->FocusSettings.ManualFocusDistance);
			SeenSensorWidths.push_back(Spawned->GetCineCameraComponent()->Filmback.SensorWidth);
		};
		MoveTo(30000);
		MoveTo(36000);
		// A quarter and half of the way from 50 to 70. Comparing whole lists also proves that the
		// probe ran exactly twice.
		EXPECT_EQ(SeenFocalLengths, (std::vector<float>{55.0f, 60.0f}));
		EXPECT_EQ(SeenFocusDistances, (std::vector<float>{250.0f, 250.0f}));
		EXPECT_EQ(SeenSensorWidths, (std::vector<float>{SensorWidth, SensorWidth}));
		const TArrayView<TWeakObjectPtr<UObject>> Bound = Sequencer->FindBoundObjects(Part.GetGuid(), MovieSceneSequenceID::Root);
		ASSERT_EQ(Bound.Num(), 1);
		// The binding leads to the spawned camera's component, and the template keeps the focal
		// length it had before the tracks ran.
		EXPECT_NE(Bound[0].Get(), TemplateComponent);
		EXPECT_EQ(TemplateComponent->CurrentFocalLength, TemplateFocalLength);
	}
}
