/*
 * Plays a take's level sequence and checks what its metadata section does to the spawned cine
 * camera, to the plug-in's behaviour and to the delegates that announce the track. A case fills in
 * the section or a lens profile, moves time with PlayTo so that the track is evaluated, then reads
 * the camera component and Behaviour(). Values written to the camera between two PlayTo calls play
 * the part of the take's animation. The section covers 0 to 10 s, so 11, 12 or 20 s lie outside
 * it. Some cases switch on the viewport override, and one uses a play session instead of the
 * Sequencer.
 */
#include "MovieScene/MetadataSession.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "LevelSequencePlayer.h"
#include "Lenses/VantorLensProfile.h"
#include "Sections/MovieScene3DTransformSection.h"
#include "Sections/MovieSceneFloatSection.h"
#include "Tracks/MovieScene3DTransformTrack.h"
#include "Tracks/MovieSceneFloatTrack.h"
#include "Viewports/PluginViewport.h"
#include "MovieScene/VantorMetadataTrackInstance.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"
#include "VantorFunctions.h"

namespace
{
	// Counts the editor's announcements of the track.
	struct FMetadataAnnouncements
	{
		FMetadataAnnouncements()
		{
			// The lambdas capture this, so the object must stay where it was built while it
			// listens. It has to be made before the PlayTo whose announcement is to be counted.
			Initialized = FVantorRuntimeDelegates::OnMetadataTrackInitialized.AddLambda([this](FCameraProfileSettings, FString Path, EUApplicationMode Application, EUExposureMode Exposure, FColorProfileSettings) {
				++NumInitialized;
				LastPath = Path;
				LastApplicationMode = Application;
				LastExposureMode = Exposure;
			});
			Destroyed = FVantorRuntimeDelegates::OnMetadataTrackDestroyed.AddLambda([this] { ++NumDestroyed; });
		}
		// The delegates outlive the case. Without the removal a later broadcast would write
		// through a pointer to a dead stack object.
		~FMetadataAnnouncements()
		{
			FVantorRuntimeDelegates::OnMetadataTrackInitialized.Remove(Initialized);
			FVantorRuntimeDelegates::OnMetadataTrackDestroyed.Remove(Destroyed);
		}

		int32 NumInitialized = 0;
		int32 NumDestroyed = 0;
		FString LastPath;
		// The two start values differ from the Simulcam and Physical that the first case sends, so
		// a match there can only come from an announcement.
		EUApplicationMode LastApplicationMode = EUApplicationMode::VirtualCamera;
		EUExposureMode LastExposureMode = EUExposureMode::Unreal;
		FDelegateHandle Initialized;
		FDelegateHandle Destroyed;
	};

	// Adds lens profiles and a take focal length to the session fixture. The order is AddLens
	// first, then AnimateWithFocalLength, because a lens only shows on the camera once the track
	// is evaluated again.
	class FMetadataEvaluation : public FMetadataSession
	{
	protected:
		UVantorLensProfile* AddLens(ELensType Type, float Squeeze)
		{
			// Unique in the process: lens assets of earlier cases stay.
			static int32 NumLenses = 0;
			const FString Name = FString::Printf(TEXT("Lens_%d"), ++NumLenses);
			UVantorLensProfile* Lens = NewObject<UVantorLensProfile>(CreatePackage(*(TEXT("/Game/MetadataEvaluation/") + Name)), FName(*Name), RF_Public | RF_Standalone);
			Lens->LensProfile.LensType = Type;
			Lens->LensProfile.SqueezeRatio = Squeeze;
			// The range from 10 to 100 mm holds the 25 to 72 mm that the cases expect to read back
			// from the camera.
			Lens->LensProfile.MinFocalLength = 10.0f;
			Lens->LensProfile.MaxFocalLength = 100.0f;
			// Replaces the lens the section had, so a loop can call this once for each case.
			Section->VantorMetadata.LensProfile = Lens;
			return Lens;
		}

		// The spawned camera, given the take's focal length at 1 s; then the view at 2 s.
		UCineCameraComponent& AnimateWithFocalLength(float FocalLength)
		{
			// The first step opens the Sequencer and spawns the camera; before it SpawnedCamera()
			// returns null. The focal length is then written by hand, and the second step makes
			// the track compute the view from it.
			PlayTo(1.0);
			UCineCameraComponent* Component = SpawnedCamera()->GetCineCameraComponent();
			Component->CurrentFocalLength = FocalLength;
			PlayTo(2.0);
			return *Component;
		}
	};

