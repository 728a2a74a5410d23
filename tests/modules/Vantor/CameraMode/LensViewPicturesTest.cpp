// What the plug-in's camera shows of the lens profile's view: a lens whose own focal length is
// in use frames the picture with it, live and in review, and an anamorphic lens squeezed by the
// engine frames it as the core's field of view has it, the plug-in's squeeze as the engine's.
// Lens profiles made in the project, the staged plug-in content in virtual-camera mode, pictures
// from the real renderer.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CameraMode/CameraPicture.h"
#include "CameraMode/VirtualCameraSetup.h"
#include "CineCameraComponent.h"
#include "Components/StaticMeshComponent.h"
#include "EditorModuleSession.h"
#include "Interfaces/IPluginManager.h"
#include "Lenses/VantorLensProfile.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/PluginViewport.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/RevApi.h"

namespace
{
	constexpr FIntPoint LensViewPictureSize(480, 270);

	class FLensViewPictures : public FEditorModuleSession
	{
	protected:
		void SetUp() override
		{
			FEditorModuleSession::SetUp();
			ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")));
			ASSERT_TRUE(GetDefault<UVantorConfig>()->bUseUnrealAnamorphic);
			FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::VirtualCamera);
			Viewport.Register();
			FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
			ASSERT_TRUE(Camera());
			// The checkerboard alone, wide and raised so that its top edge crosses the picture.
			Camera()->ShowCheckerboardPlane();
			UStaticMeshComponent* Plane = Camera()->GetCheckerboardPlane();
			ASSERT_TRUE(Plane);
			Plane->SetRelativeScale3D(FVector(24.0, 8.0, 1.0));
			Plane->SetRelativeLocation(FVector(1500.0, 0.0, 200.0));
			Camera()->HideBackgroundForCheckerboard();
			Picture = MakeUnique<FCameraPicture>(Camera(), LensViewPictureSize);
		}

		void TearDown() override
		{
			Picture.Reset();
			GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = true;
			FVantorRuntimeBehaviour::GetInstance()->ReviewTools.NotifySelectionChange({}, false);
			Tessaly::API::REV_SetReviewRecordingID(0);
			FVantorRuntimeDelegates::OnExitCameraMode.Broadcast();
			FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
			FEditorModuleSession::TearDown();
		}

		AVantorVirtualCameraActor* Camera() const { return FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference().Get(); }

		static FLensProfileSettings ZoomLens(const TCHAR* Name)
		{
			FLensProfileSettings Settings;
			Settings.Name = Name;
			Settings.FocusType = EFocusType::Zoom;
			Settings.MinFocalLength = 10.0f;
			Settings.MaxFocalLength = 200.0f;
			return Settings;
		}

