// The staged plug-in's lens materials through the plug-in's camera: the virtual-camera set-up
// takes the distortion material from the plug-in's content, the runtime's lens parameters reach
// it by their names and bend or move the picture, the checkerboard shows its squares, and a lens
// calibrated by ST maps reads the picture where its maps point.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraMode/CameraPicture.h"
#include "CameraMode/CoefficientLens.h"
#include "CameraMode/STMapLens.h"
#include "CameraMode/VirtualCameraSetup.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "Components/StaticMeshComponent.h"
#include "EditorModuleSession.h"
#include "Interfaces/IPluginManager.h"
#include "LogCapture.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/PluginViewport.h"

#include <cmath>

namespace
{
	// The tests enter camera mode by broadcasting the runtime's event, hand lens settings straight
	// to the plug-in's camera as preview settings, and measure the pictures it draws. The measure
	// is mostly the top edge of a raised checkerboard: its rows at three columns and its bow from
	// ends to middle. Expected values come from other pictures of the same scene, such as a
	// neutral or a coefficient lens, so no reference image is stored. The camera, the mode's
	// set-up and the config defaults are shared across the process, so the fixture puts them back
	// after each test.
	constexpr FIntPoint PictureSize(960, 540);

	class FStagedLensMaterials : public FEditorModuleSession
	{
	protected:
		void SetUp() override
		{
			// The base session comes first, then the plug-in's content, which must be mounted
			// before camera mode is entered, because the set-up loads its material from there. A
			// failed assertion here skips the test's body, but TearDown still runs.
			FEditorModuleSession::SetUp();
			ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")));
			// The runtime writes "Squeeze Ratio" only while the plug-in squeezes.
			GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = false;
			// The editor's behaviour answers the camera-mode events.
			FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::VirtualCamera);
			// Only the viewport is registered here. Each test enters camera mode itself, so that
			// it can start a log capture before the set-up loads anything.
			Viewport.Register();
		}

		void TearDown() override
		{
			// Camera mode is left while the viewport and the session still exist. The base
			// TearDown comes last because the calls before it need the runtime behaviour.
			FVantorRuntimeDelegates::OnExitCameraMode.Broadcast();
			// This is the class default object, which outlives the fixture, so the value would
			// otherwise carry over to the next test.
			GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = true;
			FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
			FEditorModuleSession::TearDown();
		}

		// Looked up at each call rather than kept, so no test holds on to an actor that has been
		// replaced.
		AVantorVirtualCameraActor* Camera() const { return FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference().Get(); }

		// Camera mode with the virtual camera's material, the camera's checkerboard widened and
		// raised so its top edge crosses the picture, alone in the view.
		void ShowWideCheckerboardInCameraMode()
		{
			// The assertions below only leave this helper, not the test that calls it, so callers
			// wrap the call in ASSERT_NO_FATAL_FAILURE.
			FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
			ASSERT_TRUE(FVirtualCameraSetup::Get().GetVirtualCameraMaterial());
			Camera()->ShowCheckerboardPlane();
			UStaticMeshComponent* Plane = Camera()->GetCheckerboardPlane();
			ASSERT_TRUE(Plane);
			// The scale runs along the plane's own axes, the location along its parent's. The
			// tests need the top edge in the upper half of the picture, so a change to either has
			// to keep it there.
			Plane->SetRelativeScale3D(FVector(24.0, 8.0, 1.0));
			Plane->SetRelativeLocation(FVector(1500.0, 0.0, 200.0));
			Camera()->HideBackgroundForCheckerboard();
		}

		// The picture of the wide checkerboard through the lens.
		TArray<FColor> RenderThrough(FCameraPicture& Picture, const FLensProfileSettings& Lens)
		{
			// The settings go to the camera directly, without a profile asset or an equipped lens.
			// A single frame is drawn afterwards, so the lens has to take effect within that
			// frame.
			Camera()->ApplyPreviewCameraLensSettings(Lens);
			return Picture.Render(*Frame);
		}

