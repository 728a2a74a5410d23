/*
 * Checks what FAnamorphicViewExtension does to a view's projection matrix, where a squeeze
 * multiplies M[0][0] and leaves M[1][1] alone. The fixture builds a level viewport by hand and
 * makes it the editor's active one. Each test then sets a lens through the behaviour, renders a
 * view family and reads the resulting matrix. The horizontal term starts at 1.5, so a squeeze of 2
 * reads as 3.0 and an untouched view as 1.5. The cases vary the actor lock, the metadata flag,
 * play in editor, queue rendering and the review lens.
 */
#include "Behaviour/EditorSession.h"

#include "Camera/AnamorphicViewExtension.h"
#include "Editor.h"
#include "EditorViewportClient.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "LevelEditorViewport.h"
#include "MoviePipelineQueueSubsystem.h"
#include "SceneViewExtension.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "UnrealClient.h"
#include "VantorConfig.h"
#include "Viewports/PluginViewport.h"
#include "VirtualCameraPluginSettings.h"

namespace
{
	class FAnamorphicViewExtensionTest : public FEditorSession
	{
	protected:
		// The base session comes first because the spawn below needs its editor world. The
		// viewport takes a raw pointer to the client, so the client is made before it and pointed
		// back at it afterwards.
		void SetUp() override
		{
			FEditorSession::SetUp();
			Extension = FSceneViewExtensions::NewExtension<FAnamorphicViewExtension>();
			Client = MakeUnique<FLevelEditorViewportClient>(nullptr);
			Viewport = MakeUnique<FViewport>(Client.Get());
			Client->Viewport = Viewport.Get();
			GEditor->SetActiveViewport(Viewport.Get());
			// The two terms differ, so a squeeze applied to the wrong axis would show, and both
			// are exact in binary, which lets the tests compare with EXPECT_EQ.
			Projection.M[0][0] = 1.5;
			Projection.M[1][1] = 2.0;
			Locked = GEditor->GetEditorWorldContext().World()->SpawnActor(AActor::StaticClass(), FTransform::Identity);
		}

		// Undoes SetUp from the outside in: the editor lets go of the viewport before it is freed,
		// and the viewport goes before the client it points to.
		void TearDown() override
		{
			GEditor->SetActiveViewport(nullptr);
			Viewport.Reset();
			Client.Reset();
			Extension.Reset();
			FEditorSession::TearDown();
		}

		// Leaves the metadata flag on, so a test that wants the lens stored but inactive must
		// switch the flag off again afterwards.
		void ReceiveMetadataLens(ELensType Type, float Squeeze)
		{
			FLensProfileSettings Lens;
			Lens.LensType = Type;
			Lens.SqueezeRatio = Squeeze;
			Behaviour().SetMetadataLensProfile(Lens);
			Behaviour().SetIsReceivingMetadata(true);
		}

		// Every call starts again from the fixture's unsqueezed Projection, so results of repeated
		// calls can be compared without the factors adding up.
		FMatrix Render(bool bGameView = false) { return UE::StandIn::RenderViewFamily(Viewport.Get(), Projection, bGameView); }

		TSharedPtr<FAnamorphicViewExtension, ESPMode::ThreadSafe> Extension;
		TUniquePtr<FLevelEditorViewportClient> Client;
		TUniquePtr<FViewport> Viewport;
		FMatrix Projection;
		// A plain actor that isn't the system's camera; the world owns it, so TearDown doesn't
		// delete it.
		AActor* Locked = nullptr;
	};

	TEST_F(FAnamorphicViewExtensionTest, OnlyAnAnamorphicLensSqueezesTheHorizontalTerm)
	{
		Client->SetActorLock(Locked);
		struct FCase
		{
			ELensType Type;
			float Squeeze;
			double Expected;
		};
		// The spherical row carries a ratio of 2.0 and still expects 1.5, so the lens type decides
		// and not the ratio. The other row spells out 1.33f widened to double, because a double
		// 1.33 would give a slightly different product and fail the exact comparison.
		const FCase Cases[] = {
			{ELensType::Spherical, 2.0f, 1.5},
			{ELensType::Anamorphic, 1.33f, 1.5 * 1.3300000429153442},
		};
		for (const FCase& Case : Cases)
		{
			ReceiveMetadataLens(Case.Type, Case.Squeeze);
			const FMatrix Result = Render();
			EXPECT_EQ(Result.M[0][0], Case.Expected) << Case.Squeeze;
			EXPECT_EQ(Result.M[1][1], 2.0);
		}
		EXPECT_EQ(Extension->GetPriority(), 1000000000);
	}

	TEST_F(FAnamorphicViewExtensionTest, AViewportLockedToAnotherActorChangesOnlyWithMetadata)
	{
		ReceiveMetadataLens(ELensType::Anamorphic, 2.0f);
		// Only the flag goes off; the lens stays stored. That is why switching the flag back on is
		// enough to move the term from 1.5 to 3.0.
		Behaviour().SetIsReceivingMetadata(false);
		Client->SetActorLock(Locked);
		EXPECT_EQ(Render().M[0][0], 1.5);
		Behaviour().SetIsReceivingMetadata(true);
		EXPECT_EQ(Render().M[0][0], 3.0);
		// Without a lock, and on a viewport of no level viewport client, nothing changes.
		Client->SetActorLock(nullptr);
		EXPECT_EQ(Render().M[0][0], 1.5);
		// Metadata is still being received here, so the unchanged 1.5 comes from the kind of
		// viewport and not from a missing lens.
		FEditorViewportClient Preview;
		FViewport PreviewViewport(&Preview);
		Preview.Viewport = &PreviewViewport;
		EXPECT_EQ(UE::StandIn::RenderViewFamily(&PreviewViewport, Projection, false).M[0][0], 1.5);
		// The camera actor is never made to answer.
		EXPECT_FALSE(Behaviour().IsVantorCameraActorValid());
	}

