/*
 * Checks how a snapshot actor gets the picture its brush shows, either by capturing the scene or
 * from the thumbnail the core stores. ReloadBrushForSnapshot drives both: with true it asks for a
 * new render, with false it shows a stored thumbnail and captures only if there is none. A capture
 * passes from the render target to the core's buffer and to the brush's texture, and the tests
 * read each of these along with the views the fixture's renderer recorded. Since that renderer
 * fills every view with one known colour of alpha 0, the expected bytes are known at each stage.
 */
#include "Snapshots/SnapshotSession.h"

#include "Camera/LensViewCases.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CineCameraComponent.h"
#include "Engine/Texture2D.h"
#include "Equipment/EditorProfileHandlers.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Misc/Paths.h"
#include "RenderingThread.h"
#include "UObject/UObjectIterator.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewports/VirtualCameraViewportClient.h"

#include "Tessaly/API/CamApi.h"

#include <filesystem>
#include <utility>

using namespace Tessaly::API;

namespace
{
	using FSnapshotThumbnails = FSnapshotSession;

	// Returns a copy of the pixels, or an empty array when the brush holds no texture, so callers
	// check the count before they index it.
	TArray<FColor> BrushPixels(ASnapshotActor& Actor)
	{
		const UTexture2D* Texture = Cast<UTexture2D>(Actor.GetBrush()->GetResourceObject());
		return Texture ? UE::StandIn::GetTexturePixels(*Texture) : TArray<FColor>();
	}

	void SetSnapshotLens(const FVantorIdentifier& Id, float FocalLength, float SensorWidth)
	{
		// The whole record is read first and written back, so everything but the focal length and
		// the sensor width stays as it was.
		Tessaly::SnapshotData Data;
		ASSERT_TRUE(SNAP_GetSnapshotData(Id.Identifier, &Data));
		Data.FocalLength = FocalLength;
		Data.Sensor.Width = SensorWidth;
		ASSERT_TRUE(SNAP_SetSnapshotData(Id.Identifier, &Data));
	}

	TEST_F(FSnapshotThumbnails, TheImageIsSavedInTheFolderNamedBeyondAscii)
	{
		// Taken through the snapshot system, which renders a thumbnail; a core snapshot alone
		// would have none to export yet.
		const FVantorIdentifier Id = UVantorFunctions::TakeSnapshot();
		const std::filesystem::path Project(TCHAR_TO_UTF8(*FPaths::ConvertRelativePathToFull(FPaths::ProjectDir())));
		const FString File = FPaths::ConvertRelativePathToFull(FPaths::ProjectDir()) + TEXT("Caf\u00e9 \u00dcmlaut \u65e5\u672c/Snapshot.png");
		ASSERT_TRUE(UVantorFunctions::ExportSnapshotThumbnail(Id, File));
		EXPECT_TRUE(std::filesystem::is_regular_file(Project / "Caf\xC3\xA9 \xC3\x9Cmlaut \xE6\x97\xA5\xE6\x9C\xAC" / "Snapshot.png"));
		// This is the name a lossy conversion to ASCII would make, with a question mark for each
		// character it can't hold.
		EXPECT_FALSE(std::filesystem::exists(Project / "Caf? ?mlaut ??"));
	}

	TEST_F(FSnapshotThumbnails, TheRenderTargetFollowsTheAspectRatioOnceAndTheThumbnailItsSize)
	{
		// The longer side is 512 and the aspect ratio gives the other: 512 / 2.39 = 214.2 makes a
		// height of 214, while 0.5 is upright and makes a width of 512 * 0.5 = 256.
		struct FCase
		{
			float AspectRatio;
			int32 Width;
			int32 Height;
		};
		// An aspect ratio of 0 or less counts as 1.
		const FCase Cases[] = {{16.0f / 9.0f, 512, 288}, {2.39f, 512, 214}, {0.5f, 256, 512}, {1.0f, 512, 512}, {0.0f, 512, 512}, {-2.0f, 512, 512}};
		const FVantorIdentifier Id = TakeCoreSnapshot();
		for (const FCase& Case : Cases)
		{
			// Each case needs a new actor, because an actor keeps the render target it first made.
			// The snapshot is shared, so the render is forced: from the second case on it already
			// has a thumbnail.
			ASnapshotActor* Actor = SpawnHookedActor();
			Actor->SetAspectRatio(Case.AspectRatio);
			Actor->ReloadBrushForSnapshot(Id, true);
			const UTextureRenderTarget2D* Target = Actor->Root->TextureTarget;
			ASSERT_NE(Target, nullptr);
			EXPECT_EQ(Target->GetName(), FString(TEXT("RenderTarget")));
			// A transient object is not saved with the level.
			EXPECT_TRUE(Target->HasAnyFlags(RF_Transient));
			EXPECT_EQ(FIntPoint(Target->SizeX, Target->SizeY), FIntPoint(Case.Width, Case.Height)) << Case.AspectRatio;
			Tessaly::ImageBuffer Stored;
			ASSERT_TRUE(SNAP_GetThumbnailBuffer(Id.Identifier, &Stored)) << Case.AspectRatio;
			EXPECT_EQ(FIntPoint(Stored.Width, Stored.Height), FIntPoint(Case.Width, Case.Height));
			EXPECT_EQ(Actor->GetBrush()->GetImageSize(), FVector2f(Case.Width, Case.Height));

			// A later aspect ratio leaves the render target as it is.
			Actor->SetAspectRatio(3.0f);
			Actor->ReloadBrushForSnapshot(Id, true);
			// The same object at the same size. Made anew for 3.0, its height would be about 171.
			EXPECT_EQ(Actor->Root->TextureTarget, Target);
			EXPECT_EQ(FIntPoint(Target->SizeX, Target->SizeY), FIntPoint(Case.Width, Case.Height));
			Actor->Destroy();
		}
	}

