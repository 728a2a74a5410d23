// The staged plug-in's lens materials through the plug-in's camera: the virtual-camera set-up
// takes the distortion material from the plug-in's content, the runtime's lens parameters reach
// it by their names and bend or move the picture, and the checkerboard shows its squares.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraMode/CameraPicture.h"
#include "CameraMode/CoefficientLens.h"
#include "CameraMode/VirtualCameraSetup.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "Components/StaticMeshComponent.h"
#include "EditorModuleSession.h"
#include "Interfaces/IPluginManager.h"
#include "LogCapture.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "VantorConfig.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/PluginViewport.h"

#include <cmath>

namespace
{
	constexpr FIntPoint PictureSize(960, 540);

	class FStagedLensMaterials : public FEditorModuleSession
	{
	protected:
		void SetUp() override
		{
			FEditorModuleSession::SetUp();
			ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")));
			// The runtime writes "Squeeze Ratio" only while the plug-in squeezes.
			GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = false;
			// The editor's behaviour answers the camera-mode events.
			FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::VirtualCamera);
			Viewport.Register();
		}

		void TearDown() override
		{
			FVantorRuntimeDelegates::OnExitCameraMode.Broadcast();
			GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = true;
			FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
			FEditorModuleSession::TearDown();
		}

		AVantorVirtualCameraActor* Camera() const { return FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference().Get(); }

		// The camera's checkerboard, widened and raised so its top edge crosses the picture, alone in the view.
		void ShowWideCheckerboard()
		{
			Camera()->ShowCheckerboardPlane();
			UStaticMeshComponent* Plane = Camera()->GetCheckerboardPlane();
			ASSERT_TRUE(Plane);
			Plane->SetRelativeScale3D(FVector(24.0, 8.0, 1.0));
			Plane->SetRelativeLocation(FVector(1500.0, 0.0, 200.0));
			Camera()->HideBackgroundForCheckerboard();
		}

		FPluginViewport Viewport;
	};

	TEST_F(FStagedLensMaterials, TheVirtualCameraSetUpPutsTheStagedDistortionMaterialOnTheCamera)
	{
		FLogCapture Log;
		FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
		for (const FLogCapture::FLine& Line : Log.Lines()) EXPECT_FALSE(Line.Text.Contains(TEXT("cannot be loaded"))) << TCHAR_TO_UTF8(*Line.Text);
		UMaterialInstanceDynamic* Instance = FVirtualCameraSetup::Get().GetVirtualCameraMaterial();
		ASSERT_TRUE(Instance);
		const UMaterial* Staged = Cast<UMaterial>(Instance->GetParent());
		ASSERT_TRUE(Staged);
		EXPECT_EQ(Staged->GetPathName(), TEXT("/Vantor/Materials/LensDistortion/Mat_VN_AnamorphicDistortion.Mat_VN_AnamorphicDistortion"));
		bool bOnCamera = false;
		for (const FWeightedBlendable& Blendable : Camera()->GetCineCameraComponent()->PostProcessSettings.WeightedBlendables.Array) bOnCamera |= Blendable.Object == Instance;
		EXPECT_TRUE(bOnCamera);

		TArray<FMaterialParameterInfo> Scalars, Textures;
		TArray<FGuid> Ids;
		Staged->GetAllScalarParameterInfo(Scalars, Ids);
		Staged->GetAllTextureParameterInfo(Textures, Ids);
		const auto Has = [](const TArray<FMaterialParameterInfo>& Infos, const TCHAR* Name) {
			return Infos.ContainsByPredicate([Name](const FMaterialParameterInfo& Info) { return Info.Name == FName(Name); });
		};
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
		FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
		ASSERT_TRUE(FVirtualCameraSetup::Get().GetVirtualCameraMaterial());
		ShowWideCheckerboard();
		FCameraPicture Picture(Camera(), PictureSize);
		Camera()->ApplyPreviewCameraLensSettings(CoefficientLens(TEXT("StagedLens"), 0.0f));
		const TArray<FColor> Neutral = Picture.Render(*Frame);
		EXPECT_LE(std::abs(Picture.TopEdgeBow(Neutral)), 1.0) << "no distortion keeps the edge straight";

		Camera()->ApplyPreviewCameraLensSettings(CoefficientLens(TEXT("StagedLens"), -0.3f));
		const double Barrel = Picture.TopEdgeBow(Picture.Render(*Frame));
		EXPECT_GT(std::abs(Barrel), 3.0) << "the barrel bends the edge";
		EXPECT_LT(std::abs(Barrel), 1e6);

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
			EXPECT_GT(FCameraPicture::Differences(Picture.Render(*Frame), Neutral), PictureSize.X * PictureSize.Y / 50)
				<< "Cx " << Changed->CxCy.DefaultValue.X << ", Fx " << Changed->FxFy.DefaultValue.X << ", squeeze " << Changed->SqueezeRatio;
		}
		std::printf("top edge bow through the staged material: barrel %.1f rows\n", Barrel);
	}
}
