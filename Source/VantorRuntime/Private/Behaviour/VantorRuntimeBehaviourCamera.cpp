// Applying the core's camera state to the virtual camera actor once per frame: pose (a reviewed
// take's re-targeted to its platform), nodal offset, filmback, lens limits, aperture, focus,
// field of view, squeeze and exposure.
#include "Camera/CameraView.h"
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
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RevApi.h"

#include <algorithm>


using namespace Tessaly::API;

namespace
{
	// Turns a camera state and a lens into settings on the virtual camera. Both come from the
	// displayed recording if there is one, otherwise from the live core. GetLensInUse may then
	// replace the lens, and Live Link values take precedence over the state's where they are being
	// evaluated, as with the focus distance here. SetCameraState writes the result to the actor,
	// while GetShownCameraView only calculates the view for others to read. The lens and view last
	// applied are remembered, the lens to spare reloading its assets and the view as a fallback.
	float FocusDistanceOf(const FLiveLinkTracking& LiveLink, const Tessaly::AnimationState& State)
	{
		return LiveLink.IsEvaluatingFocusDistance() ? LiveLink.GetFrameData().FocusDistance : State.FocusDistance;
	}
}

// Returns false with the outputs untouched when no recording is displayed, that is when its
// identifier is 0; callers then fall back to GetLiveCamera.
bool FVantorRuntimeBehaviour::GetReviewedCamera(Tessaly::AnimationState& OutState, Tessaly::LensProfile& OutLens, uint8& OutFocusMethod)
{
	const int32 ReviewId = static_cast<int32>(UVantorFunctions::GetCurrentDisplayedRecording().Identifier);
	if (ReviewId == 0) return false;
	REV_GetReviewLens(&OutLens, nullptr);
	REV_GetFocusMethod(ReviewId, &OutFocusMethod);
	double SampleTime = 0.0;
	REV_GetReviewState(&OutState, &SampleTime, Playback.GetCurrentReviewTime());
	// A focal length changed in the review tools replaces the recorded one before the limits
	// apply. With a 24 to 70 lens, a wanted 85 becomes 70 and a wanted 18 becomes 24.
	const float FocalLength = ReviewTools.IsFLChanged() ? ReviewTools.GetReviewedFocalLength() : OutState.FocalLength;
	// The review lens holds the take's focal length in its range, as the lens it stands for would.
	OutState.FocalLength = std::max(OutLens.MinFocalLength, std::min(OutLens.MaxFocalLength, FocalLength));
	return true;
}

void FVantorRuntimeBehaviour::GetLiveCamera(Tessaly::AnimationState& OutState, Tessaly::LensProfile& OutLens, uint8& OutFocusMethod) const
{
	CAM_GetCameraState(&OutState);
	Tessaly::CameraSettings Settings;
	CAM_GetCameraSettings(&Settings);
	PKG_GetLensProfile(Settings.LensProfile, &OutLens);
	Tessaly::FocusSettings Focus;
	CAM_GetFocusSettings(&Focus);
	OutFocusMethod = Focus.FocusMethod;
}

// The result is unset only if no view can be made now and none has been applied before.
TOptional<FCameraView> FVantorRuntimeBehaviour::GetShownCameraView()
{
	Tessaly::AnimationState State;
	Tessaly::LensProfile Lens;
	uint8 FocusMethod = Tessaly::FocusSettings::NoFocus;
	if (!GetReviewedCamera(State, Lens, FocusMethod)) GetLiveCamera(State, Lens, FocusMethod);
	const TOptional<FCameraView> View = GetCameraView(State, GetLensInUse(LensProfileToLensProfileSettings(Lens)));
	// Without a view the camera keeps the last one it was set to, and so does what reads it.
	if (View || !LastAppliedView) return View;
	return *LastAppliedView;
}

void FVantorRuntimeBehaviour::SetCameraState()
{
	Tessaly::AnimationState State;
	Tessaly::LensProfile Lens;
	uint8 FocusMethod = Tessaly::FocusSettings::NoFocus;
	const bool bShowFocalPlane = VantorCameraConfig::ShowsFocalPlane();

	if (GetReviewedCamera(State, Lens, FocusMethod))
	{
		const FVantorIdentifier Displayed = UVantorFunctions::GetCurrentDisplayedRecording();
		// A take recorded on a platform is reviewed where its platform stands now.
		FPlatformTarget PlatformTarget;
		EUPlatformMode PlatformMode = EUPlatformMode::None;
		FVector PlatformLocation;
		FQuat PlatformRotation;
		// The order of the conditions matters: the target is evaluated only for a take that has
		// platform settings and a mode other than None, and the location and rotation are used
		// only if that evaluation succeeds. Otherwise the take keeps its recorded pose.
		if (UVantorFunctions::GetRecordingPlatformSettings(Displayed, PlatformTarget, PlatformMode) && PlatformMode != EUPlatformMode::None
			&& EvaluatePlatformTarget(PlatformTarget, PlatformLocation, PlatformRotation, GetRuntimeCurrentDelta()))
		{
			const Tessaly::Vector Position = FVectorToCoreVector(PlatformLocation);
			const Tessaly::Quaternion Rotation = FQuatToCoreQuaternion(PlatformRotation);
			REV_CorrectAnimationState(static_cast<int32>(Displayed.Identifier), Playback.GetCurrentReviewTime(), &State, &Position, &Rotation);
		}
	}
	else
	{
		GetLiveCamera(State, Lens, FocusMethod);
	}
	ApplyCameraSettings(State, Lens, FocusMethod, bShowFocalPlane);
}