	TEST_F(FAnamorphicViewExtensionTest, PlayInEditorChangesTheProjectionDataUnlessAQueueRenders)
	{
		ReceiveMetadataLens(ELensType::Anamorphic, 2.0f);
		GEditor->RequestPlaySession();
		// A play session is only requested above and starts during the next frame, so without this
		// run IsInPIE would still be false.
		Frame->Run(0.016f);
		ASSERT_TRUE(Behaviour().IsInPIE());
		// The game view is squeezed once, in SetupViewProjectionMatrix; an editor view not at all.
		EXPECT_EQ(Render(true).M[0][0], 3.0);
		EXPECT_EQ(Render(false).M[0][0], 1.5);
		// While the queue renders, the editor view is squeezed as well. The game view must stay at
		// 3.0; a second squeeze would make it 6.0.
		GEditor->GetEditorSubsystem<UMoviePipelineQueueSubsystem>()->SetIsRenderingForTesting(true);
		EXPECT_EQ(Render(true).M[0][0], 3.0);
		EXPECT_EQ(Render(false).M[0][0], 3.0);
		// The flag was set on an editor subsystem and not on the fixture, so the test puts it back
		// itself. Ending play also needs a frame to take effect.
		GEditor->GetEditorSubsystem<UMoviePipelineQueueSubsystem>()->SetIsRenderingForTesting(false);
		GEditor->RequestEndPlayMap();
		Frame->Run(0.016f);
	}

	TEST_F(FAnamorphicViewExtensionTest, AReleasedExtensionSqueezesNothing)
	{
		Client->SetActorLock(Locked);
		ReceiveMetadataLens(ELensType::Anamorphic, 2.0f);
		// Lock and lens would give 3.0 at this point, so the 1.5 below is due to the dropped
		// reference alone.
		Extension.Reset();
		EXPECT_EQ(Render().M[0][0], 1.5);
	}
}

namespace
{
	TEST_F(FAnamorphicViewExtensionTest, SettingUpViewsNeverMakesTheCameraActor)
	{
		FPluginViewport Plugin;
		Plugin.Register();
		// GetVantorCameraActorReference would make a new camera after this, so the checks use
		// IsVantorCameraActorValid, which only asks. The lens must reach the matrix without the
		// extension calling the getter that creates.
		Behaviour().DestroyVantorCameraActor();
		ASSERT_FALSE(Behaviour().IsVantorCameraActorValid());
		Client->SetActorLock(Locked);
		ReceiveMetadataLens(ELensType::Anamorphic, 2.0f);
		EXPECT_EQ(Render().M[0][0], 3.0);
		EXPECT_FALSE(Behaviour().IsVantorCameraActorValid());
	}

	// Steps through the order in which lenses win: a metadata lens beats the review lens of a
	// displayed take, and that beats the equipped lens. The horizontal term goes from 1.5 to about
	// 1.995 and back to 1.5 on the way.
	TEST_F(FAnamorphicViewExtensionTest, ADisplayedTakesReviewLensThenTheMetadataLensDecide)
	{
		FPluginViewport Plugin;
		Plugin.Register();
		// The level viewport looks through the system's camera, as it does under review.
		Client->SetActorLock(Behaviour().GetVantorCameraActorReference().Get());
		EXPECT_EQ(Render().M[0][0], 1.5);
		ScriptNeverSavedLevelAnswers();
		ASSERT_TRUE(REC_StartRecording());
		for (int32 Frames = 0; Frames < 3; ++Frames) Frame->Run(0.016f);
		FVantorIdentifier Take;
		Take.Identifier = REC_StopRecording();
		Frame->Run(0.016f);
		ASSERT_NE(Take.Identifier, 0u);
		Tessaly::LensProfile Anamorphic;
		Anamorphic.Name = "Review Anamorphic";
		Anamorphic.LensType = 1;
		Anamorphic.SqueezeRatio = 1.33f;
		Tessaly::AssetIdentifier Review;
		// Review receives the identifier of the stored profile, which REV_SetReviewLens needs
		// further down.
		PKG_SetLensProfile({}, &Anamorphic, &Review);
		// The setting sits on the class default object, which outlives this test, so its value is
		// kept here and restored at the end.
		const bool bWasInReview = GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview;
		// Selected while the operator is off the review page: not displayed, the equipped lens decides.
		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = false;
		ASSERT_TRUE(Behaviour().ReviewTools.NotifySelectionChange({Take}, false));
		REV_SetReviewRecordingID(static_cast<int32_t>(Take.Identifier));
		ASSERT_TRUE(REV_SetReviewLens(Review));
		EXPECT_EQ(Render().M[0][0], 1.5);
		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = true;
		EXPECT_EQ(Render().M[0][0], 1.5 * 1.3300000429153442);
		// A spherical metadata lens replaces the 1.33 review lens although the take is still
		// displayed, so the term falls back to 1.5.
		ReceiveMetadataLens(ELensType::Spherical, 1.0f);
		EXPECT_EQ(Render().M[0][0], 1.5);
		Behaviour().SetIsReceivingMetadata(false);
		Behaviour().ReviewTools.NotifySelectionChange({}, false);
		REV_SetReviewRecordingID(0);
		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = bWasInReview;
		EXPECT_EQ(Render().M[0][0], 1.5);
	}
}