	TEST_F(FSnapshotThumbnails, TheFieldOfViewComesFromTheFocalLengthAndTheFormatWidth)
	{
		struct FCase
		{
			float FocalLength;
			float SensorWidth;
			float FieldOfView;
		};
		// The angle is 2 * atan(width / (2 * focal length)): 36 and 35 give 2 * atan(0.514) =
		// 54.43 degrees, 36 and 18 give 2 * atan(1) = 90. A focal length of 0 or less falls back
		// to 90; the formula itself would tend to 180 at 0.
		const FCase Cases[] = {{35.0f, 36.0f, 54.43f}, {0.0f, 36.0f, 90.0f}, {-5.0f, 36.0f, 90.0f}, {18.0f, 36.0f, 90.0f}};
		const FVantorIdentifier Id = TakeCoreSnapshot();
		ASnapshotActor* Actor = SpawnHookedActor();
		// Away from the origin, so the view's location can only match if it was taken from the
		// actor.
		const FVector Location(120.0, -40.0, 310.0);
		Actor->SetActorLocation(Location);
		for (const FCase& Case : Cases)
		{
			SetSnapshotLens(Id, Case.FocalLength, Case.SensorWidth);
			// The fixture's list of views only grows, so each case compares with the count just
			// before its own reload.
			const int32 Before = NumCaptures();
			Actor->ReloadBrushForSnapshot(Id, true);
			const TArray<UE::StandIn::FSceneCaptureView> Drawn = DrawnCaptures();
			ASSERT_EQ(Drawn.Num(), Before + 1) << Case.FocalLength;
			EXPECT_NEAR(Drawn.Last().FOVAngle, Case.FieldOfView, 0.01f) << Case.FocalLength;
			EXPECT_EQ(Drawn.Last().ViewTransform.GetLocation(), Location);
			EXPECT_EQ(Drawn.Last().ProjectionType, ECameraProjectionMode::Perspective);
			EXPECT_EQ(Drawn.Last().PrimitiveRenderMode, ESceneCapturePrimitiveRenderMode::PRM_RenderScenePrimitives);
			EXPECT_EQ(Drawn.Last().CaptureSource, SCS_FinalColorHDR);
		}
	}

	// With a registered viewport, so that the live camera exists, squeezed by the engine.
	class FSnapshotThumbnailViews : public FSnapshotSession
	{
	protected:
		void SetUp() override
		{
			FSnapshotSession::SetUp();
			// Sets the flag and keeps its old value in one step. The config is the class's default
			// object and outlives the test, so TearDown has to put the value back.
			bSavedUnrealAnamorphic = std::exchange(GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic, true);
			Behaviour().RegisterViewport(Viewport);
		}

		void TearDown() override
		{
			// The camera actor and the viewport go before the base class ends the session they
			// belong to.
			Behaviour().DestroyVantorCameraActor();
			Viewport.Reset();
			GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = bSavedUnrealAnamorphic;
			FSnapshotSession::TearDown();
		}

		TSharedPtr<FVirtualCameraViewportClient> Viewport = MakeShared<FVirtualCameraViewportClient>();
		bool bSavedUnrealAnamorphic = true;
	};

