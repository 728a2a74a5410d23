// Scene captures draw on the render thread while the game thread moves, captures again and reads
// the target back: run under ThreadSanitizer too (see scripts/test).
#include "CaptureRecorders.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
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

	// The renderer module's own drawing: the game thread gathers each capture's view while the
	// render thread draws the previous one.
	TEST(SceneCaptureThreads, TheRendererDrawsACubeTheGameThreadKeepsMoving)
	{
		StartRenderingThread();
		UE::StandIn::MakeEngineBasicShapes();
		UWorld* World = UWorld::CreateWorld(EWorldType::Editor, TEXT("/Game/Maps/RendererThreads"));
		ACaptureRecorderActor* Actor = World->SpawnActor<ACaptureRecorderActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(Actor->Capture, TEXT("RenderTarget"), RF_Transient);
		Target->InitCustomFormat(64, 32, PF_B8G8R8A8, false);
		Actor->Capture->TextureTarget = Target;
		AActor* Cube = World->SpawnActor<AActor>(FVector(400.0, 0.0, 0.0), FRotator::ZeroRotator);
		UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Cube, TEXT("Mesh"));
		Cube->AddOwnedComponent(Mesh);
		Cube->SetRootComponent(Mesh);
		Mesh->RegisterComponent();
		Mesh->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Cube")));
		for (int32 Step = 1; Step <= 40; ++Step)
		{
			// Across the view, left to right, as the captures follow.
			Cube->SetActorLocation(FVector(400.0, -200.0 + 10.0 * Step, 0.0));
			Actor->SetActorLocation(FVector(0.0, 0.0, 0.01 * Step));
			World->Tick(LEVELTICK_All, 0.016f);
		}
		TArray<FColor> Pixels;
		ASSERT_TRUE(Target->GameThread_GetRenderTargetResource()->ReadPixels(Pixels));
		// The cube ended at y = 200, right of the middle; the sky is left of it.
		EXPECT_NE(Pixels[16 * 64 + 50], Pixels[16 * 64 + 8]);
		EXPECT_EQ(Actor->Capture->Captures, 40);
		World->DestroyWorld();
		StopRenderingThread();
		CollectGarbage();
	}
}