	TEST_F(FMetadataEvaluation, PlayingTheTakeDrivesItsSpawnedCameraUntilTheSectionIsLeft)
	{
		FMetadataAnnouncements Announcements;
		// Set before the first PlayTo, because the announcement made on entering the section
		// carries these values.
		Section->VantorMetadata.ExportSequencePath = TEXT("/Game/Takes/Take_1");
		Section->VantorMetadata.ApplicationMode = EUApplicationMode::Simulcam;
		Section->VantorMetadata.ExposureMode = EUExposureMode::Physical;
		PlayTo(1.0);
		ACineCameraActor* Camera = SpawnedCamera();
		ASSERT_NE(Camera, nullptr);
		EXPECT_EQ(Camera->GetWorld(), GEditor->GetEditorWorldContext().World());
		EXPECT_EQ(Camera->GetName(), FString(TEXT("Vantor Camera")));
		// Collects the live track instances from the whole process. One is expected, so an
		// instance left over from an earlier case would show up here as well.
		const TArray<UObject*> Instances = [] {
			TArray<UObject*> Found;
			for (TObjectIterator<UVantorMovieSceneTrackInstance> It; It; ++It) Found.Add(*It);
			return Found;
		}();
		EXPECT_EQ(Instances.Num(), 1);
		EXPECT_TRUE(Behaviour().IsReceivingMetadata());
		EXPECT_EQ(Announcements.NumInitialized, 1);
		EXPECT_EQ(Announcements.LastPath, TEXT("/Game/Takes/Take_1"));
		EXPECT_EQ(Announcements.LastApplicationMode, EUApplicationMode::Simulcam);
		EXPECT_EQ(Announcements.LastExposureMode, EUExposureMode::Physical);
		UCineCameraComponent* Component = Camera->GetCineCameraComponent();
		EXPECT_EQ(NumDistortionBlendables(*Component), 1);
		ASSERT_EQ(Component->PostProcessSettings.WeightedBlendables.Array.Num(), 1);
		// A full weight of 1 in the only entry means the distortion is neither faded nor stacked
		// with a second blendable.
		EXPECT_EQ(Component->PostProcessSettings.WeightedBlendables.Array[0].Weight, 1.0f);
		EXPECT_EQ(Behaviour().GetMetadataOutputFormat().Name, TEXT("Test 36"));

		// Animating on, the section is the same: announced once, one blendable.
		PlayTo(3.0);
		// The same time again, this time evaluated within the call, must not install a second
		// material or announce anew.
		PlayTo(3.0, true);
		EXPECT_EQ(Announcements.NumInitialized, 1);
		EXPECT_EQ(NumDistortionBlendables(*Component), 1);

		// Gives the behaviour a focus distance that is not the default, so that the 0 read after
		// leaving shows a reset and not a value that was never set.
		FExtraMetadataInformation Extra;
		Extra.FocusDistance = 123.0f;
		Behaviour().SetMetadataExtraInformation(Extra);
		// 11 s is tick 264000, past the section's end at 240000, so the track lets go of the
		// camera and the behaviour.
		PlayTo(11.0);
		EXPECT_FALSE(Behaviour().IsReceivingMetadata());
		EXPECT_EQ(Behaviour().GetMetadataExtraInformation().FocusDistance, 0.0f);
		EXPECT_EQ(Announcements.NumDestroyed, 1);
		EXPECT_EQ(NumDistortionBlendables(*Component), 0);
		// A second step outside the section finds nothing left to end, so the count of destroyed
		// announcements stays at 1.
		PlayTo(12.0);
		EXPECT_EQ(Announcements.NumDestroyed, 1);
	}

	TEST_F(FMetadataEvaluation, ReceivingMetadataFollowsTheSectionsOverrideSwitch)
	{
		// The switch is read on each evaluation: turning it on between two steps inside the same
		// section is enough to start receiving.
		Section->VantorMetadata.bOverrideLensAndCameraProfile = false;
		PlayTo(1.0);
		EXPECT_FALSE(Behaviour().IsReceivingMetadata());
		Section->VantorMetadata.bOverrideLensAndCameraProfile = true;
		PlayTo(2.0);
		EXPECT_TRUE(Behaviour().IsReceivingMetadata());
	}