	// The thumbnail spans the angle of the live view at its aspect, desqueezed, with the lens's
	// own focal length and filmback height when it has them in use. An overscan widens only what
	// the camera renders for its distortion to crop: the thumbnail keeps the picture's angle.
	TEST_F(FSnapshotThumbnailViews, AMarkerFramesItsThumbnailAsTheLiveViewWasWhenTheSnapshotWasTaken)
	{
		// The render target of each of LensViewCases.
		const FIntPoint Sizes[] = {FIntPoint(512, 288), FIntPoint(512, 341), FIntPoint(512, 144), FIntPoint(512, 288)};
		// Sizes are paired with the cases by index, so a case added without its size fails to
		// compile.
		static_assert(UE_ARRAY_COUNT(Sizes) == UE_ARRAY_COUNT(LensViewCases));
		const FEditorProfileHandlers ProfileAssets;
		const FVantorIdentifier Format = AddUHDFormat();
		for (SIZE_T Index = 0; Index < UE_ARRAY_COUNT(LensViewCases); ++Index)
		{
			const FLensViewCase& Case = LensViewCases[Index];
			SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
			// An ASSERT inside a helper leaves only the helper. This wrapper stops the test as
			// well, before it measures a lens that was not equipped.
			ASSERT_NO_FATAL_FAILURE(EquipLensViewCase(Case, Format));
			// A new squeeze reaches the camera's focal length a frame after its field of view, as in the engine.
			for (int32 Settle = 0; Settle < 2; ++Settle)
			{
				Frame->Run(1.0f / 60.0f);
				Behaviour().SetCameraState();
			}
			// Read before the snapshot is taken, so the thumbnail is compared with the view as it
			// stood at that moment.
			FMinimalViewInfo Live;
			Behaviour().GetVantorCameraActor()->GetCineCameraComponent()->GetCameraView(0.0f, Live);

			const int32 Before = NumCaptures();
			const FVantorIdentifier Id = UVantorFunctions::TakeSnapshot();
			ASnapshotActor* Marker = Snapshots().GetActor(Id);
			ASSERT_NE(Marker, nullptr);
			// Taking the snapshot renders its thumbnail at once, and just one time.
			ASSERT_EQ(NumCaptures(), Before + 1);
			const UE::StandIn::FSceneCaptureView Drawn = DrawnCaptures().Last();
			EXPECT_NEAR(Drawn.FOVAngle, Case.FieldOfView, 0.01f);
			EXPECT_NEAR(Drawn.FOVAngle, UVantorFunctions::GetFOV(), 1e-3) << "the HUD's angle";
			// With an overscan the live camera's angle includes the widening, which the thumbnail
			// leaves out, so the two agree only at an overscan of 1.
			if (Case.Overscan == 1.0f)
			{
				EXPECT_NEAR(Drawn.FOVAngle, Live.FOV, 1e-3) << "the live camera's angle";
			}
			EXPECT_EQ(Drawn.Size, Sizes[Index]);
			// The target's sides are whole pixels, hence the wider tolerance: an aspect ratio of
			// 1.5 gives a height of 341.33, kept as 341, and 512 / 341 is 1.5015. The marker holds
			// the unrounded ratio, which the next check compares more closely.
			EXPECT_NEAR(Marker->GetAspectRatio(), float(Sizes[Index].X) / float(Sizes[Index].Y), 0.01f);
			// The live view's aspect is the desqueezed filmback's, as the engine makes it.
			EXPECT_NEAR(Marker->GetAspectRatio(), Live.AspectRatio, 1e-3) << "the live camera's aspect";

			// Rendered again from the snapshot, as a moved marker is, its view stays the one it was taken with.
			UVantorFunctions::SetFocalLength(70.0f);
			Marker->ReloadBrushForSnapshot(Id, true);
			// The live camera is at 70 by now, so an unchanged angle shows that the render reads
			// the snapshot's values.
			EXPECT_NEAR(DrawnCaptures().Last().FOVAngle, Case.FieldOfView, 0.01f);
		}
	}

	// A snapshot whose format has no positive width (the core refuses a NaN one) has no view: its
	// marker keeps the thumbnail it showed, renders nothing and says so once a render is asked.
	TEST_F(FSnapshotThumbnails, AFormatWithoutAPositiveWidthKeepsTheThumbnailWithOneWarning)
	{
		const FVantorIdentifier Id = TakeCoreSnapshot();
		ASnapshotActor* Actor = SpawnHookedActor();
		// A valid width first, so that there is a thumbnail to keep.
		SetSnapshotLens(Id, 35.0f, 36.0f);
		Actor->ReloadBrushForSnapshot(Id, true);
		const TArray<FColor> Shown = BrushPixels(*Actor);
		// Without this, two empty arrays would pass for a kept thumbnail below.
		ASSERT_FALSE(Shown.IsEmpty());
		for (const float Width : {0.0f, -24.0f})
		{
			SCOPED_TRACE(Width);
			SetSnapshotLens(Id, 35.0f, Width);
			// A new capture for each width, so the count below covers this reload's lines alone.
			const FLogCapture Warnings;
			const int32 Before = NumCaptures();
			Actor->ReloadBrushForSnapshot(Id, true);
			// Even a forced render draws nothing here, as there is no angle to draw with.
			EXPECT_EQ(NumCaptures(), Before);
			EXPECT_EQ(BrushPixels(*Actor), Shown);
			int32 Count = 0;
			for (const FLogCapture::FLine& Line : Warnings.Lines())
			{
				// The conditional binds last: a line adds 1 only if it is a warning and also
				// contains the text.
				Count += Line.Verbosity == ELogVerbosity::Warning && Line.Text.Contains(TEXT("has no view")) ? 1 : 0;
			}
			EXPECT_EQ(Count, 1);
		}
	}

