// The CPU scene renderer behind the engine's seams: a level viewport locked to a cine camera and
// a scene capture, drawn from a real editor world of basic shapes.
#include "CineCameraActor.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Components/StaticMeshComponent.h"
#include "EditorFrame.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "LevelEditorViewport.h"
#include "Materials/Material.h"
#include "StageActors.h"
#include "TestViewport.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
	// Default size for Render. Its width, 1920, is also the figure written into the width and
	// offset formulas of the tests below, so changing one means changing the other.
	constexpr FIntPoint FullHD(1920, 1080);
	// Comparing two FColor values takes in the alpha, so a bar pixel matches only when it is
	// opaque as well as black.
	const FColor Black(0, 0, 0, 255);

	// Pixels are stored row by row from the top left: in a 480 x 270 picture the centre (240, 135)
	// is index 135 * 480 + 240 = 65040. Pixels must hold Size.X * Size.Y entries before At is
	// used.
	struct FPicture
	{
		TArray<FColor> Pixels;
		FIntPoint Size;

		FColor At(int32 X, int32 Y) const { return Pixels[Y * Size.X + X]; }
		// The first and last column of the row whose pixel differs from Background; -1, -1 for none.
		std::pair<int32, int32> SpanInRow(int32 Y, FColor Background) const
		{
			// First is set once and Last moves on with each differing pixel, so background pixels
			// in between count as part of the span.
			int32 First = -1, Last = -1;
			for (int32 X = 0; X < Size.X; ++X)
			{
				if (At(X, Y) == Background) continue;
				if (First < 0) First = X;
				Last = X;
			}
			return {First, Last};
		}
		int32 Count(const TFunction<bool(FColor)>& Test) const
		{
			int32 Matches = 0;
			for (const FColor& Pixel : Pixels) Matches += Test(Pixel) ? 1 : 0;
			return Matches;
		}
	};

	// The sums are done in int, so doubling a byte cannot wrap. The margin of 20 rejects black and
	// near-black: (200, 60, 60) passes as 200 > 140, while grey 100 fails as 100 < 220.
	bool IsReddish(FColor Pixel) { return Pixel.R > 2 * Pixel.G + 20 && Pixel.R > 2 * Pixel.B + 20; }
	bool IsGrey(FColor Pixel) { return Pixel.R == Pixel.G && Pixel.G == Pixel.B; }

	// The tests set the lens through Cine, place shapes with Spawn, then call Render and judge the
	// pixels. The camera stands at the origin without rotation, so world X is the distance ahead
	// and positive Y lies to the right in the picture.
	class SceneRendering : public testing::Test
	{
	protected:
		void SetUp() override
		{
			Camera = Frame.GetEditorWorld()->SpawnActor<ACineCameraActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			Client.SetActorLock(Camera);
			Client.bLockedCameraView = true;
		}
		// The client holds a plain pointer to the viewport, and Viewport, declared after Client,
		// is destroyed before it. Clearing the pointer first keeps the client from reaching a dead
		// viewport.
		void TearDown() override { Client.Viewport = nullptr; }

		UCineCameraComponent& Cine() const { return *Camera->GetCineCameraComponent(); }

		AActor* Spawn(const TCHAR* Shape, const FVector& Location, FLinearColor Colour, const FRotator& Rotation = FRotator::ZeroRotator)
		{
			return StageTest::SpawnBasicShape(*Frame.GetEditorWorld(), Shape, FTransform(Rotation, Location), StageTest::MakeColourMaterial(Colour));
		}

		// What the locked level viewport shows after one editor frame.
		FPicture Render(FIntPoint Size = FullHD)
		{
			// The viewport is kept between calls of the same size. On a change the client lets go
			// of the old one before the assignment destroys it.
			if (!Viewport || Viewport->GetSizeXY() != Size)
			{
				Client.Viewport = nullptr;
				Viewport = std::make_unique<FTestViewport>(&Client, Size);
				Client.Viewport = Viewport.get();
			}
			// The order matters: the redraw is requested, one editor frame carries it out, and
			// only then are the pixels read.
			Client.Invalidate();
			Frame.Run(1.0f / 30.0f);
			FPicture Picture{{}, Size};
			// An ASSERT macro returns without a value, so it cannot stand in a function that
			// returns a picture.
			EXPECT_TRUE(Viewport->ReadPixels(Picture.Pixels));
			return Picture;
		}

		// Members are destroyed in reverse order, so Frame, declared first, outlives the client
		// and the viewport that work in its world.
		FEditorFrame Frame;
		FLevelEditorViewportClient Client{nullptr};
		std::unique_ptr<FTestViewport> Viewport;
		ACineCameraActor* Camera = nullptr;
	};

	TEST_F(SceneRendering, ACubeProjectsAsThePinholeModelOfTheFocalLengthAndFilmbackSays)
	{
		// 36 x 20.25 is 16:9 like the 1920 x 1080 view, so no bars cut into the picture.
		Cine().Filmback = FCameraFilmbackSettings{36.0f, 20.25f};
		// The cube's face towards the camera 1,000 cm ahead.
		AActor* Cube = Spawn(TEXT("Cube"), FVector(1050.0, 0.0, 0.0), FLinearColor(0.8f, 0.1f, 0.1f));
		for (const float FocalLength : {12.0f, 35.0f, 85.0f})
		{
			SCOPED_TRACE(FocalLength);
			Cine().SetCurrentFocalLength(FocalLength);
			// The pass before left the cube 50 cm to the side.
			Cube->SetActorLocation(FVector(1050.0, 0.0, 0.0));
			const FPicture Centred = Render();
			// The corner serves as background: even at 85 mm the centred cube is only about 453
			// pixels wide and stays far from it.
			const FColor Sky = Centred.At(0, 0);
			const auto [Left, Right] = Centred.SpanInRow(FullHD.Y / 2, Sky);
			// The 100 cm face at 1,000 cm covers FocalLength * 100 / 1000 mm of a 36 mm wide
			// sensor, scaled to 1920 pixels: 64 pixels at 12 mm, about 187 at 35 mm and 453 at 85
			// mm.
			const double ModelWidth = 1920.0 * FocalLength * 100.0 / (36.0 * 1000.0);
			EXPECT_NEAR(Right - Left + 1, ModelWidth, 2.0);
			EXPECT_TRUE(IsReddish(Centred.At(FullHD.X / 2, FullHD.Y / 2)));

			Cube->SetActorLocation(FVector(1050.0, 50.0, 0.0));
			const FPicture Moved = Render();
			const auto [MovedLeft, MovedRight] = Moved.SpanInRow(FullHD.Y / 2, Sky);
			// Half the face's width, so half the pixels: 32 at 12 mm. The cube now reaches from Y
			// 0 to 100, its left side edge-on to the camera, so the front face still sets both
			// ends of the span and the midpoints can be compared.
			const double ModelOffset = 1920.0 * FocalLength * 50.0 / (36.0 * 1000.0);
			EXPECT_NEAR((MovedLeft + MovedRight) / 2.0 - (Left + Right) / 2.0, ModelOffset, 2.0);
		}
	}

	TEST_F(SceneRendering, AnAspectRatioConstraintLetterboxesThePictureWithBlackBars)
	{
		// A 2.39:1 filmback in a 16:9 view leaves about 803 of the 1080 rows for the picture and
		// about 138 for each bar.
		Cine().Filmback = FCameraFilmbackSettings{36.0f, 36.0f / 2.39f};
		Spawn(TEXT("Cube"), FVector(1050.0, 0.0, 0.0), FLinearColor(0.1f, 0.6f, 0.1f));
		const FPicture Picture = Render();
		// Both scans follow the middle column only and stop at the first pixel that is not black;
		// the bounds end them if the whole column is black.
		int32 Top = 0, Bottom = FullHD.Y - 1;
		while (Top < FullHD.Y && Picture.At(FullHD.X / 2, Top) == Black) ++Top;
		while (Bottom >= 0 && Picture.At(FullHD.X / 2, Bottom) == Black) --Bottom;
		EXPECT_NEAR(Bottom - Top + 1, 1920.0 / 2.39, 1.0);
		EXPECT_NEAR(Top, FullHD.Y - 1 - Bottom, 1.0) << "the bars share the rest";
		for (int32 Y = 0; Y < FullHD.Y; ++Y)
		{
			// The scans saw one column, so the rows they took for bars are now checked over their
			// full width.
			if (Y >= Top && Y <= Bottom) continue;
			const auto [First, Last] = Picture.SpanInRow(Y, Black);
			ASSERT_EQ(First, -1) << "row " << Y << " of a bar is not black";
		}

		// Off, the same camera fills the view and keeps its horizontal field of view.
		Cine().bConstrainAspectRatio = false;
		const FPicture Unconstrained = Render();
		EXPECT_NE(Unconstrained.At(FullHD.X / 2, 0), Black);
		EXPECT_NE(Unconstrained.At(FullHD.X / 2, FullHD.Y - 1), Black);
	}

	TEST_F(SceneRendering, ShapesAreDepthTestedLitAndOnlyWhatIsShownIsDrawn)
	{
		Cine().Filmback = FCameraFilmbackSettings{36.0f, 20.25f};
		Cine().SetCurrentFocalLength(24.0f);
		// A red cube in front of a larger green sphere: the cube hides the sphere's middle.
		AActor* Cube = Spawn(TEXT("Cube"), FVector(800.0, 0.0, 0.0), FLinearColor(0.8f, 0.05f, 0.05f));
		// Scaled by 3, the sphere is 300 cm across and appears about 80 pixels wide, against some
		// 43 for the cube's front face at 750 cm. That leaves more green than red in view.
		AActor* Sphere = Spawn(TEXT("Sphere"), FVector(1200.0, 0.0, 0.0), FLinearColor(0.05f, 0.6f, 0.05f));
		Sphere->GetRootComponent()->SetRelativeScale3D(FVector(3.0, 3.0, 3.0));
		const FPicture Both = Render(FIntPoint(480, 270));
		EXPECT_TRUE(IsReddish(Both.At(240, 135)));
		const int32 Red = Both.Count(&IsReddish);
		const int32 Green = Both.Count([](FColor Pixel) { return Pixel.G > 2 * Pixel.R + 20; });
		EXPECT_GT(Red, 0);
		EXPECT_GT(Green, Red) << "the sphere shows around the cube";

		// A hidden actor and a hidden component are not drawn.
		Cube->SetIsTemporarilyHiddenInEditor(true);
		EXPECT_EQ(Render(FIntPoint(480, 270)).Count(&IsReddish), 0);
		// Shown again first, so that the next check rests on the component's visibility alone.
		Cube->SetIsTemporarilyHiddenInEditor(false);
		StageTest::GetShapeComponent(*Cube)->SetVisibility(false);
		const FPicture WithoutCube = Render(FIntPoint(480, 270));
		EXPECT_EQ(WithoutCube.Count(&IsReddish), 0);
		EXPECT_GT(WithoutCube.At(240, 135).G, 2 * WithoutCube.At(240, 135).R) << "the sphere behind shows";
	}

	TEST_F(SceneRendering, ShowingOnlyTheCheckerboardHidesEveryOtherActor)
	{
		Cine().Filmback = FCameraFilmbackSettings{36.0f, 20.25f};
		// The camera's calibration plane as the camera actor makes it, with the plug-in's material.
		UMaterial* Checkerboard = NewObject<UMaterial>(CreatePackage(TEXT("/Vantor/Materials/Mat_VN_Checkerboard")), TEXT("Mat_VN_Checkerboard"), RF_Public | RF_Standalone);
		UStaticMeshComponent* Plane = NewObject<UStaticMeshComponent>(Camera, TEXT("CheckerboardPlane"));
		Plane->AttachToComponent(Camera->GetRootComponent(), FAttachmentTransformRules::KeepRelativeTransform);
		Camera->AddOwnedComponent(Plane);
		Camera->AddInstanceComponent(Plane);
		Plane->RegisterComponent();
		Plane->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Plane.Plane")));
		Plane->SetMaterial(0, Checkerboard);
		// The basic plane lies flat with its normal up. This roll and yaw stand it upright with
		// the normal pointing back along X at the camera.
		Plane->SetRelativeRotation(FRotator(0.0, 90.0, 90.0));
		Plane->SetRelativeLocation(FVector(1500.0, 0.0, 0.0));
		Plane->SetRelativeScale3D(FVector(4.0, 4.0, 1.0));
		AActor* Behind = Spawn(TEXT("Cube"), FVector(3000.0, 0.0, 0.0), FLinearColor(0.8f, 0.05f, 0.05f));
		// 2,000 cm wide with its near face at 2,000 cm, the cube reaches well past the 400 cm
		// plane at 1,500 cm, so red shows around it.
		Behind->GetRootComponent()->SetRelativeScale3D(FVector(20.0, 20.0, 20.0));

		const FPicture Scene = Render(FIntPoint(480, 270));
		// Without red here, finding none later would prove nothing.
		EXPECT_GT(Scene.Count(&IsReddish), 0);
		// What the camera does with no Simulcam set-up: every other actor hidden in the editor.
		for (AActor* Actor : Frame.GetEditorWorld()->GetCurrentLevel()->Actors)
		{
			// The level's list can hold null entries. The camera is left out because the plane is
			// its component and would vanish with it.
			if (Actor && Actor != Camera) Actor->SetIsTemporarilyHiddenInEditor(true);
		}
		const FPicture OnlyCheckerboard = Render(FIntPoint(480, 270));
		EXPECT_EQ(OnlyCheckerboard.Count(&IsReddish), 0);
		const FColor Sky = OnlyCheckerboard.At(0, 0);
		EXPECT_GT(OnlyCheckerboard.Count([](FColor Pixel) { return IsGrey(Pixel) && Pixel.R > 150; }), 100) << "light squares";
		EXPECT_GT(OnlyCheckerboard.Count([](FColor Pixel) { return IsGrey(Pixel) && Pixel.R < 60; }), 100) << "dark squares";
		// Only sky and pure greys may remain, so a tint on the squares fails too.
		EXPECT_EQ(OnlyCheckerboard.Count([&](FColor Pixel) { return Pixel != Sky && !IsGrey(Pixel); }), 0);
	}

	TEST_F(SceneRendering, ASceneCaptureDrawsItsViewAndKeepsToItsShowOnlyAndHiddenLists)
	{
		AActor* Red = Spawn(TEXT("Cube"), FVector(600.0, -120.0, 0.0), FLinearColor(0.8f, 0.05f, 0.05f));
		AActor* Blue = Spawn(TEXT("Cylinder"), FVector(600.0, 120.0, 0.0), FLinearColor(0.05f, 0.05f, 0.8f));
		AActor* Holder = Frame.GetEditorWorld()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		USceneCaptureComponent2D* Capture = NewObject<USceneCaptureComponent2D>(Holder, TEXT("Capture"));
		Holder->AddOwnedComponent(Capture);
		Holder->SetRootComponent(Capture);
		Capture->RegisterComponent();
		// Moving the component triggers no capture; the tests ask for each picture through
		// CaptureScene.
		Capture->bCaptureOnMovement = false;
		Capture->FOVAngle = 60.0f;
		Capture->TextureTarget = NewObject<UTextureRenderTarget2D>(Capture, TEXT("Target"), RF_Transient);
		Capture->TextureTarget->InitCustomFormat(320, 180, PF_B8G8R8A8, false);
		// Captures and reads back at once, so each call reflects the lists and the mode as they
		// stand at that moment.
		const auto Capture2D = [&] {
			Capture->CaptureScene();
			FPicture Picture{{}, FIntPoint(320, 180)};
			EXPECT_TRUE(Capture->TextureTarget->GameThread_GetRenderTargetResource()->ReadPixels(Picture.Pixels));
			return Picture;
		};
		const auto IsBlue = [](FColor Pixel) { return Pixel.B > 2 * Pixel.R + 20 && Pixel.B > 2 * Pixel.G; };

		const FPicture Everything = Capture2D();
		EXPECT_GT(Everything.Count(&IsReddish), 0);
		EXPECT_GT(Everything.Count(IsBlue), 0);
		// The cube is left of the view's middle, the cylinder right of it.
		EXPECT_TRUE(IsReddish(Everything.At(160 - 55, 90)));
		EXPECT_TRUE(IsBlue(Everything.At(160 + 55, 90)));

		Capture->HiddenActors.Add(Red);
		EXPECT_EQ(Capture2D().Count(&IsReddish), 0);
		// Emptied so that the show-only checks are not helped by the hidden list.
		Capture->HiddenActors.Reset();

		Capture->PrimitiveRenderMode = ESceneCapturePrimitiveRenderMode::PRM_UseShowOnlyList;
		Capture->ShowOnlyComponents.Add(StageTest::GetShapeComponent(*Red));
		const FPicture OnlyRed = Capture2D();
		EXPECT_GT(OnlyRed.Count(&IsReddish), 0);
		EXPECT_EQ(OnlyRed.Count(IsBlue), 0);
		// The red component has to leave its list before the blue actor joins the other one, or
		// both shapes would be allowed.
		Capture->ShowOnlyComponents.Reset();
		Capture->ShowOnlyActors.Add(Blue);
		const FPicture OnlyBlue = Capture2D();
		EXPECT_EQ(OnlyBlue.Count(&IsReddish), 0);
		EXPECT_GT(OnlyBlue.Count(IsBlue), 0);
	}
}
