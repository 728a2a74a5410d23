/*
 * Checks how the system's camera and home actors are made, kept single and removed together, and
 * how the home actor and the core's origin follow each other. Most tests act through the behaviour
 * or UVantorFunctions, then compare the actors in the editor world with the origin read straight
 * from the core. In the tests below an edit of the home actor moves the origin, except while a
 * platform mode is on; then the origin moves the home actor at the next tick.
 */
#include "CameraSession.h"

#include "Converters/CurvePairConverters.h"
#include "EngineUtils.h"
#include "Lenses/VantorLensProfile.h"
#include "UObject/UnrealType.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"

#include "Tessaly/API/TrackApi.h"

namespace
{
	// The iterator also visits subclasses of T, so counting AActor counts actors of every class in
	// the world.
	template <typename T>
	int32 CountActors(UWorld* World)
	{
		int32 Count = 0;
		for (TActorIterator<T> It(World); It; ++It) ++Count;
		return Count;
	}

	// Asks the core and not the home actor, so a test can see when the two disagree. The rotation
	// is fetched only because the call fills both.
	FVector CoreZeroLocation()
	{
		Tessaly::Vector Position;
		Tessaly::Quaternion Rotation;
		Tessaly::API::TRACK_GetZeroTransform(&Position, &Rotation);
		return CoreVectorToFVector(Position);
	}

	// Reads the current settings first, so that writing them back changes nothing but the mode.
	void SetPlatformMode(uint8 Mode)
	{
		Tessaly::PlatformSettings Platform;
		Tessaly::API::TRACK_GetPlatformTarget(&Platform);
		Platform.PlatformMode = Mode;
		Tessaly::API::TRACK_SetPlatformTarget(&Platform);
	}
}

class CameraAndHomeActors : public FCameraSession
{
};

TEST_F(CameraAndHomeActors, NoViewportNoCamera)
{
	Behaviour().DestroyVantorCameraActor();
	// The getter below makes a camera when there is none, so the fixture's viewport has to go as
	// well for it to come back empty.
	Viewport.Reset();
	EXPECT_FALSE(Behaviour().GetVantorCameraActorReference().IsValid());
	EXPECT_EQ(CountActors<AActor>(Frame->GetEditorWorld()), 0);
}

TEST_F(CameraAndHomeActors, AreMadeOnceNamedAndNeverSaved)
{
	ASSERT_TRUE(Camera());
	ASSERT_TRUE(Home());
	EXPECT_EQ(Camera()->GetActorLabel(), TEXT("Vantor Camera Actor"));
	EXPECT_EQ(Home()->GetActorLabel(), TEXT("Vantor Home Actor"));
	EXPECT_TRUE(Home()->GetFName().ToString().StartsWith(TEXT("Vantor Home Actor")));
	// The casts give both list entries one type; a braced list of two different pointer types
	// would not compile here.
	for (const AActor* Actor : {static_cast<const AActor*>(Camera()), static_cast<const AActor*>(Home())})
	{
		// RF_Transient keeps the actors out of saved levels. RF_NonPIEDuplicateTransient keeps
		// them out of duplication except when the world is duplicated for play in editor.
		EXPECT_TRUE(Actor->HasAllFlags(RF_Transient | RF_NonPIEDuplicateTransient));
		EXPECT_EQ(Actor->GetWorld(), Frame->GetEditorWorld());
	}
	EXPECT_TRUE(Cine()->PostProcessSettings.bOverride_DepthOfFieldBladeCount);
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Log, TEXT("Successfully created Vantor Camera")));

	// Registering a second viewport must find the existing pair and not make another.
	Behaviour().RegisterViewport(MakeShared<FVirtualCameraViewportClient>());
	EXPECT_EQ(Behaviour().GetVantorCameraActorReference().Get(), Camera());
	EXPECT_EQ(CountActors<AVantorVirtualCameraActor>(Frame->GetEditorWorld()), 1);
	EXPECT_EQ(CountActors<AVantorHomeActor>(Frame->GetEditorWorld()), 1);
}

