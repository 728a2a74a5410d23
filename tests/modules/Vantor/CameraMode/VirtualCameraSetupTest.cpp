// Virtual-camera mode's set-up: the distortion material on the plug-in's camera while a plug-in
// viewport shows the mode, and off it in Simulcam and when the last viewport goes.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CameraMode/VirtualCameraSetup.h"
#include "CineCameraComponent.h"
#include "EditorModuleSession.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "MovieScene/MetadataSession.h"
#include "Simulcam/SimulcamLevel.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/PluginViewport.h"

class FVirtualCameraModeSetup : public FEditorModuleSession
{
protected:
	void SetUp() override
	{
		FEditorModuleSession::SetUp();
		Material = RegisterDistortionMaterial();
		SwitchAlphaChannelSetting(true);
		Behaviour = FVirtualCameraBehaviour::GetInstance();
		Viewport.Register();
	}

	void TearDown() override
	{
		FVantorRuntimeDelegates::OnExitCameraMode.Broadcast();
		Behaviour->SetApplicationMode(EUApplicationMode::VirtualCamera);
		FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
		FEditorModuleSession::TearDown();
	}

	int32 DistortionBlendables() const
	{
		const AVantorVirtualCameraActor* Camera = FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference().Get();
		int32 Count = 0;
		for (const FWeightedBlendable& Blendable : Camera->GetCineCameraComponent()->PostProcessSettings.WeightedBlendables.Array)
		{
			const UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Blendable.Object);
			Count += Instance && Instance->GetParent() == Material && Blendable.Weight == 1.0f ? 1 : 0;
		}
		return Count;
	}

	UMaterial* Material = nullptr;
	FVirtualCameraBehaviour* Behaviour = nullptr;
	FPluginViewport Viewport;
};

TEST_F(FVirtualCameraModeSetup, TheCameraCarriesOneDistortionMaterialInVirtualCameraModeOnly)
{
	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
	EXPECT_EQ(DistortionBlendables(), 1) << "entering again replaces the material";
	EXPECT_NE(FVirtualCameraSetup::Get().GetVirtualCameraMaterial(), nullptr);

	Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
	EXPECT_EQ(DistortionBlendables(), 0);
	EXPECT_EQ(FVirtualCameraSetup::Get().GetVirtualCameraMaterial(), nullptr);
	Behaviour->SetApplicationMode(EUApplicationMode::VirtualCamera);
	EXPECT_EQ(DistortionBlendables(), 1);

	FVantorRuntimeDelegates::OnExitCameraMode.Broadcast();
	EXPECT_EQ(DistortionBlendables(), 0);
	EXPECT_EQ(FVirtualCameraSetup::Get().GetVirtualCameraMaterial(), nullptr);
}

TEST_F(FVirtualCameraModeSetup, TheRuntimesLensDistortionGoesIntoTheModesMaterialOnly)
{
	FLensProfileSettings Lens;
	FVantorRuntimeDelegates::OnApplyVirtualCameraLensDistortion.Broadcast(Lens);
	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
	UMaterialInstanceDynamic* Instance = FVirtualCameraSetup::Get().GetVirtualCameraMaterial();
	ASSERT_NE(Instance, nullptr);
	Instance->ParameterWrites.Reset();

	FVantorRuntimeDelegates::OnApplyVirtualCameraLensDistortion.Broadcast(Lens);
	EXPECT_TRUE(Instance->ParameterWrites.ContainsByPredicate([](const UMaterialInstanceDynamic::FParameterWrite& Write) { return Write.Name == FName(TEXT("k1")); }));

	Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
	Instance->ParameterWrites.Reset();
	FVantorRuntimeDelegates::OnApplyVirtualCameraLensDistortion.Broadcast(Lens);
	EXPECT_TRUE(Instance->ParameterWrites.IsEmpty()) << "Simulcam takes the material off the camera";
}