	TEST_F(FMetadataEvaluation, FieldOfViewSqueezeAndSensorWidthFollowTheLens)
	{
		// One lens with the view expected from it. The field of view is 2 * atan(width * squeeze /
		// (2 * focal length)): for 36 mm, squeeze 2 and 50 mm that is 2 * atan(0.72) = 71.5078
		// degrees, and without squeeze 2 * atan(0.36) = 39.5977.
		struct FCase
		{
			ELensType Type;
			float Squeeze;
			bool bUseUnrealAnamorphic;
			float FieldOfView;
			float SensorWidth;
			float SqueezeFactor;
			// Over the unsqueezed filmback, as the field of view sets it.
			float FocalLength;
		};
		// The engine's squeeze first: the cases after it find the camera it left squeezed.
		const FCase Cases[] = {
			{ELensType::Anamorphic, 2.0f, true, 71.5078f, 36.0f, 2.0f, 50.0f},
			{ELensType::Anamorphic, 2.0f, false, 71.5078f, 72.0f, 1.0f, 25.0f},
			{ELensType::Spherical, 2.0f, false, 39.5977f, 36.0f, 1.0f, 50.0f},
		};
		// With the engine's squeeze the filmback stays 36 mm and the factor is 2. Without it the
		// factor is 1 and the width is 36 * 2 = 72, while the focal length comes from the 36 mm
		// width: 36 / (2 * 0.72) = 25. The spherical lens ignores its ratio of 2.
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(TCHAR_TO_UTF8(*FString::Printf(TEXT("squeeze %f anamorphic %d engine squeeze %d"), Case.Squeeze, int(Case.Type), int(Case.bUseUnrealAnamorphic))));
			// Written to the config's class default object, which the whole process shares; the
			// fixture's TearDown sets it back to true.
			GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = Case.bUseUnrealAnamorphic;
			AddLens(Case.Type, Case.Squeeze);
			UCineCameraComponent& Component = AnimateWithFocalLength(50.0f);
			EXPECT_NEAR(Component.FieldOfView, Case.FieldOfView, 0.0005f);
			EXPECT_FLOAT_EQ(Component.Filmback.SensorWidth, Case.SensorWidth);
			EXPECT_FLOAT_EQ(Component.LensSettings.SqueezeFactor, Case.SqueezeFactor);
			EXPECT_NEAR(Component.CurrentFocalLength, Case.FocalLength, 1e-3);
			// The same time animated again: the same view.
			PlayTo(2.0, true);
			// Evaluating twice must not squeeze twice: a width taken from the already widened
			// filmback would give 144 instead of 72.
			EXPECT_NEAR(Component.FieldOfView, Case.FieldOfView, 0.0005f);
			EXPECT_FLOAT_EQ(Component.Filmback.SensorWidth, Case.SensorWidth);
			EXPECT_FLOAT_EQ(Component.LensSettings.SqueezeFactor, Case.SqueezeFactor);
			// Leaves the section, so the next case enters it anew with its own lens.
			PlayTo(20.0);
		}
	}

	TEST_F(FMetadataEvaluation, TheTakesFocalLengthTrackDecidesTheFieldOfView)
	{
		// The camera component's binding and focal-length track, as an export makes them.
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		// The binding needs the component inside the spawnable's template, since the spawned
		// camera is made from that template.
		ACineCameraActor* Template = Cast<ACineCameraActor>(MovieScene->FindSpawnable(CameraBinding)->GetObjectTemplate());
		UCineCameraComponent* TemplateComponent = Template->GetCineCameraComponent();
		FMovieScenePossessable Part(TemplateComponent->GetName(), UCineCameraComponent::StaticClass());
		// The component's possessable is a child of the camera's binding, so it is resolved within
		// the spawned camera and not in the level.
		Part.SetParent(CameraBinding, MovieScene);
		Sequence->BindPossessableObject(Part.GetGuid(), *TemplateComponent, Template);
		MovieScene->AddPossessable(Part, FMovieSceneBinding(Part.GetGuid(), Part.GetName()));
		UMovieSceneFloatTrack* FocalLength = MovieScene->AddTrack<UMovieSceneFloatTrack>(Part.GetGuid());
		FocalLength->SetPropertyNameAndPath(TEXT("CurrentFocalLength"), TEXT("CurrentFocalLength"));
		UMovieSceneFloatSection* Keys = Cast<UMovieSceneFloatSection>(FocalLength->CreateNewSection());
		Keys->SetRange(TRange<FFrameNumber>(FFrameNumber(0), FFrameNumber(240000)));
		// A single key holds 50 mm over the whole section, so each evaluation hands the camera the
		// same focal length.
		Keys->GetChannel().AddLinearKey(FFrameNumber(0), 50.0f);
		FocalLength->AddSection(*Keys);
		AddLens(ELensType::Spherical, 1.0f);
		PlayTo(1.0);
		const UCineCameraComponent& Component = *SpawnedCamera()->GetCineCameraComponent();
		EXPECT_FLOAT_EQ(Component.CurrentFocalLength, 50.0f);
		EXPECT_NEAR(Component.FieldOfView, 39.5977f, 0.0005f);
		// Evaluated again within the call, the view must still follow the track's 50 mm and not
		// drift from what the previous evaluation wrote.
		PlayTo(2.0, true);
		EXPECT_NEAR(Component.FieldOfView, 39.5977f, 0.0005f);
	}

	// A lens that gives its own focal length frames the take's camera by it, over the take's 35 mm.
	TEST_F(FMetadataEvaluation, TheLensFocalLengthMakesTheFieldOfViewOverTheTakes)
	{
		UVantorLensProfile* Lens = AddLens(ELensType::Spherical, 1.0f);
		Lens->LensProfile.bUseAdvanced = true;
		Lens->LensProfile.bUseLensFocalLength = true;
		// The x value is the focal length as a share of the sensor width: 2.0 on 36 mm makes 72
		// mm. The field of view is then 2 * atan(1 / (2 * 2.0)), about 28.07 degrees, where the
		// take's 35 mm would give about 54.4.
		Lens->LensProfile.FxFy.DefaultValue = FVector2D(2.0, 3.0);
		const UCineCameraComponent& Component = AnimateWithFocalLength(35.0f);
		EXPECT_FLOAT_EQ(Component.CurrentFocalLength, Component.Filmback.SensorWidth * 2.0f);
		EXPECT_NEAR(Component.FieldOfView, FMath::RadiansToDegrees(2.0f * FMath::Atan(1.0f / 4.0f)), 0.0005f);
	}

	// On a 24 x 13.5 mm format at the take's 38 mm, a lens with its own 36 x 24 mm filmback frames
	// the played take's camera on that filmback, as it frames the take's review: with its
	// focal-length flag but not the advanced switch the take's focal length makes the view, with
	// its own focal length (fx 1.2, fy 2.1) that one and its filmback's height.
	TEST_F(FMetadataEvaluation, TheLensFilmbackFramesThePlayedCameraAsItFramesTheReview)
	{
		// A reference into the section, so the narrower format is in place before the first
		// evaluation. At 38 mm this format alone would give about 35 degrees, well apart from both
		// expected views.
		FCameraFilmbackSettings& Dimensions = Section->VantorMetadata.OutputFormat.OutputDimensions;
		Dimensions.SensorWidth = 24.0f;
		Dimensions.SensorHeight = 13.5f;
		// As the review, the images and the FBX frame them.
		struct FCase
		{
			const char* Name;
			bool bOwnFocalLength;
			float FieldOfView;
			float FocalLength;
			float SensorHeight;
		};
		// With the take's 38 mm the view is 2 * atan(36 / 76) = 50.69 degrees. With the lens's
		// own, 1.2 * 36 = 43.2 mm gives 2 * atan(1 / 2.4) = 45.24, and the height becomes 43.2 /
		// 2.1 = 20.571 instead of 24.
		const FCase Cases[] = {{"the take's focal length", false, 50.69f, 38.0f, 24.0f}, {"the lens's own focal length", true, 45.24f, 43.2f, 20.571f}};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			UVantorLensProfile* Lens = AddLens(ELensType::Spherical, 1.0f);
			Lens->LensProfile.bUseLensFocalLength = true;
			Lens->LensProfile.bUseLensFilmback = true;
			Lens->LensProfile.LensFilmbackDimensions = FVector2D(36.0, 24.0);
			// Only this switch differs between the two cases; the focal-length flag and the fx and
			// fy values are set in both, so they must have no effect while it is off.
			Lens->LensProfile.bUseAdvanced = Case.bOwnFocalLength;
			Lens->LensProfile.FxFy.DefaultValue = FVector2D(1.2, 2.1);
			const UCineCameraComponent& Component = AnimateWithFocalLength(38.0f);
			EXPECT_NEAR(Component.FieldOfView, Case.FieldOfView, 0.01f);
			EXPECT_NEAR(Component.CurrentFocalLength, Case.FocalLength, 1e-3);
			EXPECT_FLOAT_EQ(Component.Filmback.SensorWidth, 36.0f);
			EXPECT_NEAR(Component.Filmback.SensorHeight, Case.SensorHeight, 1e-3);
			PlayTo(20.0);
		}
	}

	// A damaged or zero-width saved format makes no view: the track says so and the take's camera
	// keeps its field of view and filmback.
	TEST_F(FMetadataEvaluation, AFormatWithoutAPositiveWidthOrHeightWarnsAndLeavesTheFieldOfView)
	{
		AddLens(ELensType::Spherical, 1.0f);
		UCineCameraComponent& Component = AnimateWithFocalLength(50.0f);
		// Fixes the good view first; the loop below can only show that it is kept if it was there
		// to begin with.
		ASSERT_NEAR(Component.FieldOfView, 39.5977f, 0.0005f);
		FCameraFilmbackSettings& Dimensions = Section->VantorMetadata.OutputFormat.OutputDimensions;
		// Each case moves on by half a second. Six cases end at 5.0 s, still inside the section.
		double Seconds = 2.0;
		for (const float Value : {0.0f, -24.0f, NAN})
		{
			for (const bool bWidth : {true, false})
			{
				SCOPED_TRACE(TCHAR_TO_UTF8(*FString::Printf(TEXT("%s %f"), bWidth ? TEXT("width") : TEXT("height"), Value)));
				// Spoils one dimension at a time and gives the other its good value, so a warning
				// can only come from the one under test.
				Dimensions.SensorWidth = bWidth ? Value : 36.0f;
				Dimensions.SensorHeight = bWidth ? 24.0f : Value;
				// A new capture for each case, so a warning from the case before cannot satisfy
				// the check.
				const FLogCapture Warnings;
				Seconds += 0.5;
				PlayTo(Seconds);
				EXPECT_TRUE(Warnings.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("No field of view for")));
				EXPECT_NEAR(Component.FieldOfView, 39.5977f, 0.0005f);
				EXPECT_FLOAT_EQ(Component.Filmback.SensorWidth, 36.0f);
				EXPECT_FLOAT_EQ(Component.Filmback.SensorHeight, 24.0f);
			}
		}
	}

	TEST_F(FMetadataEvaluation, ExposureChannelsApplyAtLeastOneAndOnlyWithKeys)
	{
		// The shutter channel gets no key on purpose. ISO 800 passes unchanged, while the aperture
		// key of 0.5 lies under the lower limit and is applied as 1.0.
		Section->CameraISOChannel.AddLinearKey(FFrameNumber(0), 800.0f);
		Section->CameraDOFChannel.AddLinearKey(FFrameNumber(0), 0.5f);
		PlayTo(1.0);
		UCineCameraComponent* Component = SpawnedCamera()->GetCineCameraComponent();
		const float Shutter = FPostProcessSettings().CameraShutterSpeed;
		// Puts the engine's default shutter speed on the camera between two evaluations; a channel
		// without keys must leave it alone.
		Component->PostProcessSettings.CameraShutterSpeed = Shutter;
		PlayTo(2.0);
		EXPECT_FLOAT_EQ(Component->PostProcessSettings.CameraISO, 800.0f);
		EXPECT_FLOAT_EQ(Component->PostProcessSettings.DepthOfFieldFstop, 1.0f);
		EXPECT_FLOAT_EQ(Component->PostProcessSettings.CameraShutterSpeed, Shutter);
	}

	TEST_F(FMetadataEvaluation, TwoSectionsWarnAndOnlyTheFirstDrives)
	{
		// Covers the same 10 s as the fixture's section, so both are active at 1 s. Its format
		// name tells which of them reached the behaviour.
		UVantorMetadataMovieSceneSection* Second = AddSection(0, 240000);
		Second->VantorMetadata.OutputFormat.Name = TEXT("Second");
		PlayTo(1.0);
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Multiple sections animating Vantor Metadata is not supported, only the first will be used!")));
		EXPECT_EQ(Behaviour().GetMetadataOutputFormat().Name, TEXT("Test 36"));
	}

	TEST_F(FMetadataEvaluation, AMissingMaterialInstallsNothingAndWarnsOnce)
	{
		// Under another name the material can no longer be found by its path, which stands for
		// missing plug-in content.
		Material->Rename(TEXT("Elsewhere"), nullptr);
		PlayTo(1.0);
		PlayTo(2.0);
		PlayTo(3.0, true);
		// The material is shared by the whole process, so its name is put back before the checks;
		// later cases look it up by this name.
		Material->Rename(TEXT("Mat_VN_AnamorphicDistortion"), nullptr);
		EXPECT_EQ(SpawnedCamera()->GetCineCameraComponent()->PostProcessSettings.WeightedBlendables.Array.Num(), 0);
		int32 Warnings = 0;
		// Counts the lines instead of only searching for one, since three evaluations without the
		// material must give a single warning.
		for (const FLogCapture::FLine& Line : Log.Lines())
		{
			Warnings += Line.Verbosity == ELogVerbosity::Warning && Line.Text.Contains(TEXT("Mat_VN_AnamorphicDistortion")) ? 1 : 0;
		}
		EXPECT_EQ(Warnings, 1);
	}

	TEST_F(FMetadataEvaluation, SavedLensValuesThatAreNotPositiveCountAsOne)
	{
		// A squeeze of 0 and an overscan of -2 would collapse or flip the view. Counted as 1, they
		// leave the plain 39.5977 degrees and 36 mm of an unsqueezed 50 mm lens.
		UVantorLensProfile* Lens = AddLens(ELensType::Anamorphic, 0.0f);
		Lens->LensProfile.DistortionMode = EDistortionMode::Coefficients;
		Lens->LensProfile.OverscanFactor = -2.0f;
		UCineCameraComponent& Component = AnimateWithFocalLength(50.0f);
		EXPECT_NEAR(Component.FieldOfView, 39.5977f, 0.0005f);
		EXPECT_FLOAT_EQ(Component.Filmback.SensorWidth, 36.0f);
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("squeeze ratio")));
		// A focal length of zero has no usable view either: the field of view stays exactly as it
		// was, with no infinity or NaN.
		Component.CurrentFocalLength = 0.0f;
		const float Before = Component.FieldOfView;
		PlayTo(3.0);
		EXPECT_EQ(Component.FieldOfView, Before);
		EXPECT_TRUE(FMath::IsFinite(Component.FieldOfView));
	}

	TEST_F(FMetadataEvaluation, TheInstanceHoldsNoStaleSectionAndStopsFollowingLensSaves)
	{
		PlayTo(1.0);
		UVantorMovieSceneTrackInstance* Instance = nullptr;
		// Keeps the last instance the iterator gives; the fixture's Sequencer is the one that made
		// it here.
		for (TObjectIterator<UVantorMovieSceneTrackInstance> It; It; ++It) Instance = *It;
		ASSERT_NE(Instance, nullptr);
		// A weak pointer does not keep the instance alive, so it can tell below whether the
		// collector took it.
		const TWeakObjectPtr<UVantorMovieSceneTrackInstance> Weak(Instance);
		// The section goes (an undo), then the collector runs while the instance lives.
		Track->RemoveSection(*Section);
		// Marked as garbage so that the collector may free the section although the instance has
		// not been evaluated since its removal.
		Section->MarkAsGarbage();
		Frame->CollectGarbage();
		// No value is checked here: the broadcast must simply come back without touching the
		// collected section.
		FVantorRuntimeDelegates::OnLensProfileSaved.Broadcast();
		// The instance of a closed Sequencer is collected; a later save reaches nothing.
		GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->CloseAllEditorsForAsset(Sequence);
		// The fixture's own shared pointer would otherwise keep the Sequencer, and with it the
		// instance, alive through the collection.
		Sequencer.Reset();
		Frame->CollectGarbage();
		EXPECT_FALSE(Weak.IsValid());
		FVantorRuntimeDelegates::OnLensProfileSaved.Broadcast();
	}
}