TEST_F(CameraAndHomeActors, AConfiguredClassThatIsNoVirtualCameraGivesTheDefaultCamera)
{
	UVantorConfig* Config = GetMutableDefault<UVantorConfig>();
	const TSoftClassPtr<AVantorVirtualCameraActor> Configured = Config->DefaultCameraClass;
	// A soft class pointer doesn't check the class it is given, so a plain AActor gets this far
	// and must be turned down when the camera is made.
	Config->DefaultCameraClass = TSoftClassPtr<AVantorVirtualCameraActor>(AActor::StaticClass());
	Behaviour().RecreateVantorCameraActor();
	// Restored before the first assertion, since a failing ASSERT leaves the test at once and
	// would keep the changed config.
	Config->DefaultCameraClass = Configured;

	ASSERT_TRUE(Camera());
	EXPECT_EQ(Camera()->GetClass(), AVantorVirtualCameraActor::StaticClass());
	EXPECT_EQ(CountActors<AVantorVirtualCameraActor>(Frame->GetEditorWorld()), 1);
}

TEST_F(CameraAndHomeActors, HomeActorIsTheEditorsHandleOnTheOrigin)
{
	ASSERT_TRUE(Home()->SpriteComponent && Home()->ArrowComponent && Home()->DownArrowComponent);
	EXPECT_TRUE(Home()->SpriteComponent->IsEditorOnly());
	EXPECT_EQ(Home()->SpriteComponent->GetRelativeLocation(), FVector(0.0, 0.0, 200.0));
	EXPECT_EQ(Home()->DownArrowComponent->GetRelativeRotation(), FRotator(-90.0, 0.0, 0.0));
	EXPECT_EQ(Home()->ArrowComponent->GetAttachParent(), Home()->SpriteComponent);

	Home()->SetActorLocation(FVector(120.0, -40.0, 15.0));
	Home()->SetActorRotation(FRotator(20.0, 35.0, -10.0));
	// False means the drag is still going on, so the origin follows during the move and not only
	// at its end. Of the rotation only the yaw of 35 is kept; the pitch of 20 and the roll of -10
	// are set to zero.
	Home()->PostEditMove(false);
	EXPECT_TRUE(Home()->GetActorRotation().Equals(FRotator(0.0, 35.0, 0.0), 1e-3));
	EXPECT_TRUE(CoreZeroLocation().Equals(FVector(120.0, -40.0, 15.0), 1e-3));

	Home()->SetActorLocation(FVector(5.0, 6.0, 7.0));
	FPropertyChangedEvent Edit(nullptr);
	// Typing a location in the details panel comes through this call and not PostEditMove, so it
	// has to update the origin too.
	Home()->PostEditChangeProperty(Edit);
	EXPECT_TRUE(CoreZeroLocation().Equals(FVector(5.0, 6.0, 7.0), 1e-3));
}

TEST_F(CameraAndHomeActors, WhilePlatformingMovingTheHomeActorLeavesTheOrigin)
{
	const FVector Before = CoreZeroLocation();
	SetPlatformMode(Tessaly::PlatformSettings::FollowLocation);
	Home()->SetActorLocation(Before + FVector(300.0, 0.0, 0.0));
	Home()->PostEditMove(true);
	EXPECT_TRUE(CoreZeroLocation().Equals(Before, 1e-3));
	// The call reports false because the origin stays with the platform, yet the home actor is
	// still moved. The two disagree until the next tick.
	EXPECT_FALSE(UVantorFunctions::SetZeroLocation(Before + FVector(10.0, 0.0, 0.0)));
	EXPECT_TRUE(Home()->GetActorLocation().Equals(Before + FVector(10.0, 0.0, 0.0), 1e-3));
	// The tick puts the home actor on the origin the platform gives.
	Frame->Run(1.0f / 60.0f);
	EXPECT_TRUE(Home()->GetActorLocation().Equals(CoreZeroLocation(), 1e-3));
	// The mode is kept in the core and not in the fixture, so it is switched off for the tests
	// that follow.
	SetPlatformMode(Tessaly::PlatformSettings::NoPlatform);
}

