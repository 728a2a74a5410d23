// Scene captures draw on the render thread while the game thread moves, captures again and reads
// the target back: run under ThreadSanitizer too (see scripts/test).
#include "CaptureRecorders.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "RenderingThread.h"
#include "SceneInterface.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
	TEST(SceneCaptureThreads, CapturesDrawnOnTheRenderThreadAreReadBackInOrder)
	{
		StartRenderingThread();
		UWorld* World = UWorld::CreateWorld(EWorldType::Editor, TEXT("/Game/Maps/CaptureThreads"));
		ACaptureRecorderActor* Actor = World->SpawnActor<ACaptureRecorderActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(Actor->Capture, TEXT("RenderTarget"), RF_Transient);
		Target->InitCustomFormat(16, 8, PF_B8G8R8A8, false);
		Actor->Capture->TextureTarget = Target;
		std::atomic<int32> Drawn = 0;
		UE::StandIn::SetSceneCaptureRenderer([&Drawn](const UE::StandIn::FSceneCaptureView& View) {
			++Drawn;
			TArray<FColor> Pixels;
			Pixels.Init(FColor(uint8(View.ViewTransform.GetLocation().X), 0, 0, 255), View.Size.X * View.Size.Y);
			return Pixels;
		});
		for (int32 Step = 1; Step <= 50; ++Step)
		{
			Actor->SetActorLocation(FVector(Step, 0.0, 0.0));
			World->Tick(LEVELTICK_All, 0.016f);
			if (Step % 10 != 0) continue;
			TArray<FColor> Pixels;
			ASSERT_TRUE(Target->GameThread_GetRenderTargetResource()->ReadPixels(Pixels));
			EXPECT_EQ(Pixels.Last().R, Step);
		}
		FlushRenderingCommands();
		EXPECT_EQ(Drawn.load(), 50);
		EXPECT_EQ(Actor->Capture->Captures, 50);
		UE::StandIn::SetSceneCaptureRenderer(nullptr);
		World->DestroyWorld();
		StopRenderingThread();
		CollectGarbage();
	}
}