namespace
{
	// Runs a take with the plug-in viewport registered and the override on. The camera gets a
	// transform track, so the cases can tell by its position whether the plug-in's camera follows
	// the take.
	class FMetadataViewportOverride : public FMetadataEvaluation
	{
	protected:
		void SetUp() override
		{
			FMetadataEvaluation::SetUp();
			Plugin.Register();
			FVantorHUDSettings Settings = UVantorFunctions::GetHUDSettings();
			// Changes the stored HUD settings, not just this copy, which is why TearDown switches
			// them off again for the cases that follow.
			Settings.bOverrideVantorViewport = true;
			UVantorFunctions::SetHUDSettings(Settings);
			UMovieScene3DTransformTrack* Transform = Sequence->GetMovieScene()->AddTrack<UMovieScene3DTransformTrack>(CameraBinding);
			UMovieSceneSection* Keys = Transform->CreateNewSection();
			Keys->SetRange(TRange<FFrameNumber>(FFrameNumber(0), FFrameNumber(240000)));
			Transform->AddSection(*Keys);
			const TArray<FMovieSceneChannelMetaData> Names = Keys->GetChannelProxy().GetMetaData<FMovieSceneDoubleChannel>();
			const TArray<FMovieSceneDoubleChannel*> Channels = Keys->GetChannelProxy().GetChannels<FMovieSceneDoubleChannel>();
			// Names and channels come from the same proxy in the same order, so one index serves
			// both. The single keys hold X at 100, Z at 300 and Rotation.Z, which is the yaw, at
			// 90 for the whole take.
			for (int32 Index = 0; Index < Channels.Num(); ++Index)
			{
				if (Names[Index].Name == FName(TEXT("Location.X"))) Channels[Index]->AddLinearKey(FFrameNumber(0), 100.0);
				if (Names[Index].Name == FName(TEXT("Location.Z"))) Channels[Index]->AddLinearKey(FFrameNumber(0), 300.0);
				if (Names[Index].Name == FName(TEXT("Rotation.Z"))) Channels[Index]->AddLinearKey(FFrameNumber(0), 90.0);
			}
		}