		// The squares' top edge where the bow is measured: a fifth in, the middle, a fifth from the right.
		static TArray<int32> EdgeRows(const FCameraPicture& Picture, const TArray<FColor>& Pixels)
		{
			// At 960 pixels across these are columns 192, 480 and 768. The last product is taken
			// before the division, since 4 / 5 alone is 0 in integers.
			return {Picture.TopOfSquares(Pixels, Picture.Size.X / 5), Picture.TopOfSquares(Pixels, Picture.Size.X / 2), Picture.TopOfSquares(Pixels, Picture.Size.X * 4 / 5)};
		}

		// Compares two pictures at the three columns of EdgeRows, each row within Rows of the
		// expected one. It uses expectations, not assertions, so every column that is off gets
		// reported with its index.
		static void ExpectEdgeWithin(const FCameraPicture& Picture, const TArray<FColor>& Pixels, const TArray<FColor>& Expected, int32 Rows, const char* What)
		{
			const TArray<int32> Actual = EdgeRows(Picture, Pixels), Wanted = EdgeRows(Picture, Expected);
			for (int32 Index = 0; Index < Wanted.Num(); ++Index)
			{
				// A negative measure is no row of the picture. Without this check, two pictures
				// that both lack the edge could agree and pass.
				EXPECT_GE(Wanted[Index], 0) << What;
				EXPECT_NEAR(Actual[Index], Wanted[Index], Rows) << What << ", measure " << Index;
			}
		}

