// Applying the core's camera state to the virtual camera actor once per frame: pose (a reviewed
// take's re-targeted to its platform), nodal offset, filmback, lens limits, aperture, focus,
// field of view, squeeze and exposure.
#include "Camera/LensProfileEquality.h"
#include "Camera/LensSqueeze.h"
#include "Camera/PhysicalExposure.h"
#include "Camera/VantorCameraConfig.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CompositingElement.h"
#include "Converters/CurvePairConverters.h"
#include "Converters/EquipmentConverters.h"
#include "Engine/Scene.h"
#include "Lenses/VantorLensProfile.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RevApi.h"


using namespace Tessaly::API;

namespace
{
	// The values the first source that gives one supplies.
	float FirstSensorSize(bool bLiveLinkGives, float LiveLinkValue, bool bLensGives, float LensValue, const FOutputFormat* Preview, float PreviewValue, float StateValue)
	{
		const float Size = bLiveLinkGives ? LiveLinkValue : bLensGives ? LensValue : Preview ? PreviewValue : StateValue;
		return FMath::Max(Size, 0.001f);
	}
}

void FVantorRuntimeBehaviour::SetCameraState()
{
	Tessaly::AnimationState State;
	Tessaly::LensProfile Lens;
	uint8 FocusMethod = Tessaly::FocusSettings::NoFocus;
	const bool bShowFocalPlane = VantorCameraConfig::ShowsFocalPlane();
	const FVantorIdentifier Displayed = UVantorFunctions::GetCurrentDisplayedRecording();
	const int32 ReviewId = static_cast<int32>(Displayed.Identifier);

	if (ReviewId != 0)
	{
		REV_GetReviewLens(&Lens, nullptr);
		REV_GetFocusMethod(ReviewId, &FocusMethod);
		const double ReviewTime = Playback.GetCurrentReviewTime();
		double SampleTime = 0.0;
		REV_GetReviewState(&State, &SampleTime, ReviewTime);
		// A take recorded on a platform is reviewed where its platform stands now.
		FPlatformTarget PlatformTarget;
		EUPlatformMode PlatformMode = EUPlatformMode::None;
		FVector PlatformLocation;
		FQuat PlatformRotation;
		if (UVantorFunctions::GetRecordingPlatformSettings(Displayed, PlatformTarget, PlatformMode) && PlatformMode != EUPlatformMode::None
			&& EvaluatePlatformTarget(PlatformTarget, PlatformLocation, PlatformRotation, GetRuntimeCurrentDelta()))
		{
			const Tessaly::Vector Position = FVectorToCoreVector(PlatformLocation);
			const Tessaly::Quaternion Rotation = FQuatToCoreQuaternion(PlatformRotation);
			REV_CorrectAnimationState(ReviewId, ReviewTime, &State, &Position, &Rotation);
		}
		if (ReviewTools.IsFLChanged())
		{
			State.FocalLength = ReviewTools.GetReviewedFocalLength();
		}
	}
	else
	{
		CAM_GetCameraState(&State);
		Tessaly::CameraSettings Settings;
		CAM_GetCameraSettings(&Settings);
		PKG_GetLensProfile(Settings.LensProfile, &Lens);
		Tessaly::FocusSettings Focus;
		CAM_GetFocusSettings(&Focus);
		FocusMethod = Focus.FocusMethod;
	}
	ApplyCameraSettings(State, Lens, FocusMethod, bShowFocalPlane);
}

