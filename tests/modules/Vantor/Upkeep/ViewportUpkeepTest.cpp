// The editor behaviour's per-frame upkeep against the real core: targets pushed to the core in
// its axes and followed within the frame of their move, the plug-in viewports pruned, locked to
// the camera and the narrowest made active, and the level editor's colour and camera actor
// released with the last of them.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "Behaviour/VirtualCameraViewportUpkeep.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "Components/SceneComponent.h"
#include "Converters/SceneConverters.h"
#include "EditorModuleSession.h"
#include "GameFramework/PlayerController.h"
#include "IOpenColorIOModule.h"
#include "OpenColorIOConfiguration.h"
#include "TestViewport.h"
#include "Upkeep/UpkeepViewport.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "Viewports/VirtualCameraViewportClient.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/ProjectRecords.h"

namespace
{
	// Each test has a target actor whose root component is Mount. PlatformOn and FocusMethod hand
	// that target to the core, RegisterViewport adds a viewport to the runtime behaviour, and the
	// frames run through Frame let the upkeep act on both. The results are read from the
	// behaviour's bound components, from the core's camera position and from the runtime
	// behaviour's viewports and camera actor.
	class FViewportUpkeep : public FEditorModuleSession
	{
	protected:
		void SetUp() override
		{
			FEditorModuleSession::SetUp();
			if (HasFatalFailure()) return;
			Target = GEditor->GetEditorWorldContext().World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			Mount = NewObject<USceneComponent>(Target, TEXT("Mount"));
			Target->AddOwnedComponent(Mount);
			Target->SetRootComponent(Mount);
			// A borrowed pointer to the singleton; the fixture never deletes it.
			Behaviour = FVirtualCameraBehaviour::GetInstance();
		}

		// Takes a name and not a component, so that a test can also send one the actor does not
		// have. Only the location is followed.
		void PlatformOn(const TCHAR* Component) const
		{
			FPlatformTarget Sent;
			Sent.Type = EUPlatformType::Component;
			Sent.Actor = Target;
			Sent.Component = Component;
			Tessaly::PlatformSettings Platforming;
			Platforming.PlatformMode = Tessaly::PlatformSettings::FollowLocation;
			Platforming.PlatformTarget = PlatformTargetToSceneObject(Sent);
			Tessaly::API::TRACK_SetPlatformTarget(&Platforming);
		}

		// The current settings are read first and sent back with two fields changed, so the other
		// focus settings keep their values.
		static void FocusMethod(uint8 Method, const FPlatformTarget& On)
		{
			Tessaly::FocusSettings Focus;
			Tessaly::API::CAM_GetFocusSettings(&Focus);
			Focus.FocusMethod = Method;
			Focus.FocusTarget = PlatformTargetToSceneObject(On);
			Tessaly::API::CAM_SetFocusSettings(&Focus);
		}

		FPlatformTarget MountTarget() const
		{
			FPlatformTarget Result;
			Result.Type = EUPlatformType::Component;
			Result.Actor = Target;
			Result.Component = TEXT("Mount");
			return Result;
		}

		// The position is in the core's axes, not the engine's: engine (X, Y, Z) arrives here as
		// (Y, Z, X).
		static Tessaly::Vector CorePosition()
		{
			Tessaly::AnimationState State;
			Tessaly::API::CAM_GetCameraState(&State);
			return State.Position;
		}

		void RegisterViewport(const FUpkeepViewport& Viewport) const { FVantorRuntimeBehaviour::GetInstance()->RegisterViewport(Viewport.Client); }

		AActor* Target = nullptr;
		USceneComponent* Mount = nullptr;
		FVirtualCameraBehaviour* Behaviour = nullptr;
	};
}