		void TearDown() override
		{
			FVantorHUDSettings Settings = UVantorFunctions::GetHUDSettings();
			Settings.bOverrideVantorViewport = false;
			UVantorFunctions::SetHUDSettings(Settings);
			FMetadataEvaluation::TearDown();
		}

		FPluginViewport Plugin;
	};

	TEST_F(FMetadataViewportOverride, CameraCutsGoOffAndThePluginCameraFollowsTheTakesCamera)
	{
		// Cuts are enabled before the first evaluation, so the track has something to switch off.
		// PlayTo reuses the Sequencer opened here.
		OpenSequencer().SetPerspectiveViewportCameraCutEnabled(true);
		PlayTo(1.0);
		EXPECT_FALSE(Sequencer->IsPerspectiveViewportCameraCutEnabled());
		// One update without a camera: the viewport is released from the cut and not pointed at
		// another camera.
		const TArray<TWeakObjectPtr<UObject>> Cuts = UE::StandIn::GetCameraCutUpdates(*Sequencer);
		ASSERT_EQ(Cuts.Num(), 1);
		EXPECT_EQ(Cuts[0].Get(), nullptr);
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Support for viewport camera cuts is not enabled whilst using 'Override Vantor viewport', To enable viewport camera cuts please disable 'Override Vantor viewport' in the Vantor Metadata Section properties!")));
		const AVantorVirtualCameraActor* Camera = Behaviour().GetVantorCameraActor();
		ASSERT_NE(Camera, nullptr);
		EXPECT_NEAR(Camera->GetActorLocation().X, 100.0, 1e-6);
		EXPECT_NEAR(Camera->GetActorLocation().Z, 300.0, 1e-6);
		EXPECT_NEAR(Camera->GetActorRotation().Yaw, 90.0, 1e-4);
		// Found off once, the cuts stay off without another warning.
		PlayTo(2.0);
		// The count stays at 1, so the second evaluation sent no further camera cut.
		EXPECT_EQ(UE::StandIn::GetCameraCutUpdates(*Sequencer).Num(), 1);
	}