// Works in three tiers. The pose needs authority or a sequence under review, and no incoming
// metadata; exposure, focus and view need only the absence of metadata; lens limits, distortion
// and the compositing link are applied in every case. Without a camera actor nothing happens, and
// the remembered lens stays as it was.
void FVantorRuntimeBehaviour::ApplyCameraSettings(const Tessaly::AnimationState& State, const Tessaly::LensProfile& Lens, uint8 FocusMethod, bool bShowFocalPlane)
{
	AVantorVirtualCameraActor* Camera = VantorCameraActor.Get();
	if (!Camera) return;
	Camera->SetDrawDebugPlane(bShowFocalPlane);
	UCineCameraComponent* Cine = Camera->GetCineCameraComponent();
	const FLiveLinkTracking& LiveLink = LiveLinkTracking;

	const FLensProfileSettings Chosen = GetLensInUse(LensProfileToLensProfileSettings(Lens));

	const float FocusDistance = FocusDistanceOf(LiveLink, State);
	if ((MultiUser.HasAuthority() || UVantorFunctions::IsReviewingSequence()) && !bIsReceivingMetadata)
	{
		Camera->SetActorLocationAndRotation(CoreVectorToFVector(State.Position), CoreQuaternionToFQuat(State.Rotation), false, nullptr, ETeleportType::None);
		const FRotator NodalRotation = FRotator::MakeFromEuler(UVantorLensProfile::GetNodalRotationOffsetCurveValue(Chosen, FocusDistance));
		// The nodal offset goes on the component, relative to the actor, so the actor itself keeps
		// the state's pose. Both offset curves are read at the unmapped focus distance.
		Cine->SetRelativeTransform(FTransform(NodalRotation, UVantorLensProfile::GetNodalPositionOffsetCurveValue(Chosen, FocusDistance), FVector::OneVector));
	}

	if (!bIsReceivingMetadata)
	{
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
			// Going back to the engine's defaults keeps the last physical shutter, ISO and
			// aperture values from lingering after the mode changes.
			const FPostProcessSettings Defaults;
			PostProcess.CameraShutterSpeed = Defaults.CameraShutterSpeed;
			PostProcess.CameraISO = Defaults.CameraISO;
			PostProcess.DepthOfFieldFstop = Defaults.DepthOfFieldFstop;
		}

		// Every method but NoFocus becomes Manual, because the distance is supplied here rather
		// than found by the engine.
		Cine->FocusSettings.FocusMethod = FocusMethod != Tessaly::FocusSettings::NoFocus ? ECameraFocusMethod::Manual : ECameraFocusMethod::Disable;
		// The mapping curve counts only for an advanced profile that has one; otherwise the
		// distance passes through unchanged.
		Cine->FocusSettings.ManualFocusDistance = Chosen.bUseAdvanced && Chosen.FocusDistanceMappingCurve
			? UVantorLensProfile::GetFocusDistanceCurveValue(Chosen, FocusDistance) : FocusDistance;

		const TOptional<FCameraView> View = GetCameraView(State, Chosen);
		if (View)
		{
			ApplyCameraView(*Cine, *View);
		}
		else if (!bWarnedNoCameraView)
		{
			UE_LOG(VantorLog, Warning, TEXT("The camera has no view: its filmback's width or height is not a positive number. It keeps the view it had."));
		}
		// Warned once for as long as there is none.
		bWarnedNoCameraView = !View;
	}

	Cine->LensSettings.MaxFStop = Chosen.MaxFStop;
	Cine->LensSettings.MinFStop = Chosen.MinFStop;
	Cine->PostProcessSettings.DepthOfFieldBladeCount = Chosen.DiaphragmBladeCount;
	Cine->LensSettings.DiaphragmBladeCount = Chosen.DiaphragmBladeCount;
	// The engine's field is in millimetres, so a profile value of 45 becomes 450.
	Cine->LensSettings.MinimumFocusDistance = Chosen.MinimumFocusDistance * 10.0f;

	ApplyLensDistortionForLensProfile(Chosen);
	// GetLensInUse compares the next lens with this copy and hands it back if they are equal, with
	// its assets already loaded.
	LastAppliedLens = Chosen;

	if (ACompositingElement* Element = MainCompositingElement.Get())
	{
		if (Element->CameraSource != ESceneCameraLinkType::Override)
		{
			Element->CameraSource = ESceneCameraLinkType::Override;
		}
		// Set only when it differs, which also moves the element to the new actor after the camera
		// has been recreated.
		if (Element->FindTargetCamera() != Camera)
		{
			Element->SetTargetCamera(Camera);
		}
	}
}

