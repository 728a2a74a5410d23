// The lens distortion node's HLSL as the renderer runs a post-process material of it on the CPU
// Vulkan device: a camera with a barrel distortion bends the checkerboard plane's straight edges
// in the rendered picture, a neutral lens keeps them straight, and a material that cannot run
// leaves the picture as it is with one warning, its shader compiled once however its parameters move.
#include "MaterialGraph.h"

#include "Camera/CameraActor.h"
#include "Components/StaticMeshComponent.h"
#include "EditorFrame.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "LevelEditorViewport.h"
#include "LogCapture.h"
#include "Materials/MaterialExpressionCustom.h"
#include "Materials/MaterialExpressionSceneTexture.h"
#include "Materials/MaterialExpressionVectorParameter.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "StageActors.h"
#include "TestViewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
	constexpr FIntPoint PictureSize(1920, 1080);

	class RenderedDistortion : public testing::Test
	{
	protected:
		void SetUp() override
		{
			UWorld* World = Frame.GetEditorWorld();
			Camera = World->SpawnActor<ACameraActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			Camera->GetCameraComponent()->SetFieldOfView(60.0f);
			Camera->GetCameraComponent()->PostProcessBlendWeight = 1.0f;
			// The calibration plane straight ahead, upright, facing the camera, above the middle.
			UMaterial* Checkerboard = LoadObject<UMaterial>(nullptr, TEXT("/Vantor/Materials/Mat_VN_Checkerboard.Mat_VN_Checkerboard"));
			if (!Checkerboard)
			{
				Checkerboard = NewObject<UMaterial>(CreatePackage(TEXT("/Vantor/Materials/Mat_VN_Checkerboard")), TEXT("Mat_VN_Checkerboard"), RF_Public | RF_Standalone);
			}
			AActor* Plane = StageTest::SpawnBasicShape(*World, TEXT("Plane"), FTransform(FRotator(0.0, 90.0, 90.0), FVector(1500.0, 0.0, 250.0), FVector(8.0, 4.0, 1.0)), Checkerboard);
			ASSERT_NE(Plane, nullptr);
			Client.SetActorLock(Camera);
			Client.bLockedCameraView = true;
			Viewport = std::make_unique<FTestViewport>(&Client, PictureSize);
			Client.Viewport = Viewport.get();
		}
		void TearDown() override { Client.Viewport = nullptr; }

		// A post-process material reading the frame where the lens node says, its pins fed by
		// parameters of their names (the centre and focal lengths by vectors).
		UMaterialInstanceDynamic* LensMaterial(const TCHAR* Name, float K1)
		{
			UMaterial* Material = NewTestMaterial(Name);
			UVantorLensDistortion* Node = AddExpression<UVantorLensDistortion>(Material);
			for (int32 Index = 0; Index < Node->Inputs.Num(); ++Index)
			{
				const FString PinName = Node->Inputs[Index].InputName.ToString();
				FExpressionInput& Pin = Node->Inputs[Index].Input;
				if (PinName == TEXT("inUV")) WireTextureCoordinate(Material, Pin, 0);
				else if (PinName == TEXT("FxFy") || PinName == TEXT("CxCy"))
				{
					UMaterialExpressionVectorParameter* Vector = AddExpression<UMaterialExpressionVectorParameter>(Material);
					Vector->ParameterName = *PinName;
					Vector->DefaultValue = PinName == TEXT("FxFy") ? FLinearColor(1.0f, 1.0f, 0.0f, 0.0f) : FLinearColor(0.5f, 0.5f, 0.0f, 0.0f);
					Pin.Expression = Vector;
				}
				else WireScalarParameter(Material, Pin, *PinName);
			}
			UMaterialExpressionSceneTexture* Read = AddExpression<UMaterialExpressionSceneTexture>(Material);
			Read->Coordinates.Expression = Node;
			Material->EmissiveColor.Expression = Read;
			UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Material, GetTransientPackage());
			Instance->SetScalarParameterValue(TEXT("k1"), K1);
			Instance->SetScalarParameterValue(TEXT("squeeze"), 1.0f);
			Instance->SetScalarParameterValue(TEXT("overscan"), 1.0f);
			return Instance;
		}

		TArray<FColor> Render()
		{
			Client.Invalidate();
			Frame.Run(1.0f / 30.0f);
			TArray<FColor> Pixels;
			EXPECT_TRUE(Viewport->ReadPixels(Pixels));
			return Pixels;
		}

		// How far the plane's top edge strays at its middle from the line through its ends, in rows.
		static double TopEdgeBow(const TArray<FColor>& Pixels)
		{
			// The squares are greys, the sky is not, and what the lens pulls in from outside the frame is black.
			const auto IsSquare = [](FColor Pixel) { return Pixel.R == Pixel.G && Pixel.G == Pixel.B && Pixel != FColor(0, 0, 0, 255); };
			const auto TopOfPlane = [&](int32 X) {
				for (int32 Y = 0; Y < PictureSize.Y; ++Y)
				{
					if (IsSquare(Pixels[Y * PictureSize.X + X])) return Y;
				}
				return -1;
			};
			int32 Left = 0, Right = PictureSize.X - 1;
			while (Left < Right && TopOfPlane(Left) < 0) ++Left;
			while (Right > Left && TopOfPlane(Right) < 0) --Right;
			// A little inside the corners, where the edge is the edge.
			const int32 Inset = (Right - Left) / 20;
			const int32 A = Left + Inset, B = Right - Inset, Middle = (A + B) / 2;
			EXPECT_GE(TopOfPlane(A), 0);
			EXPECT_GE(TopOfPlane(Middle), 0);
			return TopOfPlane(Middle) - (TopOfPlane(A) + TopOfPlane(B)) / 2.0;
		}

		FEditorFrame Frame;
		FLevelEditorViewportClient Client{nullptr};
		std::unique_ptr<FTestViewport> Viewport;
		ACameraActor* Camera = nullptr;
	};

	TEST_F(RenderedDistortion, ABarrelLensBendsTheCheckerboardsEdgesAndANeutralOneKeepsThemStraight)
	{
		const double Undistorted = TopEdgeBow(Render());
		EXPECT_LE(std::abs(Undistorted), 1.0);

		Camera->GetCameraComponent()->PostProcessSettings.AddBlendable(LensMaterial(TEXT("M_NeutralLens"), 0.0f), 1.0f);
		const double Neutral = TopEdgeBow(Render());
		EXPECT_LE(std::abs(Neutral), 1.0) << "no distortion keeps the edge straight";

		Camera->GetCameraComponent()->PostProcessSettings.WeightedBlendables.Array.Reset();
		Camera->GetCameraComponent()->PostProcessSettings.AddBlendable(LensMaterial(TEXT("M_BarrelLens"), -0.4f), 1.0f);
		const double Barrel = TopEdgeBow(Render());
		EXPECT_GT(std::abs(Barrel), 3.0) << "the barrel bends the edge";
		std::printf("top edge bow: undistorted %.1f, neutral %.1f, barrel %.1f rows\n", Undistorted, Neutral, Barrel);
	}

	TEST_F(RenderedDistortion, AMaterialThatCannotRunLeavesThePictureWithOneWarning)
	{
		const TArray<FColor> Before = Render();
		FLogCapture Log;
		UMaterial* Plain = NewTestMaterial(TEXT("M_NotAFrameRead"));
		WireConstant(Plain, Plain->EmissiveColor, 0.5f);
		Camera->GetCameraComponent()->PostProcessSettings.AddBlendable(Plain, 1.0f);
		const TArray<FColor> After = Render();
		Render();
		EXPECT_EQ(After, Before);
		int32 Warnings = 0;
		for (const FLogCapture::FLine& Line : Log.Lines()) Warnings += Line.Text.Contains(TEXT("M_NotAFrameRead")) ? 1 : 0;
		EXPECT_EQ(Warnings, 1);
	}

	TEST_F(RenderedDistortion, AShaderThatDoesNotCompileIsCompiledOnceAndWarnedOnceWhileItsParameterMoves)
	{
		const TArray<FColor> Before = Render();
		FLogCapture Log;
		UMaterial* Material = NewTestMaterial(TEXT("M_BrokenLens"));
		UMaterialExpressionCustom* Broken = AddExpression<UMaterialExpressionCustom>(Material);
		Broken->OutputType = CMOT_Float2;
		Broken->Inputs.AddDefaulted();
		Broken->Inputs[0].InputName = TEXT("Focus");
		WireScalarParameter(Material, Broken->Inputs[0].Input, TEXT("Focus"));
		Broken->Inputs[1].InputName = TEXT("UV");
		WireTextureCoordinate(Material, Broken->Inputs[1].Input, 0);
		Broken->Code = TEXT("return UV * Focus + NoSuchFunction(Focus);");
		UMaterialExpressionSceneTexture* Read = AddExpression<UMaterialExpressionSceneTexture>(Material);
		Read->Coordinates.Expression = Broken;
		Material->EmissiveColor.Expression = Read;
		UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Material, GetTransientPackage());
		Camera->GetCameraComponent()->PostProcessSettings.AddBlendable(Instance, 1.0f);
		// A focus pull: a new value every frame.
		for (const float Focus : {1.0f, 1.01f, 1.02f, 1.03f, 1.04f, 1.05f})
		{
			Instance->SetScalarParameterValue(TEXT("Focus"), Focus);
			EXPECT_EQ(Render(), Before);
		}
		int32 Compiles = 0, Warnings = 0;
		for (const FLogCapture::FLine& Line : Log.Lines())
		{
			if (!Line.Text.Contains(TEXT("M_BrokenLens"))) continue;
			Compiles += Line.Text.Contains(TEXT("Compiling the shader")) ? 1 : 0;
			Warnings += Line.Verbosity == ELogVerbosity::Warning ? 1 : 0;
		}
		EXPECT_EQ(Compiles, 1);
		EXPECT_EQ(Warnings, 1);
	}
}