TEST_F(FViewportUpkeep, APlatformTargetAtEngineOneTwoThreeReachesTheCoreAsTwoThreeOne)
{
	Mount->SetWorldLocation(FVector(1.0, 2.0, 3.0));
	PlatformOn(TEXT("Mount"));
	// Two frames give the behaviour time to bind the component and the core time to take over its
	// position.
	Frame->Run(0.1f);
	Frame->Run(0.1f);
	EXPECT_EQ(Behaviour->PlatformTargetComponent.Get(), Mount);
	const Tessaly::Vector Position = CorePosition();
	// Engine Y 2 becomes x, Z 3 becomes y and X 1 becomes z. Three different values show up any
	// swapped pair, and the equality leaves no room for a change of scale.
	EXPECT_FLOAT_EQ(Position.x, 2.0f);
	EXPECT_FLOAT_EQ(Position.y, 3.0f);
	EXPECT_FLOAT_EQ(Position.z, 1.0f);
}

TEST_F(FViewportUpkeep, MovingThePlatformTargetMovesTheCameraActorInTheSameFrame)
{
	const FUpkeepViewport Viewport(800, 450);
	// Registering a viewport is what brings the camera actor into being, so without it there would
	// be nothing to move.
	RegisterViewport(Viewport);
	PlatformOn(TEXT("Mount"));
	Frame->Run(0.1f);
	Frame->Run(0.1f);
	const AVantorVirtualCameraActor* Camera = FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActor();
	ASSERT_NE(Camera, nullptr);

	// No frame between the move and the look.
	Mount->SetWorldLocation(FVector(40.0, -20.0, 10.0));
	// SetWorldLocation broadcasts the component's TransformUpdated before it returns, so a
	// listener can place the camera within the call. The position is back in engine axes here, and
	// the negative Y would give away a lost sign.
	EXPECT_NEAR(Camera->GetActorLocation().X, 40.0, 1e-3);
	EXPECT_NEAR(Camera->GetActorLocation().Y, -20.0, 1e-3);
	EXPECT_NEAR(Camera->GetActorLocation().Z, 10.0, 1e-3);
}

TEST_F(FViewportUpkeep, AComponentNameTheActorLacksBindsAndSendsNothing)
{
	PlatformOn(TEXT("Crane"));
	Frame->Run(0.1f);
	// Taken after the unknown name was sent, so that the comparison below covers only the move of
	// Mount.
	const Tessaly::Vector Before = CorePosition();
	Mount->SetWorldLocation(FVector(5.0, 6.0, 7.0));
	Frame->Run(0.1f);
	EXPECT_EQ(Behaviour->PlatformTargetComponent.Get(), nullptr);
	// Mount is the actor's root, so a null result also shows that an unknown name does not fall
	// back to the root component.
	EXPECT_EQ(ResolvePlatformTargetComponent(UVCamFunctions::GetPlatformTarget()), nullptr);
	const Tessaly::Vector After = CorePosition();
	EXPECT_FLOAT_EQ(After.x, Before.x);
	EXPECT_FLOAT_EQ(After.y, Before.y);
	EXPECT_FLOAT_EQ(After.z, Before.z);
}

TEST_F(FViewportUpkeep, OnlyTrackedFocusBindsTheFocusTarget)
{
	FocusMethod(Tessaly::FocusSettings::TrackedTarget, MountTarget());
	Frame->Run(0.1f);
	Frame->Run(0.1f);
	EXPECT_EQ(Behaviour->FocusTargetComponent.Get(), Mount);
	EXPECT_TRUE(Behaviour->FocusTargetHandle.IsValid());

	// The target stays the same and only the method changes, so the method alone must cause the
	// release.
	FocusMethod(1, MountTarget());
	Frame->Run(0.1f);
	EXPECT_EQ(Behaviour->FocusTargetComponent.Get(), nullptr);
	// Clearing the pointer is not enough: a listener left on Mount would still be called at each
	// of its moves.
	EXPECT_FALSE(Mount->TransformUpdated.IsBound());

	// Going back to the tracked method must bind again, although the target was already bound once
	// before.
	FocusMethod(Tessaly::FocusSettings::TrackedTarget, MountTarget());
	Frame->Run(0.1f);
	EXPECT_EQ(Behaviour->FocusTargetComponent.Get(), Mount);
}

