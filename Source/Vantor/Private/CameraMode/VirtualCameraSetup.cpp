#include "CameraMode/VirtualCameraSetup.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "CineCameraComponent.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"
#include "VantorEditorLog.h"
#include "VantorRuntimeBehaviour.h"

namespace
{
	const TCHAR* const DistortionMaterialPath = TEXT("/Vantor/Materials/LensDistortion/Mat_VN_AnamorphicDistortion.Mat_VN_AnamorphicDistortion");

	UCineCameraComponent* VirtualCameraComponent()
	{
		AVantorVirtualCameraActor* Camera = FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference().Get();
		return Camera ? Camera->GetCineCameraComponent() : nullptr;
	}
}

FVirtualCameraSetup& FVirtualCameraSetup::Get()
{
	static FVirtualCameraSetup Instance;
	return Instance;
}

void FVirtualCameraSetup::Setup()
{
	UMaterialInterface* Material = Cast<UMaterialInterface>(FSoftObjectPath(DistortionMaterialPath).TryLoad());
	if (!Material)
	{
		UE_LOG(VantorLog, Warning, TEXT("The anamorphic distortion material \"%s\" cannot be loaded; the camera gets no distortion."), DistortionMaterialPath);
		return;
	}
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Material, GetTransientPackage());
	VirtualCameraMaterial = Instance;
	if (UCineCameraComponent* Component = VirtualCameraComponent()) Component->PostProcessSettings.AddBlendable(Instance, 1.0f);
}

void FVirtualCameraSetup::Teardown()
{
	UMaterialInstanceDynamic* Instance = VirtualCameraMaterial.Get();
	UCineCameraComponent* Component = Instance ? VirtualCameraComponent() : nullptr;
	if (Component) Component->PostProcessSettings.RemoveBlendable(Instance);
	VirtualCameraMaterial.Reset();
}

UMaterialInstanceDynamic* FVirtualCameraSetup::GetVirtualCameraMaterial() const
{
	return VirtualCameraMaterial.Get();
}