	TEST_F(FSnapshotThumbnails, TheThumbnailReachesTheCoreAndItsFileAndShowsOpaque)
	{
		const FVantorIdentifier Id = TakeCoreSnapshot();
		ASnapshotActor* Actor = SpawnHookedActor();
		// Gives a target of 512 x 256.
		Actor->SetAspectRatio(2.0f);
		Actor->ReloadBrushForSnapshot(Id, true);
		// The reference keeps the returned temporary alive until the end of the test.
		const TArray<FColor>& Shown = BrushPixels(*Actor);
		ASSERT_EQ(Shown.Num(), 512 * 256);
		// The scene was drawn with an alpha of 0, so 255 here comes from the conversion for
		// display. The first and last pixels together show that it covered the whole image.
		EXPECT_EQ(Shown[0], FColor(200, 100, 50, 255));
		EXPECT_EQ(Shown.Last(), FColor(200, 100, 50, 255));

		// What the core keeps, after it has loaded its snapshots again from their files: the
		// rendered pixels as they were, their alpha of 0 included.
		const std::filesystem::path File = std::filesystem::path(std::getenv("HOME")) / "Project" / "Snapshots" / (std::to_string(Id.Identifier) + ".snap");
		EXPECT_TRUE(std::filesystem::exists(File));
		SNAP_ReloadSnapshots();
		Tessaly::ImageBuffer Stored;
		ASSERT_TRUE(SNAP_GetThumbnailBuffer(Id.Identifier, &Stored));
		ASSERT_EQ(FIntPoint(Stored.Width, Stored.Height), FIntPoint(512, 256));
		EXPECT_EQ(Stored.Format, Tessaly::ImageFormat::BGRA);
		// The last pixel of tightly packed rows at 4 bytes each: (131072 - 1) * 4 = byte 524284.
		const uint8* Last = Stored.Data + (512 * 256 - 1) * 4;
		// The bytes are in the order blue, green, red, alpha, so red 200 comes third.
		EXPECT_EQ(std::vector<uint8>(Last, Last + 4), std::vector<uint8>({50, 100, 200, 0}));
	}

	TEST_F(FSnapshotThumbnails, AMarkerHoldsNoSurfaceBetweenCapturesAndEachCaptureStillReachesTheCore)
	{
		const FVantorIdentifier Id = TakeCoreSnapshot();
		ASnapshotActor* Actor = SpawnHookedActor();
		// The second pass matters most: the surface let go after the first capture has to be made
		// again for the next one.
		for (int32 Capture = 1; Capture <= 2; ++Capture)
		{
			Actor->ReloadBrushForSnapshot(Id, true);
			ASSERT_EQ(NumCaptures(), Capture);
			// The target object stays with the marker; only its render resource is let go.
			ASSERT_NE(Actor->Root->TextureTarget, nullptr);
			// Only the core's thumbnail and the shown texture keep the pixels.
			EXPECT_EQ(Actor->Root->TextureTarget->GetResource(), nullptr) << Capture;
			Tessaly::ImageBuffer Stored;
			ASSERT_TRUE(SNAP_GetThumbnailBuffer(Id.Identifier, &Stored));
			// No aspect ratio was set on this actor, and the image comes out square.
			ASSERT_EQ(FIntPoint(Stored.Width, Stored.Height), FIntPoint(512, 512));
			EXPECT_EQ(std::vector<uint8>(Stored.Data, Stored.Data + 3), std::vector<uint8>({50, 100, 200})) << Capture;
			ASSERT_EQ(BrushPixels(*Actor).Num(), 512 * 512);
			EXPECT_EQ(BrushPixels(*Actor)[0], FColor(200, 100, 50, 255)) << Capture;
		}
	}