	TEST_F(FMetadataViewportOverride, WithoutTheOverrideSwitchTheBehaviourGetsTheTakeButNoCameraChanges)
	{
		Section->VantorMetadata.bOverrideLensAndCameraProfile = false;
		// A squeeze of 2 would widen the filmback to 72 mm if the lens were applied, so an
		// unwanted change could not go unnoticed.
		AddLens(ELensType::Anamorphic, 2.0f);
		PlayTo(1.0);
		UCineCameraComponent* Component = SpawnedCamera()->GetCineCameraComponent();
		const float Width = Component->Filmback.SensorWidth;
		const float FieldOfView = Component->FieldOfView;
		PlayTo(2.0);
		EXPECT_EQ(Component->Filmback.SensorWidth, Width);
		EXPECT_EQ(Component->FieldOfView, FieldOfView);
		// The behaviour still receives the lens and the format, and its own camera still follows
		// the take to X = 100; just the take's camera is left alone.
		EXPECT_EQ(Behaviour().GetMetadataLensProfile().SqueezeRatio, 2.0f);
		EXPECT_EQ(Behaviour().GetMetadataOutputFormat().Name, TEXT("Test 36"));
		EXPECT_NEAR(Behaviour().GetVantorCameraActor()->GetActorLocation().X, 100.0, 1e-6);
	}

