/*
 * Drives scene captures through an actor whose capture component counts its captures. Moves only
 * request a capture, and the next frame run by the editor frame serves it, so the tests move the
 * actor, run frames and compare counts. One test calls for a capture directly and draws through a
 * substitute renderer; the last builds textures from pixels with no capture at all.
 */
#include "CaptureRecorders.h"
#include "EditorFrame.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "ImageUtils.h"
#include "RenderingThread.h"
#include "SceneInterface.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
	class SceneCapture : public testing::Test
	{
	protected:
		// The renderer is set globally and may hold references to a finished test's locals, so it
		// is taken away after every test.
		void TearDown() override { UE::StandIn::SetSceneCaptureRenderer(nullptr); }

		ACaptureRecorderActor* Spawn()
		{
			return Frame.GetEditorWorld()->SpawnActor<ACaptureRecorderActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		}

		FEditorFrame Frame;
	};

	TEST_F(SceneCapture, AMoveIsCapturedOnceAtTheEndOfTheWorldsNextTick)
	{
		ACaptureRecorderActor* Actor = Spawn();
		EXPECT_EQ(Actor->Capture->Captures, 0);
		// Two pose changes before one frame; together they must lead to a single capture.
		Actor->SetActorLocation(FVector(1.0, 0.0, 0.0));
		Actor->SetActorRotation(FRotator(0.0, 30.0, 0.0));
		// Only the frame's rendering runs what moves requested, not the end-of-frame updates.
		Frame.GetEditorWorld()->SendAllEndOfFrameUpdates();
		EXPECT_EQ(Actor->Capture->Captures, 0);
		Frame.Run(0.016f);
		EXPECT_EQ(Actor->Capture->Captures, 1);
		// The request was used up by the previous frame, so a frame without a move adds nothing.
		Frame.Run(0.016f);
		EXPECT_EQ(Actor->Capture->Captures, 1);

		// A parent's move moves its children; off, a move requests nothing.
		Actor->Capture->bCaptureOnMovement = false;
		Actor->SetActorLocation(FVector(2.0, 0.0, 0.0));
		Frame.Run(0.016f);
		EXPECT_EQ(Actor->Capture->Captures, 1);
	}

	TEST_F(SceneCapture, APoseSetThatChangesNothingRequestsNoCapture)
	{
		ACaptureRecorderActor* Actor = Spawn();
		Actor->SetActorLocation(FVector(1.0, 0.0, 0.0));
		Frame.Run(0.016f);
		ASSERT_EQ(Actor->Capture->Captures, 1);
		// Sets the pose the actor already has, first as a whole transform and then as a location;
		// neither counts as a move.
		Actor->SetActorTransform(Actor->GetActorTransform());
		Actor->SetActorLocation(FVector(1.0, 0.0, 0.0));
		Frame.Run(0.016f);
		EXPECT_EQ(Actor->Capture->Captures, 1);
	}

	TEST_F(SceneCapture, ACaptureThatRequestsAnotherIsServedByTheNextFrame)
	{
		ACaptureRecorderActor* Actor = Spawn();
		// Moves the actor from inside its own capture, which requests another. If that were served
		// at once, the capture would keep triggering itself; instead the count rises by one per
		// frame.
		Actor->Capture->WhileCapturing = [Actor] { Actor->SetActorLocation(Actor->GetActorLocation() + FVector(1.0, 0.0, 0.0)); };
		Actor->SetActorLocation(FVector(1.0, 0.0, 0.0));
		Frame.Run(0.016f);
		EXPECT_EQ(Actor->Capture->Captures, 1);
		Frame.Run(0.016f);
		EXPECT_EQ(Actor->Capture->Captures, 2);
	}

	TEST_F(SceneCapture, ARequestOfADestroyedCaptureIsDropped)
	{
		ACaptureRecorderActor* Actor = Spawn();
		Actor->SetActorLocation(FVector(1.0, 0.0, 0.0));
		// Destroyed between the request and the frame that would have served it, so the count
		// stays 0.
		Actor->Destroy();
		Frame.Run(0.016f);
		EXPECT_EQ(Actor->Capture->Captures, 0);
	}

	TEST_F(SceneCapture, TheRendererDrawsTheViewOnTheRenderThreadIntoTheTarget)
	{
		ACaptureRecorderActor* Actor = Spawn();
		Actor->SetActorLocation(FVector(5.0, 6.0, 7.0));
		Actor->Capture->FOVAngle = 54.0f;
		Actor->Capture->PostProcessSettings.bOverride_CameraISO = true;
		Actor->Capture->PostProcessSettings.CameraISO = 400.0f;
		UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(Actor->Capture, TEXT("RenderTarget"), RF_Transient);
		Target->InitCustomFormat(4, 2, PF_B8G8R8A8, false);
		Actor->Capture->TextureTarget = Target;
		const std::thread::id GameThread = std::this_thread::get_id();
		// Starts as the game thread, so the comparison below also fails if the renderer was never
		// called.
		std::thread::id DrawThread = GameThread;
		UE::StandIn::FSceneCaptureView Seen;
		UE::StandIn::SetSceneCaptureRenderer([&](const UE::StandIn::FSceneCaptureView& View) {
			DrawThread = std::this_thread::get_id();
			Seen = View;
			TArray<FColor> Pixels;
			// The renderer returns one colour per pixel of the view, here 4 x 2 = 8.
			Pixels.Init(FColor(1, 2, 3, 4), View.Size.X * View.Size.Y);
			return Pixels;
		});
		Actor->Capture->CaptureScene();
		TArray<FColor> Pixels;
		// The read comes after the capture was queued and waits for it, so the values the renderer
		// recorded can be checked from here on.
		ASSERT_TRUE(Target->GameThread_GetRenderTargetResource()->ReadPixels(Pixels));
		EXPECT_NE(DrawThread, GameThread);
		EXPECT_EQ(Seen.World, Frame.GetEditorWorld());
		EXPECT_EQ(Seen.ViewTransform.GetLocation(), FVector(5.0, 6.0, 7.0));
		EXPECT_EQ(Seen.FOVAngle, 54.0f);
		EXPECT_EQ(Seen.PostProcessSettings.CameraISO, 400.0f);
		EXPECT_EQ(Seen.Size, FIntPoint(4, 2));
		ASSERT_EQ(Pixels.Num(), 8);
		// The last of the eight pixels, so the picture reached the end of the target.
		EXPECT_EQ(Pixels[7], FColor(1, 2, 3, 4));
	}

	TEST_F(SceneCapture, EveryForcedEndOfFrameUpdateIsCounted)
	{
		UWorld* World = Frame.GetEditorWorld();
		const int32 Before = UE::StandIn::GetNumEndOfFrameUpdates(*World);
		World->SendAllEndOfFrameUpdates();
		World->SendAllEndOfFrameUpdates();
		EXPECT_EQ(UE::StandIn::GetNumEndOfFrameUpdates(*World), Before + 2);
		Frame.Run(0.016f);
		// Two forced updates and the one that the frame makes itself give three.
		EXPECT_EQ(UE::StandIn::GetNumEndOfFrameUpdates(*World), Before + 3);
		ASSERT_NE(World->Scene, nullptr);
		EXPECT_EQ(World->Scene->GetWorld(), World);
	}

	// Not a fixture test, so it boots its own editor frame.
	TEST(ImageUtils, ATextureFromPixelsHoldsThemAndCanDropTheirAlpha)
	{
		FEditorFrame Frame;
		const TArray<FColor> Pixels({FColor(1, 2, 3, 0), FColor(4, 5, 6, 7)});
		UTexture2D* Kept = FImageUtils::CreateTexture2D(2, 1, Pixels, GetTransientPackage(), TEXT("Kept"), RF_NoFlags, FCreateTexture2DParameters());
		ASSERT_NE(Kept, nullptr);
		EXPECT_EQ(FIntPoint(Kept->GetSizeX(), Kept->GetSizeY()), FIntPoint(2, 1));
		EXPECT_EQ(UE::StandIn::GetTexturePixels(*Kept), Pixels);
		FCreateTexture2DParameters Opaque;
		Opaque.bUseAlpha = false;
		UTexture2D* Flat = FImageUtils::CreateTexture2D(2, 1, Pixels, GetTransientPackage(), TEXT("Flat"), RF_NoFlags, Opaque);
		// Without alpha, the first pixel's 0 becomes 255 and its colour stays.
		EXPECT_EQ(UE::StandIn::GetTexturePixels(*Flat)[0], FColor(1, 2, 3, 255));
		// 3 x 1 needs three pixels and only two are given, so no texture is made.
		EXPECT_EQ(FImageUtils::CreateTexture2D(3, 1, Pixels, GetTransientPackage(), TEXT("Short"), RF_NoFlags, Opaque), nullptr);
	}
}