	TEST_F(FSnapshotThumbnails, AStoredThumbnailIsShownWithoutACaptureUnlessARenderIsForced)
	{
		const FVantorIdentifier Id = TakeCoreSnapshot();
		// No render is forced, but the snapshot has no thumbnail yet, so this first reload has to
		// capture one.
		SpawnHookedActor()->ReloadBrushForSnapshot(Id, false);
		EXPECT_EQ(NumCaptures(), 1);

		// A second actor has nothing of its own to show, so its pixels can only come from the
		// thumbnail stored in the core.
		ASnapshotActor* Other = SpawnHookedActor();
		Other->ReloadBrushForSnapshot(Id, false);
		EXPECT_EQ(NumCaptures(), 1);
		EXPECT_EQ(BrushPixels(*Other).Num(), 512 * 512);
		Other->ReloadBrushForSnapshot(Id, true);
		EXPECT_EQ(NumCaptures(), 2);
	}

	TEST_F(FSnapshotThumbnails, EveryStoredPixelFormatIsShownInItsOwnColours)
	{
		struct FCase
		{
			uint8 Format;
			// Its length is also the number of bytes per pixel, 3 or 4, from which the stride and
			// the offsets are worked out.
			std::vector<uint8> Pixel;
		};
		// Red 10, green 20, blue 30 in each layout; the row stride leaves a gap after each row.
		const FCase Cases[] = {{Tessaly::ImageFormat::RGB, {10, 20, 30}}, {Tessaly::ImageFormat::BGR, {30, 20, 10}},
			{Tessaly::ImageFormat::RGBA, {10, 20, 30, 0}}, {Tessaly::ImageFormat::BGRA, {30, 20, 10, 0}},
			{Tessaly::ImageFormat::ARGB, {0, 10, 20, 30}}, {Tessaly::ImageFormat::ABGR, {0, 30, 20, 10}}};
		const FVantorIdentifier Id = TakeCoreSnapshot();
		ASnapshotActor* Actor = SpawnHookedActor();
		for (const FCase& Case : Cases)
		{
			const uint16 Width = 3;
			const uint16 Height = 2;
			// Five bytes more than the pixels need: 3 * 3 + 5 = 14 for the layouts of three bytes
			// and 3 * 4 + 5 = 17 for those of four.
			const uint16 Stride = static_cast<uint16>(Width * Case.Pixel.size() + 5);
			// The gaps keep the value 77. A reader that ignored the stride would take them for
			// colour and show the second row wrongly.
			std::vector<uint8> Bytes(Stride * Height, 77);
			for (int32 Y = 0; Y < Height; ++Y)
			{
				// In a layout of three bytes, for example, the last pixel of the second row starts
				// at 1 * 14 + 2 * 3 = byte 20.
				for (int32 X = 0; X < Width; ++X) std::copy(Case.Pixel.begin(), Case.Pixel.end(), Bytes.begin() + Y * Stride + X * Case.Pixel.size());
			}
			Tessaly::ImageBuffer Image;
			// Image points into Bytes, so the vector has to outlive the call that hands the image
			// over.
			Image.Data = Bytes.data();
			Image.Width = Width;
			Image.Height = Height;
			Image.Stride = Stride;
			Image.Format = Case.Format;
			ASSERT_TRUE(SNAP_SetThumbnailBuffer(Id.Identifier, &Image)) << int32(Case.Format);
			Actor->ReloadBrushForSnapshot(Id, false);
			const TArray<FColor>& Shown = BrushPixels(*Actor);
			ASSERT_EQ(Shown.Num(), Width * Height) << int32(Case.Format);
			// Opaque for every layout, whether its alpha is stored as 0 or not stored at all.
			for (const FColor& Pixel : Shown) EXPECT_EQ(Pixel, FColor(10, 20, 30, 255)) << int32(Case.Format);
		}
		// Each picture came from the stored bytes; a capture would have hidden a wrong conversion
		// behind the scene's colour.
		EXPECT_EQ(NumCaptures(), 0);
	}

	TArray<FColor> Filled(int32 Count, FColor Color)
	{
		TArray<FColor> Colors;
		Colors.Init(Color, Count);
		return Colors;
	}

	// Stores a Width x Height thumbnail of one colour for Id.
	void StoreThumbnail(const FVantorIdentifier& Id, uint16 Width, uint16 Height, FColor Color)
	{
		std::vector<uint8> Bytes;
		// Written in the order of BGRA. The alpha is fixed at 255, so that of Color is not used.
		for (int32 Index = 0; Index < Width * Height; ++Index) Bytes.insert(Bytes.end(), {Color.B, Color.G, Color.R, 255});
		Tessaly::ImageBuffer Image;
		Image.Data = Bytes.data();
		Image.Width = Width;
		Image.Height = Height;
		Image.Format = Tessaly::ImageFormat::BGRA;
		ASSERT_TRUE(SNAP_SetThumbnailBuffer(Id.Identifier, &Image));
	}