TEST_F(FViewportUpkeep, TheNarrowestLiveViewportIsActiveAndEqualWidthsKeepTheEarlier)
{
	struct FCase
	{
		int32 FirstWidth;
		int32 SecondWidth;
		int32 Active;
	};
	// 600 beats 800, so the second is active; 500 beats 900, so the first is; and at 700 each the
	// first stays, which means a later viewport has to be strictly narrower to win.
	for (const FCase& Case : {FCase{800, 600, 1}, FCase{700, 700, 0}, FCase{500, 900, 0}})
	{
		// Both viewports die at the end of a round while the runtime behaviour holds only weak
		// pointers to them, so the next round's frame also has dead entries to drop.
		const FUpkeepViewport First(Case.FirstWidth, 400);
		const FUpkeepViewport Second(Case.SecondWidth, 400);
		RegisterViewport(First);
		RegisterViewport(Second);
		Frame->Run(0.1f);
		const FViewport* Expected = Case.Active == 0 ? &First.Viewport : &Second.Viewport;
		EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance()->GetActiveViewport(), Expected) << Case.FirstWidth << " " << Case.SecondWidth;
		const AActor* Camera = FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActor();
		// The lock does not depend on being active: the wider viewport looks through the camera
		// too.
		EXPECT_EQ(First.Client->GetActorLock().GetLockedActor(), Camera);
		EXPECT_EQ(Second.Client->GetActorLock().GetLockedActor(), Camera);
		EXPECT_TRUE(Second.Client->bLockedCameraView);
	}
}

TEST_F(FViewportUpkeep, ADeadEntryBetweenTwoLiveOnesIsRemovedAndNoneIsSkipped)
{
	const FUpkeepViewport First(900, 400);
	// At 300 it is the narrowest of the three, so it would win the choice of the active viewport
	// if it were still counted.
	TUniquePtr<FUpkeepViewport> Dead = MakeUnique<FUpkeepViewport>(300, 400);
	const FUpkeepViewport Last(600, 400);
	RegisterViewport(First);
	RegisterViewport(*Dead);
	RegisterViewport(Last);
	Dead.Reset();
	Frame->Run(0.1f);
	const TArray<TWeakPtr<FVirtualCameraViewportClient>> Left = FVantorRuntimeBehaviour::GetInstance()->GetActiveVantorViewports();
	ASSERT_EQ(Left.Num(), 2);
	EXPECT_EQ(Left[0].Pin(), First.Client);
	// Once the dead entry is gone, Last moves from index 2 to 1. A loop that removed by index and
	// then stepped on would pass it over and leave it without its lock.
	EXPECT_EQ(Left[1].Pin(), Last.Client);
	EXPECT_EQ(Last.Client->GetActorLock().GetLockedActor(), FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActor());
	EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance()->GetActiveViewport(), &Last.Viewport);
}

TEST_F(FViewportUpkeep, ClosingTheLastViewportDestroysTheCameraAndSwitchesTheEditorsColourOff)
{
	// The level editor's own viewport, showing through a colour configuration.
	FEditorViewportClient EditorClient;
	FTestViewport EditorViewport(&EditorClient, FIntPoint(1280, 720));
	GEditor->SetActiveViewport(&EditorViewport);
	// A reference to the display manager's own entry, so the checks below see what the upkeep
	// writes there.
	FOpenColorIODisplayConfiguration& Display = IOpenColorIOModule::Get().GetDisplayManager().FindOrAddDisplayConfiguration(&EditorClient);
	Display.bIsEnabled = true;
	Display.ColorConfiguration.ConfigurationSource = NewObject<UOpenColorIOConfiguration>();
	Display.ColorConfiguration.SourceColorSpace.ColorSpaceName = TEXT("ACEScg");
	Display.ColorConfiguration.DestinationColorSpace.ColorSpaceName = TEXT("sRGB");

	TUniquePtr<FUpkeepViewport> Viewport = MakeUnique<FUpkeepViewport>(800, 450);
	RegisterViewport(*Viewport);
	Frame->Run(0.1f);
	ASSERT_TRUE(FVantorRuntimeBehaviour::GetInstance()->IsVantorCameraActorValid());
	// With a plug-in viewport alive, the upkeep leaves the editor's colour alone.
	EXPECT_TRUE(Display.bIsEnabled);

	// This drops the last strong reference to the client, and the next frame finds no live
	// viewport left.
	Viewport.Reset();
	Frame->Run(0.1f);
	EXPECT_FALSE(FVantorRuntimeBehaviour::GetInstance()->IsVantorCameraActorValid());
	EXPECT_FALSE(Display.bIsEnabled);
	// The configuration is emptied and not merely disabled, so enabling the display again would
	// not bring the old colour spaces back.
	EXPECT_EQ(Display.ColorConfiguration.ConfigurationSource, nullptr);
	EXPECT_TRUE(Display.ColorConfiguration.SourceColorSpace.ColorSpaceName.IsEmpty());
	EXPECT_TRUE(Display.ColorConfiguration.DestinationColorSpace.ColorSpaceName.IsEmpty());
	// EditorViewport is a local, so the editor must let go of it before the test returns.
	GEditor->SetActiveViewport(nullptr);
}