// The order is fixed: filmback and focal range first, then the squeeze preparation, the field of
// view, the lowered minimum and the squeeze itself. The field of view becomes a focal length
// through the sensor width, so the filmback has to be in place by then.
void FVantorRuntimeBehaviour::ApplyCameraView(UCineCameraComponent& Cine, const FCameraView& View)
{
	const FLiveLinkTracking& LiveLink = LiveLinkTracking;
	Cine.Filmback.SensorWidth = View.SensorWidth;
	Cine.Filmback.SensorHeight = View.SensorHeight;
	if (LiveLink.IsEvaluatingAspectRatio())
	{
		Cine.Filmback.SensorAspectRatio = LiveLink.GetFrameData().AspectRatio;
	}
	// The range starts from the lens every frame: last frame's minimum is already divided by
	// overscan and squeeze below, so keeping it would shrink it frame after frame.
	if (LiveLink.IsEvaluatingFocalLength() && !View.bUsesLensFocalLength)
	{
		// A streamed focal length need not lie within the lens's range, so the range is opened
		// wide to keep the component from clamping it.
		Cine.LensSettings.MinFocalLength = 0.0f;
		Cine.LensSettings.MaxFocalLength = 3500.0f;
	}
	else
	{
		Cine.LensSettings.MinFocalLength = View.MinFocalLength;
		Cine.LensSettings.MaxFocalLength = View.MaxFocalLength;
	}
	if (View.bUsesLensFocalLength) Cine.SetCurrentFocalLength(View.FocalLength);

	const float Squeeze = View.Squeeze;
	LensSqueeze::PrepareForFieldOfView(Cine, Squeeze);
	Cine.SetFieldOfView(View.RenderedFieldOfView());
	// Overscan and squeeze can push the rendered focal length below the lens's own minimum, where
	// the component would clamp it. A minimum of 24 with overscan 1.2 and squeeze 2 becomes 24 /
	// 2.4 = 10.
	Cine.LensSettings.MinFocalLength = Cine.LensSettings.MinFocalLength / (View.Overscan * Squeeze);
	LensSqueeze::Apply(Cine, Squeeze);
	if (LastAppliedView) *LastAppliedView = View;
	else LastAppliedView = MakeUnique<FCameraView>(View);
}

FLensProfileSettings FVantorRuntimeBehaviour::GetLensInUse(const FLensProfileSettings& Lens) const
{
	const AVantorVirtualCameraActor* Camera = VantorCameraActor.Get();
	// Incoming metadata wins over a preview profile on the camera, which wins over the lens passed
	// in. This is a copy, so loading assets below leaves the source profile alone.
	FLensProfileSettings Chosen = bIsReceivingMetadata ? MetadataLensProfile : Camera && Camera->GetPreviewLensProfile() ? *Camera->GetPreviewLensProfile() : Lens;
	if (LensProfileSettingsEqual(Chosen, LastAppliedLens)) return LastAppliedLens;
	UVantorLensProfile::LoadAssetsForLensProfile(Chosen);
	return Chosen;
}

TOptional<FCameraView> FVantorRuntimeBehaviour::GetCameraView(const Tessaly::AnimationState& State, const FLensProfileSettings& Lens) const
{
	const FLiveLinkTracking& LiveLink = LiveLinkTracking;
	const AVantorVirtualCameraActor* Camera = VantorCameraActor.Get();
	const FOutputFormat* Preview = Camera ? Camera->GetPreviewOutputFormat() : nullptr;
	// A previewed output format replaces the state's sensor size before the lens adjusts it. Live
	// Link's width and height each replace the adjusted value on their own, so a stream giving
	// only the width still takes its height from here.
	const FVector2f Filmback = FCameraView::FilmbackOf(Lens, Preview ? Preview->OutputDimensions.SensorWidth : State.SensorWidth,
		Preview ? Preview->OutputDimensions.SensorHeight : State.SensorHeight);
	const float SensorWidth = LiveLink.IsEvaluatingFilmbackWidth() ? LiveLink.GetStaticData().FilmBackWidth : Filmback.X;
	const float SensorHeight = LiveLink.IsEvaluatingFilmbackHeight() ? LiveLink.GetStaticData().FilmBackHeight : Filmback.Y;
	const float FocalLength = LiveLink.IsEvaluatingFocalLength() ? LiveLink.GetFrameData().FocalLength : State.FocalLength;
	return FCameraView::Make(Lens, FocusDistanceOf(LiveLink, State), SensorWidth, SensorHeight, FocalLength);
}