	TEST_F(FSnapshotThumbnails, AReloadOfTheSameSizeReusesTheShownTextureAndAnotherSizeMakesANewOne)
	{
		const FVantorIdentifier Id = TakeCoreSnapshot();
		ASnapshotActor* Actor = SpawnHookedActor();
		StoreThumbnail(Id, 4, 2, FColor(255, 0, 0));
		Actor->ReloadBrushForSnapshot(Id, false);
		// A weak pointer, so the test itself does not keep the texture alive and can see it
		// collected at the end.
		const TWeakObjectPtr<UObject> First(Actor->GetBrush()->GetResourceObject());
		ASSERT_TRUE(First.IsValid());
		EXPECT_TRUE(First->GetName().StartsWith(TEXT("SnapshotThumbnail")));

		StoreThumbnail(Id, 4, 2, FColor(0, 0, 255));
		Actor->ReloadBrushForSnapshot(Id, false);
		// The same object with new pixels: the picture was replaced inside the texture.
		EXPECT_EQ(Actor->GetBrush()->GetResourceObject(), First.Get());
		EXPECT_EQ(BrushPixels(*Actor), Filled(8, FColor(0, 0, 255)));
		EXPECT_EQ(Actor->GetBrush()->GetImageSize(), FVector2f(4, 2));

		// Another size: a new texture; the one shown before is left as it was.
		StoreThumbnail(Id, 2, 4, FColor(0, 255, 0));
		Actor->ReloadBrushForSnapshot(Id, false);
		UObject* Second = Actor->GetBrush()->GetResourceObject();
		ASSERT_NE(Second, nullptr);
		// 2 x 4 holds 8 pixels just as 4 x 2 does, so the sides have to be compared and not the
		// number of pixels.
		EXPECT_NE(Second, First.Get());
		// Both textures can exist at once under the same actor, where two objects may not share a
		// name.
		EXPECT_NE(First->GetName(), Second->GetName());
		EXPECT_EQ(Second->GetOuter(), Actor);
		EXPECT_EQ(BrushPixels(*Actor), Filled(8, FColor(0, 255, 0)));
		EXPECT_EQ(UE::StandIn::GetTexturePixels(*Cast<UTexture2D>(First.Get())), Filled(8, FColor(0, 0, 255)));

		// The brush holds what it shows; the texture it no longer shows goes.
		Frame->CollectGarbage();
		EXPECT_FALSE(First.IsValid());
		EXPECT_EQ(Actor->GetBrush()->GetResourceObject(), Second);
	}

	// Each refresh of the snapshot system reloads every marker's thumbnail: with 200 snapshots,
	// ten refreshes leave one texture per marker, not eleven.
	TEST_F(FSnapshotThumbnails, TenRefreshesOf200MarkersMakeNoTexturesBeyondOnePerMarker)
	{
		constexpr int32 Count = 200;
		// Every snapshot gets its thumbnail before the first refresh, so no marker has to capture
		// one.
		for (int32 Index = 0; Index < Count; ++Index) StoreThumbnail(TakeCoreSnapshot(), 64, 36, FColor(10, 20, 30));
		FSnapshotSystem& Snapshots = Behaviour().SnapshotSystem;
		// The first refresh spawns the markers and makes their textures; the later ones are
		// measured against it.
		Snapshots.Refresh();
		auto MarkerTextures = [] {
			int32 Textures = 0;
			// Walks the objects in memory, including those dropped but not yet collected. No
			// collection runs in this test, so a texture replaced by a refresh would still be
			// counted.
			for (TObjectIterator<UTexture2D> It; It; ++It)
			{
				if (It->GetOuter() && It->GetOuter()->IsA<ASnapshotActor>()) ++Textures;
			}
			return Textures;
		};
		ASSERT_EQ(MarkerTextures(), Count);
		for (int32 Refresh = 0; Refresh < 10; ++Refresh) Snapshots.Refresh();
		EXPECT_EQ(MarkerTextures(), Count);
		EXPECT_EQ(NumCaptures(), 0);
		const ASnapshotActor* Marker = Snapshots.GetActor(Snapshots.GetSnapshotIDs().Last());
		ASSERT_NE(Marker, nullptr);
		// Shows that a marker still holds its full picture of 64 * 36 = 2304 pixels after the
		// refreshes.
		EXPECT_EQ(UE::StandIn::GetTexturePixels(*Cast<UTexture2D>(Marker->Brush.GetResourceObject())).Num(), 64 * 36);
	}