		// The lens made as a profile of the project and equipped, the operator at that focal length.
		void Equip(const FLensProfileSettings& Settings, float FocalLength)
		{
			const FString AssetName = FString::Printf(TEXT("ViewLens%d"), ++LensAssets);
			const UVantorLensProfile* Lens = CreateLensProfileAsset(Settings, AssetName, TEXT("/Game/Vantor/LensProfiles"), false);
			ASSERT_TRUE(Lens);
			ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Lens->ID));
			Tessaly::API::CAM_SetFocalLength(FocalLength);
		}

		static Tessaly::AnimationState LiveState()
		{
			Tessaly::AnimationState State;
			Tessaly::API::CAM_GetCameraState(&State);
			return State;
		}

		float ViewFieldOfView() const
		{
			FMinimalViewInfo View;
			Camera()->GetCineCameraComponent()->GetCameraView(0.0f, View);
			return View.FOV;
		}

		// The editor draws its viewports before the behaviour applies the frame's camera state,
		// and a new squeeze reaches the focal length a frame after the field of view, as in the
		// engine: the third picture after a change shows it.
		TArray<FColor> SettledPicture()
		{
			Picture->Render(*Frame);
			Picture->Render(*Frame);
			return Picture->Render(*Frame);
		}

		// The same view within a few pixels: the filmback's height may come a rounding apart.
		static bool SamePicture(const TArray<FColor>& A, const TArray<FColor>& B)
		{
			return FCameraPicture::Differences(A, B) <= LensViewPictureSize.X * LensViewPictureSize.Y / 1000;
		}
		static bool OtherPicture(const TArray<FColor>& A, const TArray<FColor>& B)
		{
			return FCameraPicture::Differences(A, B) > LensViewPictureSize.X * LensViewPictureSize.Y / 50;
		}

		static FLensProfileSettings AnamorphicLens(float Squeeze)
		{
			FLensProfileSettings Settings = ZoomLens(TEXT("Anamorphic"));
			Settings.LensType = ELensType::Anamorphic;
			Settings.SqueezeRatio = Squeeze;
			return Settings;
		}

		// Camera mode again with the engine's squeeze on or off, as an editor started with the
		// setting: the mode's set-up makes the view extension only while the plug-in squeezes.
		void EnterCameraModeSqueezedByTheEngine(bool bEngine)
		{
			FVantorRuntimeDelegates::OnExitCameraMode.Broadcast();
			GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = bEngine;
			FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
			ASSERT_TRUE(Camera());
		}

		struct FSqueezeCase
		{
			float Squeeze;
			float FocalLength;
		};
		static constexpr FSqueezeCase SqueezeCases[] = {{2.0f, 50.0f}, {1.5f, 70.0f}};

		FPluginViewport Viewport;
		TUniquePtr<FCameraPicture> Picture;
		int32 LensAssets = 0;
	};

	TEST_F(FLensViewPictures, TheLensFocalLengthFramesThePictureLiveAndInReview)
	{
		Equip(ZoomLens(TEXT("Operator Lens")), 35.0f);
		const TArray<FColor> AtOperators = SettledPicture();
		const Tessaly::AnimationState State = LiveState();
		ASSERT_GT(State.SensorWidth, 0.0f);
		ASSERT_GT(State.SensorHeight, 0.0f);
		// fx 2 makes twice the sensor width; fy keeps the filmback's height, so only the focal
		// length differs from the operator's lens at that length.
		const float LensFocalLength = State.SensorWidth * 2.0f;
		Tessaly::API::CAM_SetFocalLength(LensFocalLength);
		const TArray<FColor> AtLenses = SettledPicture();
		ASSERT_TRUE(OtherPicture(AtOperators, AtLenses)) << "the two focal lengths frame the checkerboard apart";

		FLensProfileSettings Own = ZoomLens(TEXT("Own Focal Length"));
		Own.bUseAdvanced = true;
		Own.bUseLensFocalLength = true;
		Own.FxFy.DefaultValue = FVector2D(2.0, LensFocalLength / State.SensorHeight);
		Equip(Own, 35.0f);
		const TArray<FColor> Live = SettledPicture();
		EXPECT_FLOAT_EQ(LiveState().FocalLength, 35.0f);
		EXPECT_TRUE(SamePicture(Live, AtLenses)) << FCameraPicture::Differences(Live, AtLenses) << " pixels from the lens's focal length";
		EXPECT_NEAR(ViewFieldOfView(), FMath::RadiansToDegrees(2.0f * FMath::Atan(1.0f / 4.0f)), 1e-3);

		// A take at the operator's 35 mm with that lens, reviewed: the lens's focal length still frames it.
		ASSERT_TRUE(UVantorFunctions::StartRecording());
		ASSERT_TRUE(RunFramesUntil([] { return UVantorFunctions::IsRecording(); }));
		for (int32 Index = 0; Index < 3; ++Index) Frame->Run(0.1f);
		const FVantorIdentifier Take = UVantorFunctions::StopRecording();
		ASSERT_NE(Take.Identifier, 0u);
		Equip(ZoomLens(TEXT("Other Lens")), 35.0f);
		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = true;
		Tessaly::API::REV_SetReviewRecordingID(static_cast<int32>(Take.Identifier));
		ASSERT_TRUE(FVantorRuntimeBehaviour::GetInstance()->ReviewTools.NotifySelectionChange({Take}, false));
		ASSERT_EQ(UVantorFunctions::GetCurrentDisplayedRecording().Identifier, Take.Identifier);
		const TArray<FColor> Reviewed = SettledPicture();
		EXPECT_TRUE(SamePicture(Reviewed, AtLenses)) << FCameraPicture::Differences(Reviewed, AtLenses) << " pixels from the lens's focal length";
		EXPECT_TRUE(OtherPicture(Reviewed, AtOperators));
	}

	// The engine's squeeze widens the view by the squeeze over the focal length, and the picture is
	// the desqueezed filmback's, wider by the squeeze: a 2x lens at 50 mm frames across as a
	// spherical 25 mm one does on the same sensor, and up as a 50 mm one, in a band half as high.
	TEST_F(FLensViewPictures, AnAnamorphicLensFramesAcrossAsASphericalOneAtItsFocalLengthOverItsSqueeze)
	{
		for (const FSqueezeCase& Case : SqueezeCases)
		{
			SCOPED_TRACE(testing::Message() << "squeeze " << Case.Squeeze << " at " << Case.FocalLength << " mm");
			Equip(ZoomLens(TEXT("Spherical")), Case.FocalLength / Case.Squeeze);
			const TArray<FColor> Spherical = SettledPicture();

			Equip(AnamorphicLens(Case.Squeeze), Case.FocalLength);
			const TArray<FColor> Squeezed = SettledPicture();
			const FIntPoint Band = Picture->RowsShowingTheStage(Squeezed);
			const float BandHeight = LensViewPictureSize.Y / Case.Squeeze;
			EXPECT_NEAR(Band.Y - Band.X + 1, BandHeight, 1.0f);
			EXPECT_NEAR(Band.X, (LensViewPictureSize.Y - BandHeight) / 2.0f, 1.0f) << "the band lies in the middle";
			// The spherical picture barred a row beyond the band either side: an edge by the bars
			// may fall a row apart, as any other.
			const int32 Apart = Picture->DifferencesBeyondAPixel(Squeezed, Picture->Barred(Spherical, FIntPoint(Band.X - 1, Band.Y + 1)));
			EXPECT_LE(Apart, LensViewPictureSize.X * LensViewPictureSize.Y / 1000) << Apart << " pixels apart beyond a pixel";
			EXPECT_TRUE(SamePicture(Picture->Render(*Frame), Squeezed)) << "and stays";
			EXPECT_NEAR(ViewFieldOfView(), LiveState().FieldOfView, 1e-3);
			// At its focal length unsqueezed the spherical lens sees less across.
			Equip(ZoomLens(TEXT("Spherical")), Case.FocalLength);
			EXPECT_TRUE(OtherPicture(SettledPicture(), Squeezed));
		}
	}

	// The plug-in's squeeze (the filmback widened by the squeeze, the view extension narrowing the
	// view across and the distortion material stretching the picture up) frames the stage as the
	// engine's squeeze factor does: the same band, its edges within a pixel.
	TEST_F(FLensViewPictures, AnAnamorphicLensSqueezedByThePluginFramesAsSqueezedByTheEngine)
	{
		for (const FSqueezeCase& Case : SqueezeCases)
		{
			SCOPED_TRACE(testing::Message() << "squeeze " << Case.Squeeze << " at " << Case.FocalLength << " mm");
			ASSERT_NO_FATAL_FAILURE(EnterCameraModeSqueezedByTheEngine(true));
			Equip(AnamorphicLens(Case.Squeeze), Case.FocalLength);
			const TArray<FColor> ByEngine = SettledPicture();
			ASSERT_FLOAT_EQ(Camera()->GetCineCameraComponent()->LensSettings.SqueezeFactor, Case.Squeeze);

			ASSERT_NO_FATAL_FAILURE(EnterCameraModeSqueezedByTheEngine(false));
			const TArray<FColor> ByPlugin = SettledPicture();
			EXPECT_FLOAT_EQ(Camera()->GetCineCameraComponent()->LensSettings.SqueezeFactor, 1.0f);
			ASSERT_TRUE(FVirtualCameraSetup::Get().GetVirtualCameraMaterial());
			EXPECT_FLOAT_EQ(FVirtualCameraSetup::Get().GetVirtualCameraMaterial()->K2_GetScalarParameterValue(TEXT("Squeeze Ratio")), Case.Squeeze);
			const FIntPoint PluginBand = Picture->RowsShowingTheStage(ByPlugin), EngineBand = Picture->RowsShowingTheStage(ByEngine);
			EXPECT_EQ(PluginBand.X, EngineBand.X) << "the band's top row";
			EXPECT_EQ(PluginBand.Y, EngineBand.Y) << "the band's bottom row";
			const int32 Apart = Picture->DifferencesBeyondAPixel(ByPlugin, ByEngine);
			EXPECT_LE(Apart, LensViewPictureSize.X * LensViewPictureSize.Y / 1000) << Apart << " pixels apart beyond a pixel";
			EXPECT_GT(Picture->Count(ByPlugin, &FCameraPicture::IsLightSquare), LensViewPictureSize.X * LensViewPictureSize.Y / 10) << "the checkerboard is in the picture";
		}
	}
}
