#include "Camera/VantorVirtualCameraActor.h"

#include "CameraProfile/VantorCameraProfile.h"
#include "Lenses/VantorLensProfile.h"
#include "VantorFunctions.h"

#include "MultiUser/VantorMultiUserMessages.h"

#include "CompositingElement.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "Composure/VantorLensDistortionSTMapTextureInput.h"
#include "Converters/EquipmentConverters.h"
#include "LensDistortionParameters.h"
#include "UObject/UnrealType.h"
#include "VantorRuntimeBehaviour.h"

namespace
{
	const FName AssembleImageLayersPass(TEXT("AssembleImageLayers"));
	const FName STMapInputNames[] = {FName(TEXT("STMapInput_1")), FName(TEXT("STMapInput_2"))};
}

AVantorVirtualCameraActor::AVantorVirtualCameraActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

AVantorVirtualCameraActor::~AVantorVirtualCameraActor() = default;

void AVantorVirtualCameraActor::PostActorCreated()
{
	ACineCameraActor::PostActorCreated();
	PrimaryActorTick.bCanEverTick = true;
	if (bHasCurrentLensProfile)
	{
		ApplyLensDistortion(CurrentLensProfile);
		EndLensPreview();
	}
	if (CurrentCameraProfile)
	{
		ApplyCameraProfileSettings();
	}
}

void AVantorVirtualCameraActor::Tick(float DeltaSeconds)
{
	SendCameraDataViaMultiUser(DeltaSeconds);
}

void AVantorVirtualCameraActor::SendCameraDataViaMultiUser(float DeltaSeconds)
{
	if (UVantorFunctions::IsReviewingSequence()) return;
	FVantorMultiUser& MultiUser = FVantorRuntimeBehaviour::GetInstance()->MultiUser;
	if (!MultiUser.IsRunningMultiUser() || !MultiUser.HasAuthority()) return;
	MultiUserSendMs += DeltaSeconds * 1000.0f;
	if (MultiUserSendMs < FMath::Max(UpdateFrequencyMs, 30.0f)) return;
	MultiUserSendMs = 0.0f;
	MultiUser.SendVantorCameraEvent(GetActorTransform(), GetCineCameraComponent()->GetComponentTransform());
}

void AVantorVirtualCameraActor::ApplyCameraDataViaMultiUser(const FVantorCameraData& CameraData)
{
	if (UVantorFunctions::IsReviewingSequence()) return;
	SetActorLocation(CameraData.CameraActorLocation, false, nullptr, ETeleportType::None);
	SetActorRotation(CameraData.CameraActorRotation);
	GetCineCameraComponent()->SetWorldLocationAndRotation(CameraData.CameraComponentLocation, CameraData.CameraComponentRotation);
}

void AVantorVirtualCameraActor::SetCurrentVantorLensProfile(const FLensProfileSettings& Lens)
{
	CurrentLensProfile = Lens;
	bHasCurrentLensProfile = true;
	ApplyLensDistortion(CurrentLensProfile);
	EndLensPreview();
}

void AVantorVirtualCameraActor::SetCurrentVantorCameraProfile(const FCameraProfileSettings& Camera)
{
	CurrentCameraProfile = MakeUnique<FCameraProfileSettings>(Camera);
	ApplyCameraProfileSettings();
}

void AVantorVirtualCameraActor::SetVantorLensProfileToCurrentEquipped()
{
	SetCurrentVantorLensProfile(UVantorLensProfile::GetLensProfileFromID(UVantorFunctions::GetEquippedLens()));
}

void AVantorVirtualCameraActor::SetVantorCameraProfileToCurrentEquipped()
{
	SetCurrentVantorCameraProfile(UVantorCameraProfile::GetCameraProfileFromID(UVantorFunctions::GetEquippedCamera()));
}

void AVantorVirtualCameraActor::RemoveCameraLensSettings(bool bRemoveCheckerboard)
{
	ApplyLensDistortion(FLensProfileSettings());
	if (bRemoveCheckerboard) RemoveCheckerboardPlane();
}

void AVantorVirtualCameraActor::ApplyCameraLensSettings()
{
	if (bHasCurrentLensProfile)
	{
		ApplyLensDistortion(CurrentLensProfile);
	}
	EndLensPreview();
}

void AVantorVirtualCameraActor::ApplyCameraProfileSettings()
{
	PreviewOutputFormat.Reset();
}