	// A refresh poses every marker where it stands and shows its thumbnail again: an unchanged
	// one is neither captured nor uploaded; a changed one goes into the texture it shows.
	TEST_F(FSnapshotThumbnails, ARefreshUploadsOnlyTheThumbnailsThatChangedAndCapturesNothing)
	{
		for (int32 Index = 0; Index < 3; ++Index) ASSERT_NE(UVantorFunctions::TakeSnapshot().Identifier, 0u);
		Frame->Run(0.016f);
		FSnapshotSystem& System = Snapshots();
		const TArray<FVantorIdentifier> Ids = System.GetSnapshotIDs();
		ASSERT_EQ(Ids.Num(), 3);
		auto Uploads = [&] {
			TArray<int32> Counts;
			for (const FVantorIdentifier& Id : Ids)
			{
				// A missing marker or texture gives -1, which can't be mistaken for a texture with
				// 0 updates.
				const UTexture2D* Texture = System.GetActor(Id) ? Cast<UTexture2D>(System.GetActor(Id)->GetBrush()->GetResourceObject()) : nullptr;
				Counts.Add(Texture ? UE::StandIn::GetRegionUpdates(*Texture) : -1);
			}
			return Counts;
		};
		const TArray<int32> Before = Uploads();
		ASSERT_FALSE(Before.Contains(-1));
		// Captures still queued on the render thread have to be recorded before they are counted,
		// or they would seem to come from the refreshes.
		FlushRenderingCommands();
		const int32 Captures = NumCaptures();

		for (int32 Refresh = 0; Refresh < 3; ++Refresh) System.Refresh();
		Frame->Run(0.016f);
		FlushRenderingCommands();
		EXPECT_EQ(Uploads(), Before);
		EXPECT_EQ(NumCaptures(), Captures);

		Tessaly::ImageBuffer Stored;
		// The stored size is used again for the new picture, because another size would make a new
		// texture with a count of its own.
		ASSERT_TRUE(SNAP_GetThumbnailBuffer(Ids[1].Identifier, &Stored));
		const uint16 Width = Stored.Width;
		const uint16 Height = Stored.Height;
		StoreThumbnail(Ids[1], Width, Height, FColor(0, 0, 255));
		System.Refresh();
		TArray<int32> Expected = Before;
		// Only the second marker may gain an upload, and only one; the other two keep their
		// counts.
		++Expected[1];
		EXPECT_EQ(Uploads(), Expected);
		EXPECT_EQ(BrushPixels(*System.GetActor(Ids[1])), Filled(Width * Height, FColor(0, 0, 255)));
	}

	// The engine captures a marker on its move; the surface made for that capture goes with it,
	// as between the marker's own captures.
	TEST_F(FSnapshotThumbnails, AMarkerCapturedOnItsMoveLetsItsSurfaceGoAgain)
	{
		const FVantorIdentifier Id = UVantorFunctions::TakeSnapshot();
		ASnapshotActor* Marker = Snapshots().GetActor(Id);
		ASSERT_NE(Marker, nullptr);
		// Lets anything still pending from the spawn be drawn first, so the next capture can only
		// come from the move.
		Frame->Run(0.016f);
		FlushRenderingCommands();
		const int32 Captures = NumCaptures();
		Marker->SetActorLocation(Marker->GetActorLocation() + FVector(50.0, 0.0, 0.0));
		// The move itself draws nothing: the capture comes with the frame, and the flush waits
		// until it is recorded.
		Frame->Run(0.016f);
		FlushRenderingCommands();
		ASSERT_EQ(NumCaptures(), Captures + 1);
		EXPECT_TRUE(DrawnCaptures().Last().ViewTransform.GetLocation().Equals(Marker->GetActorLocation(), 1e-3));
		ASSERT_NE(Marker->Root->TextureTarget, nullptr);
		EXPECT_EQ(Marker->Root->TextureTarget->GetResource(), nullptr);
	}

