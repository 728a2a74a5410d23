#include "CameraMode/VirtualCameraSetup.h"

#include "Camera/AnamorphicViewExtension.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CineCameraComponent.h"
#include "LevelEditor.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Modules/ModuleManager.h"
#include "SceneViewExtension.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"
#include "Vantor/LevelEditorModuleName.h"
#include "VantorConfig.h"
#include "VantorEditorLog.h"
#include "VantorFunctions.h"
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

FVirtualCameraSetup& FVirtualCameraSetup::Instance()
{
	static FVirtualCameraSetup Setup;
	return Setup;
}

FVirtualCameraSetup& FVirtualCameraSetup::Get()
{
	FVirtualCameraSetup& Setup = Instance();
	// Again after a shut-down of the editor module removed the binding.
	Setup.BindMapChanged();
	return Setup;
}

void FVirtualCameraSetup::BindMapChanged()
{
	if (MapChangedHandle.IsValid()) return;
	FLevelEditorModule& LevelEditor = FModuleManager::LoadModuleChecked<FLevelEditorModule>(LevelEditorModuleName);
	MapChangedHandle = LevelEditor.OnMapChanged().AddRaw(this, &FVirtualCameraSetup::HandleMapChanged);
}

void FVirtualCameraSetup::UnbindMapChanged()
{
	FVirtualCameraSetup& Setup = Instance();
	if (!Setup.MapChangedHandle.IsValid()) return;
	if (FLevelEditorModule* LevelEditor = FModuleManager::GetModulePtr<FLevelEditorModule>(LevelEditorModuleName))
	{
		LevelEditor->OnMapChanged().Remove(Setup.MapChangedHandle);
	}
	Setup.MapChangedHandle.Reset();
}

void FVirtualCameraSetup::Setup()
{
	// Making a missing camera actor enters the camera mode again, which tears down and sets up
	// in turn: that happens before anything is made here, and its own set-up waits for this one.
	if (bSettingUp) return;
	bSettingUp = true;
	UCineCameraComponent* Component = VirtualCameraComponent();
	bSettingUp = false;
	if (!GetDefault<UVantorConfig>()->bUseUnrealAnamorphic) ViewExtension = FSceneViewExtensions::NewExtension<FAnamorphicViewExtension>();
	UMaterialInterface* Material = Cast<UMaterialInterface>(FSoftObjectPath(DistortionMaterialPath).TryLoad());
	if (!Material)
	{
		UE_LOG(VantorLog, Warning, TEXT("The anamorphic distortion material \"%s\" cannot be loaded; the camera gets no distortion."), DistortionMaterialPath);
		return;
	}
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Material, GetTransientPackage());
	VirtualCameraMaterial = Instance;
	if (Component) Component->PostProcessSettings.AddBlendable(Instance, 1.0f);
}

void FVirtualCameraSetup::Teardown()
{
	ViewExtension.Reset();
	UMaterialInstanceDynamic* Instance = VirtualCameraMaterial.Get();
	UCineCameraComponent* Component = Instance ? VirtualCameraComponent() : nullptr;
	if (Component) Component->PostProcessSettings.RemoveBlendable(Instance);
	VirtualCameraMaterial.Reset();
}

UMaterialInstanceDynamic* FVirtualCameraSetup::GetVirtualCameraMaterial() const
{
	return VirtualCameraMaterial.Get();
}

void FVirtualCameraSetup::HandleMapChanged(UWorld* /*World*/, EMapChangeType ChangeType)
{
	if (!FVantorRuntimeBehaviour::GetInstance()->HasActiveViewports() || UVantorFunctions::GetApplicationMode() != EUApplicationMode::VirtualCamera) return;
	switch (ChangeType)
	{
	case EMapChangeType::LoadMap:
	case EMapChangeType::NewMap: Setup(); break;
	case EMapChangeType::TearDownWorld: Teardown(); break;
	case EMapChangeType::SaveMap: break;
	}
}