		// Destroyed with the fixture, after TearDown has removed the viewport from the runtime.
		FPluginViewport Viewport;
	};

	TEST_F(FStagedLensMaterials, TheVirtualCameraSetUpPutsTheStagedDistortionMaterialOnTheCamera)
	{
		// Opened before the mode is entered, so that whatever the set-up logs while loading is
		// caught.
		FLogCapture Log;
		FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
		for (const FLogCapture::FLine& Line : Log.Lines()) EXPECT_FALSE(Line.Text.Contains(TEXT("cannot be loaded"))) << TCHAR_TO_UTF8(*Line.Text);
		UMaterialInstanceDynamic* Instance = FVirtualCameraSetup::Get().GetVirtualCameraMaterial();
		ASSERT_TRUE(Instance);
		// The camera gets a dynamic instance, so the staged asset is its parent. The cast gives
		// null if the parent is itself an instance.
		const UMaterial* Staged = Cast<UMaterial>(Instance->GetParent());
		ASSERT_TRUE(Staged);
		EXPECT_EQ(Staged->GetPathName(), TEXT("/Vantor/Materials/LensDistortion/Mat_VN_AnamorphicDistortion.Mat_VN_AnamorphicDistortion"));
		bool bOnCamera = false;
		// Compared by pointer: it must be the very instance the set-up hands out, not another one
		// made from the same material.
		for (const FWeightedBlendable& Blendable : Camera()->GetCineCameraComponent()->PostProcessSettings.WeightedBlendables.Array) bOnCamera |= Blendable.Object == Instance;
		EXPECT_TRUE(bOnCamera);

		TArray<FMaterialParameterInfo> Scalars, Textures;
		TArray<FGuid> Ids;
		Staged->GetAllScalarParameterInfo(Scalars, Ids);
		Staged->GetAllTextureParameterInfo(Textures, Ids);
		// FName compares without regard to case, so the capitals in the names below do not matter,
		// but spaces and question marks do.
		const auto Has = [](const TArray<FMaterialParameterInfo>& Infos, const TCHAR* Name) {
			return Infos.ContainsByPredicate([Name](const FMaterialParameterInfo& Info) { return Info.Name == FName(Name); });
		};
		// Writing a parameter the material lacks raises no error and changes nothing on screen, so
		// a renamed one is caught here by name.
		for (const TCHAR* Name : {TEXT("Squeeze Ratio"), TEXT("Overscan Factor"), TEXT("k1"), TEXT("k2"), TEXT("k3"), TEXT("p1"), TEXT("p2"), TEXT("Cx"), TEXT("Cy"), TEXT("Fx"),
				 TEXT("Fy"), TEXT("STmap_1?"), TEXT("STmap_2?"), TEXT("STMap_Lerp")})
		{
			EXPECT_TRUE(Has(Scalars, Name)) << TCHAR_TO_UTF8(Name);
		}
		EXPECT_TRUE(Has(Textures, TEXT("STMap_1")));
		EXPECT_TRUE(Has(Textures, TEXT("STMap_2")));
	}

	TEST_F(FStagedLensMaterials, TheRuntimesLensBendsTheCheckerboardsEdgesAndItsCentreFocalLengthAndSqueezeMoveThePicture)
	{
		ASSERT_NO_FATAL_FAILURE(ShowWideCheckerboardInCameraMode());
		FCameraPicture Picture(Camera(), PictureSize);
		Camera()->ApplyPreviewCameraLensSettings(CoefficientLens(TEXT("StagedLens"), 0.0f));
		const TArray<FColor> Neutral = Picture.Render(*Frame);
		EXPECT_LE(std::abs(Picture.TopEdgeBow(Neutral)), 1.0) << "no distortion keeps the edge straight";

		// The sign of the bow depends on this. Distortion is symmetric about the centre, so an
		// edge in the lower half would bend the other way.
		ASSERT_LT(Picture.TopOfSquares(Neutral, PictureSize.X / 2), PictureSize.Y / 2) << "the edge crosses the picture's top half";

		// With K1 at -0.3 a point 0.3 above the centre reads 0.3 / 0.973 = 0.308 above it in the
		// middle column, but 0.3 / 0.946 = 0.317 a fifth of the way in. The ends read further up,
		// so a straight edge appears lower there.
		Camera()->ApplyPreviewCameraLensSettings(CoefficientLens(TEXT("StagedLens"), -0.3f));
		const double Barrel = Picture.TopEdgeBow(Picture.Render(*Frame));
		EXPECT_GT(std::abs(Barrel), 3.0) << "the barrel bends the edge";
		// No picture of 540 rows can bow this far. The bound rejects a meaningless measure that
		// would pass the check above.
		EXPECT_LT(std::abs(Barrel), 1e6);
		EXPECT_LT(Barrel, 0.0) << "a negative K1 is a barrel: the edge's ends are pulled toward the centre, below its middle";

		// Each lens changes one thing from neutral. Focal copies Centred for its advanced flag and
		// puts the centre back, so only the focal length differs.
		FLensProfileSettings Centred = CoefficientLens(TEXT("StagedLens"), 0.0f);
		Centred.bUseAdvanced = true;
		Centred.CxCy.DefaultValue = FVector2D(0.6, 0.5);
		FLensProfileSettings Focal = Centred;
		Focal.CxCy.DefaultValue = FVector2D(0.5, 0.5);
		Focal.FxFy.DefaultValue = FVector2D(1.3, 1.0);
		Focal.bUseLensFocalLength = true;
		FLensProfileSettings Squeezed = CoefficientLens(TEXT("StagedLens"), 0.0f);
		Squeezed.SqueezeRatio = 1.5f;
		for (const FLensProfileSettings* Changed : {&Centred, &Focal, &Squeezed})
		{
			Camera()->ApplyPreviewCameraLensSettings(*Changed);
			// A fiftieth of the picture is 10368 pixels, far more than stray edge pixels would
			// make up.
			EXPECT_GT(FCameraPicture::Differences(Picture.Render(*Frame), Neutral), PictureSize.X * PictureSize.Y / 50)
				<< "Cx " << Changed->CxCy.DefaultValue.X << ", Fx " << Changed->FxFy.DefaultValue.X << ", squeeze " << Changed->SqueezeRatio;
		}
		std::printf("top edge bow through the staged material: barrel %.1f rows\n", Barrel);
	}

	TEST_F(FStagedLensMaterials, AnIdentityMapLeavesThePictureAsWithoutDistortion)
	{
		ASSERT_NO_FATAL_FAILURE(ShowWideCheckerboardInCameraMode());
		FCameraPicture Picture(Camera(), PictureSize);
		const TArray<FColor> Neutral = RenderThrough(Picture, CoefficientLens(TEXT("StagedLens"), 0.0f));
		const TArray<FColor> Identity = RenderThrough(Picture, STMapLens(TEXT("IdentityLens"), IdentitySTMap()));
		// One step of an 8-bit channel is 540 / 255, about 2.1 rows, and rounding to the nearest
		// step is off by at most half of that.
		ExpectEdgeWithin(Picture, Identity, Neutral, 2, "an identity map moves the edge by no more than its 8 bits");
		EXPECT_LE(std::abs(Picture.TopEdgeBow(Identity)), 1.0);
		// The edge says nothing about the rest of the picture, so the light squares are counted
		// too, to within a hundredth of its pixels.
		EXPECT_NEAR(Picture.Count(Identity, &FCameraPicture::IsLightSquare), Picture.Count(Neutral, &FCameraPicture::IsLightSquare), PictureSize.X * PictureSize.Y / 100);
	}

	TEST_F(FStagedLensMaterials, AMapMadeFromTheCoefficientModelBendsTheEdgeAsTheCoefficientLensDoes)
	{
		ASSERT_NO_FATAL_FAILURE(ShowWideCheckerboardInCameraMode());
		FCameraPicture Picture(Camera(), PictureSize);
		const TArray<FColor> Coefficients = RenderThrough(Picture, CoefficientLens(TEXT("StagedLens"), -0.3f));
		const double CoefficientBow = Picture.TopEdgeBow(Coefficients);
		// The float map has one texel for each pixel and is held to one row. The 8-bit one has 256
		// texels a side, each about 3.75 columns by 2.1 rows, and is allowed three.
		for (const FCoefficientSTMap& Case : CoefficientSTMaps(-0.3f, PictureSize))
		{
			const TArray<FColor> Mapped = RenderThrough(Picture, STMapLens(TEXT("MappedLens"), Case.Map));
			const double MappedBow = Picture.TopEdgeBow(Mapped);
			// Checked apart from the comparison below, so that two nearly straight edges cannot
			// pass by agreeing with each other.
			EXPECT_LT(MappedBow, -3.0) << Case.What << " bends the edge into a barrel, as the coefficients do";
			EXPECT_NEAR(MappedBow, CoefficientBow, Case.Rows) << Case.What;
			ExpectEdgeWithin(Picture, Mapped, Coefficients, Case.Rows, Case.What);
			std::printf("top edge bow through the staged material: coefficients %.1f rows, their %s %.1f rows\n", CoefficientBow, Case.What, MappedBow);
		}
	}

	TEST_F(FStagedLensMaterials, AnIdentityMapStoredAtHDRCompressionWithSRGBOnLeavesThePictureUnchanged)
	{
		ASSERT_NO_FATAL_FAILURE(ShowWideCheckerboardInCameraMode());
		FCameraPicture Picture(Camera(), PictureSize);
		const TArray<FColor> Neutral = RenderThrough(Picture, CoefficientLens(TEXT("StagedLens"), 0.0f));
		struct FCase
		{
			const char* What;
			UTexture2D* Map;
			TextureCompressionSettings Compression;
			// What its precision moves the edge by.
			int32 Rows;
		};
		UTexture2D* EightBit = IdentitySTMap();
		// An identity map is linear, so with linear filtering 64 texels a side describe it as well
		// as more would, except in the outermost half texel, where clamping holds the value.
		UTexture2D* Float = MakeFloatSTMap(TEXT("FloatIdentityMap"), [](FVector2D UV) { return UV; }, FIntPoint(64, 64));
		// Two cases share each texture, and the loop changes it in place, so a case's settings
		// hold only during its own turn.
		const FCase Cases[] = {{"8-bit map at HDR high precision", EightBit, TC_HDR_F32, 2}, {"8-bit map at HDR", EightBit, TC_HDR, 2},
			{"float map at HDR high precision", Float, TC_HDR_F32, 1}, {"float map at HDR", Float, TC_HDR, 1}};
		for (const FCase& Case : Cases)
		{
			// Were the values decoded as sRGB, a stored 0.5 would read as about 0.21 and the
			// picture would shift by far more than the rows allowed.
			Case.Map->SRGB = true;
			Case.Map->CompressionSettings = Case.Compression;
			// The settings take effect only once the texture's resource is rebuilt, so this has to
			// follow both changes.
			Case.Map->UpdateResource();
			const TArray<FColor> Identity = RenderThrough(Picture, STMapLens(TEXT("HDRIdentityLens"), Case.Map));
			ExpectEdgeWithin(Picture, Identity, Neutral, Case.Rows, Case.What);
			EXPECT_LE(std::abs(Picture.TopEdgeBow(Identity)), 1.0) << Case.What;
			EXPECT_NEAR(Picture.Count(Identity, &FCameraPicture::IsLightSquare), Picture.Count(Neutral, &FCameraPicture::IsLightSquare), PictureSize.X * PictureSize.Y / 100)
				<< Case.What;
		}
	}

	TEST_F(FStagedLensMaterials, TwoMapsBlendedHalfAndHalfBendTheEdgeBetweenThem)
	{
		ASSERT_NO_FATAL_FAILURE(ShowWideCheckerboardInCameraMode());
		FCameraPicture Picture(Camera(), PictureSize);
		UTexture2D* Straight = IdentitySTMap();
		UTexture2D* Barrel = CoefficientSTMap(-0.3f);
		const double StraightBow = Picture.TopEdgeBow(RenderThrough(Picture, STMapLens(TEXT("StraightLens"), Straight)));
		const double BarrelBow = Picture.TopEdgeBow(RenderThrough(Picture, STMapLens(TEXT("BarrelLens"), Barrel)));
		// The maps sit 10 below and 10 above the current focus distance, so the weight is 10 / 20
		// = 0.5. The focus must stay put until the picture is drawn.
		const FLensProfileSettings Blended = BlendedSTMapLens(TEXT("BlendedLens"), Straight, Barrel, UVantorFunctions::GetEvaluatedFocusDistance());
		const double BlendedBow = Picture.TopEdgeBow(RenderThrough(Picture, Blended));
		EXPECT_FLOAT_EQ(FVirtualCameraSetup::Get().GetVirtualCameraMaterial()->K2_GetScalarParameterValue(TEXT("STMap_Lerp")), 0.5f);
		// Bows of a barrel are negative, so a stronger bend is a smaller number. The margin of one
		// row on either side fails a blend that shows just one of its maps.
		EXPECT_LT(BlendedBow, StraightBow - 1.0) << "the blend bends the edge more than the straight map";
		EXPECT_GT(BlendedBow, BarrelBow + 1.0) << "and less than the barrel's";
		std::printf("top edge bow of ST maps: straight %.1f, blended %.1f, barrel %.1f rows\n", StraightBow, BlendedBow, BarrelBow);
	}

	TEST_F(FStagedLensMaterials, AMapWithoutPixelsReadsTheMaterialsDefaultAndWarnsOnce)
	{
		ASSERT_NO_FATAL_FAILURE(ShowWideCheckerboardInCameraMode());
		FCameraPicture Picture(Camera(), PictureSize);
		const TArray<FColor> Neutral = RenderThrough(Picture, CoefficientLens(TEXT("StagedLens"), 0.0f));
		// Started after the neutral picture, so that only what the empty map causes is counted.
		FLogCapture Log;
		// The texture gets no source data. Its name is what the log lines are searched for below.
		UTexture2D* Empty = NewObject<UTexture2D>(GetTransientPackage(), TEXT("MapWithoutPixels"));
		const TArray<FColor> First = RenderThrough(Picture, STMapLens(TEXT("EmptyMapLens"), Empty));
		// Drawn again without applying the lens anew, so a warning repeated with each frame would
		// raise the count.
		const TArray<FColor> Second = Picture.Render(*Frame);
		for (const TArray<FColor>* Pixels : {&First, &Second}) ExpectEdgeWithin(Picture, *Pixels, Neutral, 2, "the default map moves no pixel");
		int32 Warnings = 0;
		// Lines count by the name alone, whatever their severity, so any further message naming
		// the map would fail the test.
		for (const FLogCapture::FLine& Line : Log.Lines()) Warnings += Line.Text.Contains(TEXT("MapWithoutPixels")) ? 1 : 0;
		EXPECT_EQ(Warnings, 1);
	}
}
