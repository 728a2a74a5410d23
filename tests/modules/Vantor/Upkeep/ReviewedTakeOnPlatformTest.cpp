// A reviewed take against the real core: one recorded on a platform is placed where its platform
// stands now, as the live camera on it stands; one recorded without stays where it was recorded,
// whatever the live platform does.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "Components/SceneComponent.h"
#include "Converters/CurvePairConverters.h"
#include "Converters/SceneConverters.h"
#include "EditorModuleSession.h"
#include "VantorFunctions.h"
#include "Viewports/PluginViewport.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/ProjectRecords.h"

namespace
{
	// The tests share one platform actor, whose root component Mount is the platform, and one
	// registered plug-in viewport. Follow sets the live platforming, RecordTake records under it,
	// and Review puts the take on the camera actor. Live and Recorded then supply the two core
	// states which that actor is compared with. The platforming has to be set, and a frame run,
	// before the recording starts, because the take is judged by the platforming it was recorded
	// under.
	class FReviewedTakeOnPlatform : public FEditorModuleSession
	{
	protected:
		void SetUp() override
		{
			FEditorModuleSession::SetUp();
			// A fatal failure in the base only returns from the base's own SetUp, so without this
			// check the lines below would go on without a working session.
			if (HasFatalFailure()) return;
			// The editor's behaviour pushes the live platform and applies the camera each frame.
			FVirtualCameraBehaviour::GetInstance();
			Viewport.Register();
			Platform = GEditor->GetEditorWorldContext().World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			USceneComponent* Mount = NewObject<USceneComponent>(Platform, TEXT("Mount"));
			Platform->AddOwnedComponent(Mount);
			// A plain AActor has no root component and so no location of its own. Only with Mount
			// as the root do the SetActorLocation calls in the tests move the platform component.
			Platform->SetRootComponent(Mount);
			Platform->SetActorLocation(FVector(1000.0, 0.0, 0.0));
		}

		void TearDown() override
		{
			// Selection, review ID and platforming are set through global calls and not held in
			// members, so they are undone one by one while the session still stands.
			FVantorRuntimeBehaviour::GetInstance()->ReviewTools.NotifySelectionChange({}, false);
			Tessaly::API::REV_SetReviewRecordingID(0);
			Follow(Tessaly::PlatformSettings::NoPlatform);
			FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
			FEditorModuleSession::TearDown();
		}

		// The live camera on the platform's mount in that mode.
		void Follow(uint8 Mode) const
		{
			FPlatformTarget Target;
			Target.Type = EUPlatformType::Component;
			Target.Actor = Platform;
			// The component goes by name, so this has to match the name given to NewObject in
			// SetUp.
			Target.Component = TEXT("Mount");
			Tessaly::PlatformSettings Platforming;
			Platforming.PlatformMode = Mode;
			Platforming.PlatformTarget = PlatformTargetToSceneObject(Target);
			Tessaly::API::TRACK_SetPlatformTarget(&Platforming);
		}

		// Recording may start some frames after the request, hence the polling. The checks are
		// EXPECT because ASSERT cannot be used in a function that returns a value; after a failure
		// the caller still gets a take, possibly with identifier 0.
		FVantorIdentifier RecordTake()
		{
			EXPECT_TRUE(UVantorFunctions::StartRecording());
			EXPECT_TRUE(RunFramesUntil([] { return UVantorFunctions::IsRecording(); }));
			for (int32 Index = 0; Index < 3; ++Index) Frame->Run(0.1f);
			const FVantorIdentifier Take = UVantorFunctions::StopRecording();
			Frame->Run(0.1f);
			EXPECT_NE(Take.Identifier, 0u);
			return Take;
		}

		// The take is selected in the core and in the editor's review tools, then one frame
		// applies it to the camera actor. A failed ASSERT here leaves only this helper, not the
		// calling test.
		void Review(const FVantorIdentifier& Take)
		{
			GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = true;
			Tessaly::API::REV_SetReviewRecordingID(static_cast<int32>(Take.Identifier));
			ASSERT_TRUE(FVantorRuntimeBehaviour::GetInstance()->ReviewTools.NotifySelectionChange({Take}, false));
			ASSERT_EQ(UVantorFunctions::GetCurrentDisplayedRecording().Identifier, Take.Identifier);
			Frame->Run(0.1f);
		}

		// The pose the core stored for the take at the current review time, without the platform's
		// later move.
		static Tessaly::AnimationState Recorded(const FVantorIdentifier& Take)
		{
			Tessaly::AnimationState State;
			double SampleTime = 0.0;
			EXPECT_TRUE(Tessaly::API::REV_GetAnimationState(static_cast<int32>(Take.Identifier), &State, &SampleTime,
				FVantorRuntimeBehaviour::GetInstance()->Playback.GetCurrentReviewTime()));
			return State;
		}