void AVantorVirtualCameraActor::ApplyPreviewCameraLensSettings(const FLensProfileSettings& Lens)
{
	ApplyLensDistortion(Lens);
	// Through the core's record and back, so the preview compares like a lens the core gives.
	PreviewLensProfile = LensProfileToLensProfileSettings(LensProfileSettingsToLensProfile(Lens));
	bHasPreviewLensProfile = true;
	FVantorRuntimeBehaviour::GetInstance()->SetCameraState();
	FMinimalViewInfo View;
	GetCineCameraComponent()->GetCameraView(0.0f, View);
}

void AVantorVirtualCameraActor::EndLensPreview()
{
	// The record goes with the flag: what it held is no longer kept.
	PreviewLensProfile = FLensProfileSettings();
	bHasPreviewLensProfile = false;
}

void AVantorVirtualCameraActor::ApplyPreviewCameraProfileSettings(const FOutputFormat& Format)
{
	PreviewOutputFormat = MakeUnique<FOutputFormat>(Format);
}

void AVantorVirtualCameraActor::SetDrawDebugPlane(bool bDraw)
{
	GetCineCameraComponent()->FocusSettings.bDrawDebugFocusPlane = bDraw;
	FPropertyChangedEvent Event(nullptr);
	PostEditChangeProperty(Event);
}

void AVantorVirtualCameraActor::ApplyLensDistortion(const FLensProfileSettings& Lens)
{
	const FLensDistortionParameters Parameters = FLensDistortionParameters::Evaluate(Lens);
	if (Parameters.SqueezeRatio.IsSet())
	{
		SetLensDistortionSimulcamMaterialParameter(TEXT("Squeeze Ratio"), Parameters.SqueezeRatio.GetValue());
	}
	SetLensDistortionSimulcamMaterialParameter(TEXT("Overscan Factor"), Parameters.OverscanFactor);
	SetLensDistortionSimulcamMaterialParameter(TEXT("k1"), Parameters.K1);
	SetLensDistortionSimulcamMaterialParameter(TEXT("k2"), Parameters.K2);
	SetLensDistortionSimulcamMaterialParameter(TEXT("k3"), Parameters.K3);
	SetLensDistortionSimulcamMaterialParameter(TEXT("p1"), Parameters.P1);
	SetLensDistortionSimulcamMaterialParameter(TEXT("p2"), Parameters.P2);
	SetLensDistortionSTMap(Parameters.STMapA(), Parameters.STMapB());
	SetLensDistortionSimulcamMaterialParameter(TEXT("Cx"), Parameters.Cx);
	SetLensDistortionSimulcamMaterialParameter(TEXT("Cy"), Parameters.Cy);
	SetLensDistortionSimulcamMaterialParameter(TEXT("Fx"), Parameters.Fx);
	SetLensDistortionSimulcamMaterialParameter(TEXT("Fy"), Parameters.Fy);
	SetLensDistortionSimulcamMaterialParameter(TEXT("STMap_Lerp"), Parameters.STMapLerp);
	SetLensDistortionSimulcamMaterialParameter(TEXT("STmap_1?"), Parameters.HasSTMapA());
	SetLensDistortionSimulcamMaterialParameter(TEXT("STmap_2?"), Parameters.HasSTMapB());
}

void AVantorVirtualCameraActor::SetLensDistortionSimulcamMaterialParameter(FName Name, float Value)
{
	ACompositingElement* Element = FVantorRuntimeBehaviour::GetInstance()->GetMainCompositingElement();
	if (!Element) return;
	UCompositingElementTransform* Pass = Element->FindTransformPass(AssembleImageLayersPass);
	if (Pass && Pass->IsA<UCompositingElementMaterialPass>())
	{
		static_cast<UCompositingElementMaterialPass*>(Pass)->Material.SetScalarOverride(Name, Value);
	}
}

void AVantorVirtualCameraActor::SetLensDistortionSTMap(UTexture* First, UTexture* Second)
{
	ACompositingElement* Element = FVantorRuntimeBehaviour::GetInstance()->GetMainCompositingElement();
	if (!Element) return;
	UTexture* const Maps[] = {First, Second};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		UCompositingElementInput* Input = Element->FindInputPass(STMapInputNames[Index]);
		if (Input && Input->IsA<UVantorLensDistortionSTMapTextureInput>())
		{
			static_cast<UVantorLensDistortionSTMapTextureInput*>(Input)->STMapTexture = Maps[Index];
		}
	}
}