	TEST_F(FSnapshotThumbnails, PhysicalExposureRendersWithTheCamerasExposure)
	{
		CAM_SetISO(800);
		CAM_SetNDFilterStrength(0.3f);
		CAM_SetShutterAngle(180.0f);
		CAM_SetFStop(4.0f);
		// A frame runs between setting the camera's values and taking the snapshot.
		Frame->Run(0.016f);
		const FVantorIdentifier Id = TakeCoreSnapshot();

		SpawnHookedActor()->ReloadBrushForSnapshot(Id, true);
		// Taken before the mode is switched, as the picture to compare with: no exposure overrides
		// and no rendering state kept.
		const UE::StandIn::FSceneCaptureView Unreal = DrawnCaptures().Last();
		EXPECT_EQ(Unreal.CaptureSource, SCS_FinalColorHDR);
		EXPECT_FALSE(Unreal.PostProcessSettings.bOverride_CameraISO || Unreal.PostProcessSettings.bOverride_CameraShutterSpeed);
		EXPECT_FALSE(Unreal.bAlwaysPersistRenderingState);

		Behaviour().SetExposureMode(EUExposureMode::Physical);
		SpawnHookedActor()->ReloadBrushForSnapshot(Id, true);
		const UE::StandIn::FSceneCaptureView Physical = DrawnCaptures().Last();
		const FPostProcessSettings& PostProcess = Physical.PostProcessSettings;
		EXPECT_TRUE(PostProcess.bOverride_CameraShutterSpeed && PostProcess.bOverride_CameraISO && PostProcess.bOverride_DepthOfFieldFstop
			&& PostProcess.bOverride_AutoExposureMethod);
		EXPECT_FLOAT_EQ(PostProcess.CameraShutterSpeed, 2.0f);
		// The filter is counted into the ISO: a strength of 0.3 divides the light by 10^0.3 =
		// 1.995, and 800 / 1.995 is 400.95.
		EXPECT_NEAR(PostProcess.CameraISO, 400.95f, 0.01f);
		EXPECT_FLOAT_EQ(PostProcess.DepthOfFieldFstop, 4.0f);
		EXPECT_EQ(PostProcess.AutoExposureMethod, AEM_Manual);
		// The physical mode also changes what is captured, from the final colour to the tone
		// curve's output.
		EXPECT_EQ(Physical.CaptureSource, SCS_FinalToneCurveHDR);
		EXPECT_TRUE(Physical.bAlwaysPersistRenderingState);
		CAM_SetNDFilterStrength(0.0f);
	}

	TEST_F(FSnapshotThumbnails, WithoutBothHooksNothingIsCapturedNotEvenOnMovement)
	{
		const FVantorIdentifier Id = TakeCoreSnapshot();
		ASnapshotActor* Bare = FVantorRuntimeBehaviour::GetCurrentWorld()->SpawnActor<ASnapshotActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		// Only the first of the two hooks is bound, and one alone is not enough for a capture.
		Bare->OnPreUpdateSceneCaptureContents.BindLambda([](ASnapshotActor&, FSceneInterface*) {});
		Bare->ReloadBrushForSnapshot(Id, true);
		// The untouched target is what the core keeps: a cleared one.
		Tessaly::ImageBuffer Stored;
		ASSERT_TRUE(SNAP_GetThumbnailBuffer(Id.Identifier, &Stored));
		EXPECT_EQ(FIntPoint(Stored.Width, Stored.Height), FIntPoint(512, 512));
		// A forced reload drew nothing; now a move followed by a tick has to draw nothing either.
		Bare->SetActorLocation(FVector(10.0, 0.0, 0.0));
		FVantorRuntimeBehaviour::GetCurrentWorld()->Tick(LEVELTICK_All, 0.016f);
		FlushRenderingCommands();
		EXPECT_EQ(NumCaptures(), 0);

		// With both bound, a move is captured at the end of the world's next tick, between the hooks.
		TArray<FString> Order;
		ASnapshotActor* Hooked = SpawnHookedActor();
		// This actor was never reloaded and so has no render target. It borrows the other's to
		// give its capture somewhere to draw.
		Hooked->Root->TextureTarget = Bare->Root->TextureTarget;
		// Replaces the empty hook from SpawnHookedActor. A missing scene is recorded under another
		// text, so the comparison of the order also proves that a scene was passed.
		Hooked->OnPreUpdateSceneCaptureContents.BindLambda([&Order](ASnapshotActor&, FSceneInterface* Scene) { Order.Add(Scene ? TEXT("pre") : TEXT("pre without scene")); });
		Hooked->OnPostUpdateSceneCaptureContents.BindLambda([&Order](ASnapshotActor&, FSceneInterface*) { Order.Add(TEXT("post")); });
		const int32 Updates = UE::StandIn::GetNumEndOfFrameUpdates(*FVantorRuntimeBehaviour::GetCurrentWorld());
		Hooked->SetActorLocation(FVector(0.0, 25.0, 0.0));
		// Moving only marks the capture as due; neither hook runs until the world ticks.
		EXPECT_TRUE(Order.IsEmpty());
		FVantorRuntimeBehaviour::GetCurrentWorld()->Tick(LEVELTICK_All, 0.016f);
		FlushRenderingCommands();
		EXPECT_EQ(Order, TArray<FString>({TEXT("pre"), TEXT("post")}));
		// The one view of the whole test, which also shows that the actor with a single hook still
		// draws nothing on this tick.
		ASSERT_EQ(NumCaptures(), 1);
		EXPECT_EQ(DrawnCaptures()[0].ViewTransform.GetLocation(), FVector(0.0, 25.0, 0.0));
		// The tick's own end-of-frame updates and the two around the capture.
		EXPECT_EQ(UE::StandIn::GetNumEndOfFrameUpdates(*FVantorRuntimeBehaviour::GetCurrentWorld()), Updates + 3);
	}
}
