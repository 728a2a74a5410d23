// The platform target's mode follows whether the target's component exists; the composure
// read-out asks for the media plate of the level's compositing set-up.
#include "Functions/VCamEditorSession.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "CompositingElement.h"
#include "CompositingElements/CompositingElementInputs.h"
#include "Components/SceneComponent.h"
#include "Converters/SceneConverters.h"
#include "Editor.h"
#include "VantorBlueprintFunctionLibrary.h"

#include "Tessaly/API/TrackApi.h"
#include "Tessaly/ProjectRecords.h"

namespace
{
	using VCamTargetAndComposure = FVCamEditorSession;

	TEST_F(VCamTargetAndComposure, APlatformTargetWithoutItsComponentTurnsPlatformingOffButIsStored)
	{
		AActor* Actor = World->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		// The target refers to its component by name, so this name has to match the one put into
		// the target below.
		USceneComponent* Mount = NewObject<USceneComponent>(Actor, TEXT("Mount"));
		Actor->AddOwnedComponent(Mount);
		Actor->SetRootComponent(Mount);
		FPlatformTarget Target;
		Target.Actor = Actor;
		Target.Component = TEXT("Mount");
		UVCamFunctions::SetPlatformTarget(Target);
		Tessaly::PlatformSettings Platforming;
		Tessaly::API::TRACK_GetPlatformTarget(&Platforming);
		EXPECT_EQ(Platforming.PlatformMode, Tessaly::PlatformSettings::FollowLocation);

		// Only the component name changes; the actor stays valid. The mode can therefore turn off
		// for no other reason than the missing component.
		Target.Component = TEXT("Missing");
		UVCamFunctions::SetPlatformTarget(Target);
		Tessaly::API::TRACK_GetPlatformTarget(&Platforming);
		EXPECT_EQ(Platforming.PlatformMode, Tessaly::PlatformSettings::NoPlatform);
		// Platforming is off, but the core still holds the target. Converting it back shows that
		// the name was kept and not cleared along with the mode.
		EXPECT_EQ(SceneObjectToPlatformTarget(Platforming.PlatformTarget).Component, FName(TEXT("Missing")));
	}

	TEST_F(VCamTargetAndComposure, TheMediaPlateIsValidWhenItRunsWithAnEnabledVideoInput)
	{
		// Checked before any compositing element has been set, when there is no plate to find.
		EXPECT_FALSE(FSimulcamSetup::Get().IsMediaPlateValid());
		ACompositingElement* Main = World->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
		Main->SetActorLabel(TEXT("VN_Compositing"));
		ACompositingElement* Plate = World->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
		Plate->SetActorLabel(TEXT("vn_composure_mediaplate"));
		ASSERT_TRUE(Main->AttachAsChildLayer(Plate));
		// The plate is a child layer of this element and is reached through it, so the main
		// element has to be handed over before the plate can count.
		Behaviour().SetMainCompositingElement(Main);
		// The plate is attached now but has no input yet, which is not enough.
		EXPECT_FALSE(FSimulcamSetup::Get().IsMediaPlateValid());

		// From here each condition is tested alone. The video input makes the plate valid and
		// disabling it makes it invalid again. It is enabled once more before auto-run is cleared,
		// so the last refusal can only come from auto-run.
		UMediaTextureCompositingInput* Video = NewObject<UMediaTextureCompositingInput>(Plate);
		Plate->Inputs.Add(Video);
		EXPECT_TRUE(FSimulcamSetup::Get().IsMediaPlateValid());
		Video->bEnabled = false;
		EXPECT_FALSE(FSimulcamSetup::Get().IsMediaPlateValid());
		Video->bEnabled = true;
		Plate->bAutoRun = false;
		EXPECT_FALSE(FSimulcamSetup::Get().IsMediaPlateValid());
	}
}