TEST_F(CameraAndHomeActors, ZeroToZeroPutsTheHomeActorAtTheOriginAndEndsPlatforming)
{
	// The origin is set before the platform mode, because SetZeroLocation returns false once a
	// platform is followed.
	ASSERT_TRUE(UVantorFunctions::SetZeroLocation(FVector(120.0, -40.0, 30.0)));
	SetPlatformMode(Tessaly::PlatformSettings::FollowLocation);

	UVantorFunctions::SetZeroToZero();

	EXPECT_TRUE(Home()->GetActorLocation().Equals(FVector::ZeroVector, 1e-3));
	EXPECT_TRUE(CoreZeroLocation().Equals(FVector::ZeroVector, 1e-3));
	EXPECT_EQ(UVantorFunctions::GetPlatformMode(), EUPlatformMode::None);
}

TEST_F(CameraAndHomeActors, TheCameraTakesTheLensTheCoreHasEquipped)
{
	FVantorAssetIdentifier Lens;
	Lens.Identifier.Identifier = 3;
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Lens));

	Camera()->SetVantorLensProfileToCurrentEquipped();
	Camera()->SetVantorCameraProfileToCurrentEquipped();

	// The property is looked up by its name, so renaming it makes this test fail at run time and
	// not at compile time.
	const FProperty* Current = AVantorVirtualCameraActor::StaticClass()->FindPropertyByName(TEXT("CurrentLensProfile"));
	ASSERT_NE(Current, nullptr);
	EXPECT_EQ(Current->ContainerPtrToValuePtr<FLensProfileSettings>(Camera())->Name, UVantorLensProfile::GetLensProfileFromID(Lens).Name);
}

TEST_F(CameraAndHomeActors, ACopyOfTheHomeActorIsRemovedAtTheNextTick)
{
	AVantorHomeActor* Original = Home();
	AVantorHomeActor* Copy = Frame->GetEditorWorld()->SpawnActor<AVantorHomeActor>(FVector::ZeroVector, FRotator::ZeroRotator);
	// Only a weak pointer can be asked about the copy after the tick has destroyed it.
	const TWeakObjectPtr<AVantorHomeActor> WeakCopy = Copy;
	ASSERT_TRUE(WeakCopy.IsValid());
	Frame->Run(1.0f / 60.0f);
	EXPECT_FALSE(WeakCopy.IsValid());
	EXPECT_EQ(Home(), Original);
	EXPECT_TRUE(IsValid(Original));
}

TEST_F(CameraAndHomeActors, DestroyingTheCameraRemovesTheHomeActor)
{
	const TWeakObjectPtr<AVantorHomeActor> WeakHome = Home();
	Behaviour().DestroyVantorCameraActor();
	// These checks must come before the getter at the end of the test, which makes both actors
	// again.
	EXPECT_FALSE(Behaviour().IsVantorCameraActorValid());
	EXPECT_FALSE(WeakHome.IsValid());
	EXPECT_FALSE(Behaviour().GetHomeActor().IsValid());
	EXPECT_EQ(CountActors<AActor>(Frame->GetEditorWorld()), 0);
	EXPECT_FALSE(Behaviour().NDIService.IsBroadcasting());

	EXPECT_TRUE(Behaviour().GetVantorCameraActorReference().IsValid());
	EXPECT_TRUE(Behaviour().GetHomeActor().IsValid());
}

TEST_F(CameraAndHomeActors, UpdatingTheOriginWithoutAHomeActorIsAnError)
{
	const FVector Before = CoreZeroLocation();
	// A null home actor must leave the origin where it was and log an error.
	Behaviour().UpdateVantorZeroFromHomeActor(nullptr);
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Attempting to update Vantor Zero without valid home actor.")));
	EXPECT_TRUE(CoreZeroLocation().Equals(Before, 1e-6));
}

TEST_F(CameraAndHomeActors, PlayInEditorMovesTheCameraIntoThePlayWorld)
{
	Frame->StartPlayInEditor();
	// The frame lets the behaviour react to the play world. The count of zero in the editor world
	// shows that the camera has moved and was not duplicated.
	Frame->Run(1.0f / 60.0f);
	ASSERT_TRUE(Camera());
	EXPECT_EQ(Camera()->GetWorld()->WorldType, EWorldType::PIE);
	EXPECT_EQ(CountActors<AVantorVirtualCameraActor>(Frame->GetEditorWorld()), 0);
	Frame->EndPlayInEditor();
	Frame->Run(1.0f / 60.0f);
}