	TEST_F(FMetadataEvaluation, ADefaultSectionIsNotAnnouncedBySeemingToChange)
	{
		// Also clears the format that SetUp filled in, so nothing in the section differs from a
		// default one and there is no change to announce.
		Section->VantorMetadata = FMovieSceneVantorMetadataOverrides();
		FMetadataAnnouncements Announcements;
		PlayTo(1.0);
		PlayTo(2.0);
		EXPECT_EQ(Announcements.NumInitialized, 0);
	}

	TEST_F(FMetadataEvaluation, SavingTheLensReappliesAtOnce)
	{
		UVantorLensProfile* Lens = AddLens(ELensType::Anamorphic, 2.0f);
		UCineCameraComponent& Component = AnimateWithFocalLength(50.0f);
		EXPECT_FLOAT_EQ(Component.Filmback.SensorWidth, 72.0f);
		// No PlayTo follows: the broadcast alone must reapply the lens. The width is worked out
		// from the format, 36 * 1.5 = 54, and not from the widened 72, which would give 108.
		Lens->LensProfile.SqueezeRatio = 1.5f;
		FVantorRuntimeDelegates::OnLensProfileSaved.Broadcast();
		EXPECT_FLOAT_EQ(Component.Filmback.SensorWidth, 54.0f);
	}

	TEST_F(FMetadataEvaluation, TheSpawnedCameraIsFoundInItsOwnWorldOnly)
	{
		// A second world may hold an actor of the same name. It is spawned before the take plays,
		// so a search by name over all worlds could pick it up.
		UWorld* Other = UWorld::CreateWorld(EWorldType::Game, TEXT("/Game/MetadataEvaluation/Other"));
		FActorSpawnParameters Parameters;
		Parameters.Name = FName(TEXT("Vantor Camera"));
		ACineCameraActor* Stranger = Other->SpawnActor<ACineCameraActor>(FVector::ZeroVector, FRotator::ZeroRotator, Parameters);
		ASSERT_NE(Stranger, nullptr);
		PlayTo(1.0);
		EXPECT_EQ(NumDistortionBlendables(*SpawnedCamera()->GetCineCameraComponent()), 1);
		EXPECT_EQ(Stranger->GetCineCameraComponent()->PostProcessSettings.WeightedBlendables.Array.Num(), 0);
		Other->DestroyWorld();
	}
}

namespace
{
	TEST_F(FMetadataEvaluation, APlayInEditorGameDrivesTheCameraItSpawnedAndMakesTheSqueeze)
	{
		FMetadataAnnouncements Announcements;
		// The behaviour follows play sessions from its making on.
		Behaviour();
		// The request is only queued; the frame run after it starts the session, and PlayWorld is
		// null until then.
		GEditor->RequestPlaySession();
		Frame->Run(0.016f);
		UWorld* PlayWorld = GEditor->PlayWorld;
		ASSERT_NE(PlayWorld, nullptr);
		ASSERT_TRUE(Behaviour().IsInPIE());
		ALevelSequenceActor* SequenceActor = nullptr;
		ULevelSequencePlayer* Player = ULevelSequencePlayer::CreateLevelSequencePlayer(PlayWorld, Sequence, FMovieSceneSequencePlaybackSettings(), SequenceActor);
		ASSERT_NE(Player, nullptr);
		Player->Play();
		// Half a second of frames lets the player spawn the camera and evaluate the section.
		Frame->Run(0.5f);
		ACineCameraActor* Camera = nullptr;
		// SpawnedCamera() asks the Sequencer, which is not open here, so the camera is looked up
		// by name among the actors of the play world.
		for (TActorIterator<ACineCameraActor> It(PlayWorld); It; ++It)
		{
			if (It->GetName() == TEXT("Vantor Camera")) Camera = *It;
		}
		ASSERT_NE(Camera, nullptr);
		EXPECT_EQ(NumDistortionBlendables(*Camera->GetCineCameraComponent()), 1);
		EXPECT_TRUE(Behaviour().IsReceivingMetadata());
		EXPECT_EQ(Announcements.NumInitialized, 1);
		EXPECT_TRUE(Behaviour().AnamorphicViewExtension.IsValid());
		// Ending is queued as well and takes effect in the next frame. The section was never left,
		// so the single destroyed announcement comes from the end of play.
		GEditor->RequestEndPlayMap();
		Frame->Run(0.016f);
		EXPECT_FALSE(Behaviour().IsReceivingMetadata());
		EXPECT_EQ(Announcements.NumDestroyed, 1);
	}
}