// A viewport gone before any upkeep saw it alive still takes the camera actor with it.
TEST_F(FViewportUpkeep, AViewportClosedBeforeItsFirstFrameLeavesNoCameraActor)
{
	TUniquePtr<FUpkeepViewport> Viewport = MakeUnique<FUpkeepViewport>(800, 450);
	RegisterViewport(*Viewport);
	// The actor exists as soon as the viewport is registered, before any frame. That is why it can
	// be left behind by a viewport no upkeep ever saw.
	ASSERT_TRUE(FVantorRuntimeBehaviour::GetInstance()->IsVantorCameraActorValid());
	Viewport.Reset();
	Frame->Run(0.1f);
	Frame->Run(0.1f);
	EXPECT_FALSE(FVantorRuntimeBehaviour::GetInstance()->IsVantorCameraActorValid());
	EXPECT_TRUE(FVantorRuntimeBehaviour::GetInstance()->GetActiveVantorViewports().IsEmpty());
}

TEST_F(FViewportUpkeep, WithoutAConnectedClientTheActiveViewportStartsNoStream)
{
	const FUpkeepViewport Viewport(1280, 720);
	RegisterViewport(Viewport);
	Frame->Run(0.1f);
	// An active viewport is there, so the missing stream cannot be put down to having nothing to
	// send.
	EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance()->GetActiveViewport(), &Viewport.Viewport);
	EXPECT_FALSE(FVantorRuntimeBehaviour::GetInstance()->NDIService.IsStarted());
}

TEST_F(FViewportUpkeep, InPlayInEditorTheFirstFrameActivatesNothingAndThePlayerLooksThroughTheCamera)
{
	FEditorViewportClient EditorClient;
	FTestViewport EditorViewport(&EditorClient, FIntPoint(1280, 720));
	const FUpkeepViewport Viewport(800, 450);
	RegisterViewport(Viewport);
	Frame->Run(0.1f);
	Frame->Run(0.1f);
	ASSERT_EQ(FVantorRuntimeBehaviour::GetInstance()->GetActiveViewport(), &Viewport.Viewport);
	GEditor->SetActiveViewport(&EditorViewport);
	Frame->StartPlayInEditor();
	// The wait ends with the first frame that reports play, so the next checks look at that very
	// frame. Twenty frames are the limit.
	ASSERT_TRUE(RunFramesUntil([] { return FVantorRuntimeBehaviour::GetInstance()->IsInPIE(); }, 20));
	// The frame play began in: the plug-in viewport is still the active one.
	EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance()->GetActiveViewport(), &Viewport.Viewport);
	const APlayerController* Player = GEditor->PlayWorld->GetFirstPlayerController();
	ASSERT_NE(Player, nullptr);
	EXPECT_EQ(Player->GetViewTarget(), FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActor());
	// From the second frame of play on, the editor's active viewport takes over from the
	// plug-in's.
	Frame->Run(0.1f);
	EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance()->GetActiveViewport(), &EditorViewport);
	Frame->EndPlayInEditor();
	// Leaving play also takes frames, and the local viewports must outlive them.
	RunFramesUntil([] { return !FVantorRuntimeBehaviour::GetInstance()->IsInPIE(); }, 20);
	GEditor->SetActiveViewport(nullptr);
}
