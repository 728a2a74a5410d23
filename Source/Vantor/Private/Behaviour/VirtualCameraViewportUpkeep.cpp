#include "Behaviour/VirtualCameraViewportUpkeep.h"

#include "Behaviour/VirtualCameraBehaviour.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "Converters/CurvePairConverters.h"
#include "Editor.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "IOpenColorIOModule.h"
#include "Vantor/VantorModule.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewports/VirtualCameraViewportClient.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/TrackApi.h"

FSimpleMulticastDelegate FVantorModule::OnVantorViewportUpkeep;

namespace
{
	// Moves the transform-updated binding to the newly resolved component.
	void Rebind(TWeakObjectPtr<USceneComponent>& Bound, FDelegateHandle& Handle, USceneComponent* Resolved, FVirtualCameraBehaviour* Behaviour)
	{
		if (Bound.Get() == Resolved) return;
		if (Bound.IsValid()) Bound->TransformUpdated.Remove(Handle);
		Bound = Resolved;
		Handle = Resolved ? Resolved->TransformUpdated.AddRaw(Behaviour, &FVirtualCameraBehaviour::HandleTargetTransformUpdated) : FDelegateHandle();
	}

	bool IsTrackingFocus()
	{
		return UVantorFunctions::GetCurrentFocusMethod() == EUCameraFocusMethod::Tracking;
	}

	// Outside play-in-editor with no plug-in viewport, the level editor shows no plug-in colour.
	void DisableActiveViewportColorManagement()
	{
		const FViewport* Active = GEditor->GetActiveViewport();
		if (!Active) return;
		FOpenColorIODisplayConfiguration& Display = IOpenColorIOModule::Get().GetDisplayManager().FindOrAddDisplayConfiguration(Active->GetClient());
		if (!Display.bIsEnabled) return;
		Display.bIsEnabled = false;
		Display.ColorConfiguration.Reset();
	}
}

USceneComponent* ResolvePlatformTargetComponent(const FPlatformTarget& Target)
{
	const AActor* Actor = Target.Actor.Get();
	if (!Actor) return nullptr;
	TArray<USceneComponent*> Components;
	Actor->GetComponents(Components);
	for (USceneComponent* Component : Components)
	{
		if (Component->GetFName() == Target.Component) return Component;
	}
	return nullptr;
}

void FVirtualCameraBehaviour::UpdateTargetBindings()
{
	Rebind(PlatformTargetComponent, PlatformTargetHandle, ResolvePlatformTargetComponent(UVCamFunctions::GetPlatformTarget()), this);
	USceneComponent* Focus = IsTrackingFocus() ? ResolvePlatformTargetComponent(UVCamFunctions::GetFocusTarget()) : nullptr;
	Rebind(FocusTargetComponent, FocusTargetHandle, Focus, this);
}

void FVirtualCameraBehaviour::HandleTargetTransformUpdated(USceneComponent* UpdatedComponent, EUpdateTransformFlags /*UpdateTransformFlags*/, ETeleportType /*Teleport*/)
{
	if (!UpdatedComponent) return;
	if (UpdatedComponent == PlatformTargetComponent.Get()) UpdatePlatformTarget();
	else if (UpdatedComponent == FocusTargetComponent.Get()) UpdateFocusTrackingTarget();
	FVantorRuntimeBehaviour::GetInstance()->SetCameraState();
}

void FVirtualCameraBehaviour::UpdateFocusTrackingTarget()
{
	if (!IsTrackingFocus()) return;
	FPlatformTarget Target = UVCamFunctions::GetFocusTarget();
	FVector Location;
	FQuat Rotation;
	const uint8 bFound = FVantorRuntimeBehaviour::GetInstance()->EvaluatePlatformTarget(Target, Location, Rotation, LastDeltaTime) ? 1 : 0;
	const Tessaly::Vector Position = FVectorToCoreVector(Location);
	Tessaly::API::CAM_UpdateFocusTrackingTarget(&Position, &bFound);
}

void FVirtualCameraBehaviour::UpdatePlatformTarget()
{
	FPlatformTarget Target = UVCamFunctions::GetPlatformTarget();
	FVector Location;
	FQuat Rotation;
	if (!FVantorRuntimeBehaviour::GetInstance()->EvaluatePlatformTarget(Target, Location, Rotation, LastDeltaTime)) return;
	const Tessaly::Vector Position = FVectorToCoreVector(Location);
	const Tessaly::Quaternion CoreRotation = FQuatToCoreQuaternion(Rotation);
	Tessaly::API::TRACK_UpdatePlatformTarget(&Position, &CoreRotation);
}

void FVirtualCameraBehaviour::MaintainVantorViewports()
{
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	TSharedPtr<FVirtualCameraViewportClient> Chosen;
	for (int32 Index = 0; Index < Runtime->GetActiveVantorViewports().Num();)
	{
		const TSharedPtr<FVirtualCameraViewportClient> Client = Runtime->GetActiveVantorViewports()[Index].Pin();
		if (!Client)
		{
			Runtime->RemoveVantorViewport(Index);
			continue;
		}
		LockViewportClientToActor(Client.Get(), Runtime->GetVantorCameraActorReference().Get());
		const int32 Width = Client->Viewport ? Client->Viewport->GetSizeXY().X : 0;
		const int32 ChosenWidth = Chosen && Chosen->Viewport ? Chosen->Viewport->GetSizeXY().X : 0;
		if (!Chosen || Width < ChosenWidth) Chosen = Client;
		++Index;
	}

	if (!Runtime->IsInPIE())
	{
		if (Chosen)
		{
			FVantorModule::OnVantorViewportUpkeep.Broadcast();
			ActivateVantorViewport(Chosen->Viewport);
		}
		else
		{
			DisableActiveViewportColorManagement();
			// The runtime makes the actor only while a viewport is registered, so this never churns it.
			Runtime->DestroyVantorCameraActor();
		}
		return;
	}
	if (!Runtime->IsVantorCameraActorValid()) return;
	AActor* Camera = Runtime->GetVantorCameraActor();
	const UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	APlayerController* Player = World ? World->GetFirstPlayerController() : nullptr;
	if (Player && Player->GetViewTarget() != Camera) Player->SetViewTarget(Camera, FViewTargetTransitionParams());
	// From a play session's second frame on, the editor's active viewport is the one streamed.
	if (Runtime->IsPrevInPIE()) ActivateVantorViewport(GEditor->GetActiveViewport());
}

void FVirtualCameraBehaviour::ActivateVantorViewport(FViewport* Viewport)
{
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	const EUCompanionAppConnectionState Connection = UVantorFunctions::GetCompanionAppConnectionState();
	const FCompanionAppSettings Settings = UVantorFunctions::GetCompanionAppSettings();
	if (Viewport != Runtime->GetActiveViewport()) Runtime->SetNewActiveViewport(Viewport);
	if (Connection != EUCompanionAppConnectionState::Connected || Settings.Mode != EUCompanionAppMode::ViewportAndControl || !Viewport
		|| !Viewport->GetRenderTargetTexture().IsValid() || Viewport->GetSizeXY() == FIntPoint(0, 0))
	{
		return;
	}
	if (Settings.StreamMode != EUStreamMode::NDI) return;
	Runtime->NDIService.Start();
	Runtime->NDIService.BeginBroadcastingActiveViewport();
}