namespace
{
	TEST_F(FMetadataEvaluation, TheDistortionBlendsTheSTMapsOfTheTakesFocus)
	{
		UVantorLensProfile* Lens = AddLens(ELensType::Spherical, 1.0f);
		Lens->LensProfile.bUseAdvanced = true;
		Lens->LensProfile.DistortionMode = EDistortionMode::STMap;
		UTexture2D* Maps[] = {
			NewObject<UTexture2D>(CreatePackage(TEXT("/Game/MetadataEvaluation/Maps")), TEXT("Near")),
			NewObject<UTexture2D>(CreatePackage(TEXT("/Game/MetadataEvaluation/Maps")), TEXT("Mid")),
			NewObject<UTexture2D>(CreatePackage(TEXT("/Game/MetadataEvaluation/Maps")), TEXT("Far")),
		};
		// The keys are focus distances. A focus of 500 lies between 300 and 1000, so the middle
		// and far maps must be chosen and the near one at 50 left out.
		Lens->LensProfile.STMaps.Add(50.0f, Maps[0]);
		Lens->LensProfile.STMaps.Add(300.0f, Maps[1]);
		Lens->LensProfile.STMaps.Add(1000.0f, Maps[2]);
		PlayTo(1.0);
		UCineCameraComponent* Component = SpawnedCamera()->GetCineCameraComponent();
		// The take's camera focused at 500 cm, whatever the live camera does.
		Component->CurrentFocusDistance = 500.0f;
		PlayTo(2.0);
		const UMaterialInstanceDynamic* Material = nullptr;
		// Hides the fixture's Material on purpose of the cast: this is the instance on the camera,
		// and the last blendable decides what is kept.
		for (const FWeightedBlendable& Blendable : Component->PostProcessSettings.WeightedBlendables.Array) Material = Cast<UMaterialInstanceDynamic>(Blendable.Object);
		ASSERT_NE(Material, nullptr);
		EXPECT_EQ(Material->K2_GetTextureParameterValue(TEXT("STMap_1")), Maps[1]);
		EXPECT_EQ(Material->K2_GetTextureParameterValue(TEXT("STMap_2")), Maps[2]);
	}

	TEST_F(FMetadataEvaluation, AFormatRefreshedFromTheCameraProfileAnnouncesTheSectionAgain)
	{
		FMetadataAnnouncements Announcements;
		UVantorCameraProfile* Camera = NewObject<UVantorCameraProfile>(CreatePackage(TEXT("/Game/MetadataEvaluation/Camera")), TEXT("Camera"), RF_Public | RF_Standalone);
		// A copy with the same name, "Test 36", that differs only in its width of 40 instead of
		// 36, so the refresh shows up in one number.
		FOutputFormat Format = Section->VantorMetadata.OutputFormat;
		Format.OutputDimensions.SensorWidth = 40.0f;
		Camera->CameraProfile.Formats.Add(Format);
		Section->VantorMetadata.CameraProfile = Camera;
		// The evaluation that adds the input animates twice: after the input update, then with
		// every instance. The second sees the refreshed format; later ones see no change.
		PlayTo(1.0);
		EXPECT_FLOAT_EQ(Section->VantorMetadata.OutputFormat.OutputDimensions.SensorWidth, 40.0f);
		EXPECT_EQ(Announcements.NumInitialized, 2);
		PlayTo(2.0);
		EXPECT_EQ(Announcements.NumInitialized, 2);
		// Without the standalone flag the collector may take the profile once nothing refers to
		// it.
		Camera->ClearFlags(RF_Standalone);
	}
}

namespace
{
	TEST_F(FMetadataEvaluation, UnderTheViewportOverrideWithoutAPluginViewportEveryAnimationAnnounces)
	{
		// No plug-in viewport is registered in this fixture, unlike in the override fixture above.
		FVantorHUDSettings Settings = UVantorFunctions::GetHUDSettings();
		Settings.bOverrideVantorViewport = true;
		UVantorFunctions::SetHUDSettings(Settings);
		FMetadataAnnouncements Announcements;
		PlayTo(1.0);
		// Taken as a base instead of a fixed number, because the evaluation that adds the input
		// can animate more than once. The two later steps must then add one announcement each.
		const int32 First = Announcements.NumInitialized;
		PlayTo(2.0);
		PlayTo(3.0);
		EXPECT_EQ(Announcements.NumInitialized, First + 2);
		// Outside play the override leaves the bound camera without the distortion material.
		EXPECT_EQ(NumDistortionBlendables(*SpawnedCamera()->GetCineCameraComponent()), 0);
		// The setting outlasts the case, and this fixture's TearDown does not reset it.
		Settings.bOverrideVantorViewport = false;
		UVantorFunctions::SetHUDSettings(Settings);
	}
}