void FVantorRuntimeBehaviour::ApplyCameraSettings(const Tessaly::AnimationState& State, const Tessaly::LensProfile& Lens, uint8 FocusMethod, bool bShowFocalPlane)
{
	AVantorVirtualCameraActor* Camera = VantorCameraActor.Get();
	if (!Camera) return;
	Camera->SetDrawDebugPlane(bShowFocalPlane);
	UCineCameraComponent* Cine = Camera->GetCineCameraComponent();
	const FLiveLinkTracking& LiveLink = LiveLinkTracking;

	FLensProfileSettings Chosen = Camera->GetPreviewLensProfile() ? *Camera->GetPreviewLensProfile() : LensProfileToLensProfileSettings(Lens);
	if (bIsReceivingMetadata)
	{
		Chosen = MetadataLensProfile;
	}
	if (LensProfileSettingsEqual(Chosen, LastAppliedLens))
	{
		Chosen = LastAppliedLens;
	}
	else
	{
		UVantorLensProfile::LoadAssetsForLensProfile(Chosen);
	}

	const float FocusDistance = LiveLink.IsEvaluatingFocusDistance() ? LiveLink.GetFrameData().FocusDistance : State.FocusDistance;
	if ((MultiUser.HasAuthority() || UVantorFunctions::IsReviewingSequence()) && !bIsReceivingMetadata)
	{
		Camera->SetActorLocationAndRotation(CoreVectorToFVector(State.Position), CoreQuaternionToFQuat(State.Rotation), false, nullptr, ETeleportType::None);
		const FRotator NodalRotation = FRotator::MakeFromEuler(UVantorLensProfile::GetNodalRotationOffsetCurveValue(Chosen, FocusDistance));
		Cine->SetRelativeTransform(FTransform(NodalRotation, UVantorLensProfile::GetNodalPositionOffsetCurveValue(Chosen, FocusDistance), FVector::OneVector));
	}

	if (!bIsReceivingMetadata)
	{
		const bool bLensFilmback = Chosen.bUseLensFilmback && Chosen.bUseLensFocalLength;
		const FOutputFormat* Preview = Camera->GetPreviewOutputFormat();
		Cine->Filmback.SensorWidth = FirstSensorSize(LiveLink.IsEvaluatingFilmbackWidth(), LiveLink.GetStaticData().FilmBackWidth, bLensFilmback,
			float(Chosen.LensFilmbackDimensions.X), Preview, Preview ? Preview->OutputDimensions.SensorWidth : 0.0f, State.SensorWidth);
		Cine->Filmback.SensorHeight = FirstSensorSize(LiveLink.IsEvaluatingFilmbackHeight(), LiveLink.GetStaticData().FilmBackHeight, bLensFilmback,
			float(Chosen.LensFilmbackDimensions.Y), Preview, Preview ? Preview->OutputDimensions.SensorHeight : 0.0f, State.SensorHeight);
		if (LiveLink.IsEvaluatingAspectRatio())
		{
			Cine->Filmback.SensorAspectRatio = LiveLink.GetFrameData().AspectRatio;
		}
		Cine->CurrentAperture = LiveLink.IsEvaluatingAperture() ? LiveLink.GetFrameData().Aperture : State.FStop;

		FPostProcessSettings& PostProcess = Cine->PostProcessSettings;
		if (ExposureMode == EUExposureMode::Physical)
		{
			const FPhysicalExposure Exposure = PhysicalExposureOf(State, UVantorFunctions::GetNDFilterStrength());
			PostProcess.CameraShutterSpeed = Exposure.ShutterSpeed;
			PostProcess.CameraISO = Exposure.ISO;
			PostProcess.DepthOfFieldFstop = Exposure.Aperture;
		}
		else
		{
			const FPostProcessSettings Defaults;
			PostProcess.CameraShutterSpeed = Defaults.CameraShutterSpeed;
			PostProcess.CameraISO = Defaults.CameraISO;
			PostProcess.DepthOfFieldFstop = Defaults.DepthOfFieldFstop;
		}

		Cine->FocusSettings.FocusMethod = FocusMethod != Tessaly::FocusSettings::NoFocus ? ECameraFocusMethod::Manual : ECameraFocusMethod::Disable;
		Cine->FocusSettings.ManualFocusDistance = Chosen.bUseAdvanced && Chosen.FocusDistanceMappingCurve
			? UVantorLensProfile::GetFocusDistanceCurveValue(Chosen, FocusDistance) : FocusDistance;

		// The range starts from the lens every frame: last frame's minimum is already divided by
		// overscan and squeeze below, so keeping it would shrink it frame after frame.
		const FVector2D FxFy = UVantorLensProfile::GetFxFyCurveValue(Chosen, FocusDistance);
		const bool bUsesLensFocalLength = UVantorLensProfile::UsesLensFocalLength(Chosen, FxFy);
		const float LensFocalLength = Cine->Filmback.SensorWidth * float(FxFy.X);
		if (bUsesLensFocalLength)
		{
			Cine->Filmback.SensorHeight = LensFocalLength / float(FxFy.Y);
			Cine->LensSettings.MinFocalLength = FMath::Min(Chosen.MinFocalLength, LensFocalLength);
			Cine->LensSettings.MaxFocalLength = FMath::Max(Chosen.MaxFocalLength, LensFocalLength);
			Cine->SetCurrentFocalLength(LensFocalLength);
		}
		else if (LiveLink.IsEvaluatingFocalLength())
		{
			Cine->LensSettings.MinFocalLength = 0.0f;
			Cine->LensSettings.MaxFocalLength = 3500.0f;
		}
		else
		{
			Cine->LensSettings.MinFocalLength = Chosen.MinFocalLength;
			Cine->LensSettings.MaxFocalLength = Chosen.MaxFocalLength;
		}

		const float Squeeze = Chosen.LensType == ELensType::Anamorphic ? Chosen.SqueezeRatio : 1.0f;
		const float Overscan = Chosen.DistortionMode != EDistortionMode::None ? Chosen.OverscanFactor : 1.0f;
		// The lens's own focal length, when in use, makes the view too: the operator's would undo it.
		const float FocalLength = bUsesLensFocalLength ? LensFocalLength : LiveLink.IsEvaluatingFocalLength() ? LiveLink.GetFrameData().FocalLength : State.FocalLength;
		LensSqueeze::PrepareForFieldOfView(*Cine);
		Cine->SetFieldOfView(FMath::Atan(Overscan * Cine->Filmback.SensorWidth / ((FocalLength / Squeeze) * 2.0f)) * 114.59156f);
		Cine->LensSettings.MinFocalLength = Cine->LensSettings.MinFocalLength / (Overscan * Squeeze);
		LensSqueeze::Apply(*Cine, Squeeze);
	}

	Cine->LensSettings.MaxFStop = Chosen.MaxFStop;
	Cine->LensSettings.MinFStop = Chosen.MinFStop;
	Cine->PostProcessSettings.DepthOfFieldBladeCount = Chosen.DiaphragmBladeCount;
	Cine->LensSettings.DiaphragmBladeCount = Chosen.DiaphragmBladeCount;
	Cine->LensSettings.MinimumFocusDistance = Chosen.MinimumFocusDistance * 10.0f;

	ApplyLensDistortionForLensProfile(Chosen);
	LastAppliedLens = Chosen;

	if (ACompositingElement* Element = MainCompositingElement.Get())
	{
		if (Element->CameraSource != ESceneCameraLinkType::Override)
		{
			Element->CameraSource = ESceneCameraLinkType::Override;
		}
		if (Element->FindTargetCamera() != Camera)
		{
			Element->SetTargetCamera(Camera);
		}
	}
}