		static Tessaly::AnimationState Live()
		{
			Tessaly::AnimationState State;
			Tessaly::API::CAM_GetCameraState(&State);
			return State;
		}

		const AVantorVirtualCameraActor* Camera() const { return FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActor(); }

		FPluginViewport Viewport;
		AActor* Platform = nullptr;
	};

	// Recorded on the platform, which then moves (and turns) away: the reviewed camera is where
	// the live camera on the moved platform is, the tracker not having moved since.
	TEST_F(FReviewedTakeOnPlatform, ATakeRecordedOnAPlatformFollowsItsPlatformInReview)
	{
		struct FCase
		{
			uint8 Mode;
			FRotator Turn;
		};
		const FCase Cases[] = {
			{Tessaly::PlatformSettings::FollowLocation, FRotator::ZeroRotator},
			{Tessaly::PlatformSettings::FollowLocationAndRotation, FRotator(0.0, 90.0, 0.0)},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << "platform mode " << int(Case.Mode));
			// The round before left the platform at (1000, 300, 900) and maybe turned, so each
			// round starts by putting it back.
			Platform->SetActorLocationAndRotation(FVector(1000.0, 0.0, 0.0), FRotator::ZeroRotator);
			Follow(Case.Mode);
			Frame->Run(0.1f);
			const FVantorIdentifier Take = RecordTake();
			// A move of 300 and 400 on two axes is 500 units long, well past the 100 asked for
			// below.
			Platform->SetActorLocationAndRotation(FVector(1000.0, 300.0, 400.0), Case.Turn);
			Frame->Run(0.1f);
			// This has to be read while the camera still follows the platform, as the next step
			// takes it off.
			const Tessaly::AnimationState OnTheMovedPlatform = Live();
			// The take's own platforming decides, not the live one's.
			Follow(Tessaly::PlatformSettings::NoPlatform);

			Review(Take);
			const FVector Moved = CoreVectorToFVector(OnTheMovedPlatform.Position);
			ASSERT_GT(FVector::Dist(Moved, CoreVectorToFVector(Recorded(Take).Position)), 100.0) << "the platform moved the live camera";
			// Both sides are booleans: the rotations must agree when only the location is
			// followed, and must differ when the rotation is followed too.
			ASSERT_EQ(CoreQuaternionToFQuat(OnTheMovedPlatform.Rotation).Equals(CoreQuaternionToFQuat(Recorded(Take).Rotation), 1e-3), Case.Mode == Tessaly::PlatformSettings::FollowLocation)
				<< "the platform turned the live camera only where it follows the rotation";
			EXPECT_TRUE(Camera()->GetActorLocation().Equals(Moved, 1e-2)) << TCHAR_TO_UTF8(*Camera()->GetActorLocation().ToString()) << " for " << TCHAR_TO_UTF8(*Moved.ToString());
			EXPECT_TRUE(Camera()->GetActorQuat().Equals(CoreQuaternionToFQuat(OnTheMovedPlatform.Rotation), 1e-4));
			// The next move is followed too.
			Platform->SetActorLocation(FVector(1000.0, 300.0, 900.0));
			Frame->Run(0.1f);
			// The platform rises from Z 400 to 900 and keeps its rotation, so the camera rises by
			// the same 500.
			EXPECT_NEAR(Camera()->GetActorLocation().Z, Moved.Z + 500.0, 1e-2);

			// Review ends here and not just in TearDown, because the next round records another
			// take.
			FVantorRuntimeBehaviour::GetInstance()->ReviewTools.NotifySelectionChange({}, false);
			Tessaly::API::REV_SetReviewRecordingID(0);
		}
	}

	TEST_F(FReviewedTakeOnPlatform, ATakeRecordedWithoutAPlatformStaysAsRecordedInReview)
	{
		Follow(Tessaly::PlatformSettings::NoPlatform);
		Frame->Run(0.1f);
		const FVantorIdentifier Take = RecordTake();
		// The live camera goes onto a platform that then moves.
		Follow(Tessaly::PlatformSettings::FollowLocationAndRotation);
		Frame->Run(0.1f);
		Platform->SetActorLocationAndRotation(FVector(1000.0, 300.0, 400.0), FRotator(0.0, 90.0, 0.0));
		Frame->Run(0.1f);

		Review(Take);
		const Tessaly::AnimationState AsRecorded = Recorded(Take);
		// Without this distance the checks below would prove nothing: a camera wrongly following
		// the live pose would pass them as well.
		ASSERT_GT(FVector::Dist(CoreVectorToFVector(Live().Position), CoreVectorToFVector(AsRecorded.Position)), 100.0) << "the live camera moved away";
		EXPECT_TRUE(Camera()->GetActorLocation().Equals(CoreVectorToFVector(AsRecorded.Position), 1e-3));
		EXPECT_TRUE(Camera()->GetActorQuat().Equals(CoreQuaternionToFQuat(AsRecorded.Rotation), 1e-4));
	}
}
