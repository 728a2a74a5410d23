/*
 * Reads the camera's transform, ND filter, focus distance and exposure mode from the core library,
 * and sets the exposure mode. The displayed focus distance and the exposure mode look first at the
 * recording on display, where identifier 0 means none, and then fall back to the current values.
 * Reading the exposure mode can also write it, because GetExposureMode calls SetExposureMode when
 * the library and the behaviour disagree.
 */
#include "Camera/VantorVirtualCameraActor.h"
#include "Converters/CurvePairConverters.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RevApi.h"

using namespace Tessaly::API;

namespace
{
	Tessaly::AnimationState ReadLiveState()
	{
		Tessaly::AnimationState State;
		CAM_GetCameraState(&State);
		return State;
	}
}

FTransform UVantorFunctions::GetVantorTransform()
{
	const Tessaly::AnimationState State = ReadLiveState();
	return FTransform(CoreQuaternionToFQuat(State.Rotation), CoreVectorToFVector(State.Position), FVector::OneVector);
}

float UVantorFunctions::GetNDFilterStrength()
{
	float Strength = 0.0f;
	CAM_GetNDFilterStrength(&Strength);
	return Strength;
}

// The order of the sources matters: a displayed recording wins, then the Unreal camera, then the
// library's live state.
float UVantorFunctions::GetCurrentFocusDistance()
{
	FVantorRuntimeBehaviour& Behaviour = *FVantorRuntimeBehaviour::GetInstance();
	const int32 ReviewId = static_cast<int32>(GetCurrentDisplayedRecording().Identifier);
	if (ReviewId != 0)
	{
		Tessaly::AnimationState State;
		double SampleTime = 0.0;
		// The call also fills in a sample time, which is not used here.
		REV_GetAnimationState(ReviewId, &State, &SampleTime, Behaviour.Playback.GetCurrentReviewTime());
		return State.FocusDistance;
	}
	Tessaly::HUDSettings HUD;
	MAIN_GetHUDSettings(&HUD);
	if (Behaviour.IsReceivingMetadata() && HUD.OverrideVantorViewport != 0)
	{
		const AVantorVirtualCameraActor* Camera = Behaviour.GetVantorCameraActor();
		// A missing actor gives 0 here, not the live distance.
		return Camera ? Camera->GetCineCameraComponent()->CurrentFocusDistance : 0.0f;
	}
	return ReadLiveState().FocusDistance;
}

float UVantorFunctions::GetEvaluatedFocusDistance()
{
	return ReadLiveState().FocusDistance;
}

// A mode that differs from the one the behaviour keeps is set, so that the camera shows it.
EUExposureMode UVantorFunctions::GetExposureMode()
{
	const int32 ReviewId = static_cast<int32>(GetCurrentDisplayedRecording().Identifier);
	uint8 TakeMode = 0;
	// The reviewed take's mode is only read: the project keeps its own.
	if (ReviewId != 0 && REV_GetExposureMode(ReviewId, &TakeMode))
	{
		return static_cast<EUExposureMode>(TakeMode);
	}
	const EUExposureMode Result = static_cast<EUExposureMode>(MAIN_GetExposureMode());
	// SetExposureMode does not call this getter, so the two cannot recurse.
	if (Result != FVantorRuntimeBehaviour::GetInstance()->GetExposureMode())
	{
		SetExposureMode(Result);
	}
	return Result;
}

void UVantorFunctions::SetExposureMode(EUExposureMode Mode)
{
	FVantorRuntimeBehaviour& Behaviour = *FVantorRuntimeBehaviour::GetInstance();
	Behaviour.SetExposureMode(Mode);
	MAIN_SetExposureMode(static_cast<uint8>(Mode));
	AVantorVirtualCameraActor* Camera = Behaviour.GetVantorCameraActor();
	// Both stores already hold the mode by now, so a missing actor skips only the post-process
	// part.
	if (!Camera) return;
	FPostProcessSettings& PostProcess = Camera->GetCineCameraComponent()->PostProcessSettings;
	const bool bPhysical = Mode == EUExposureMode::Physical;
	PostProcess.bOverride_CameraShutterSpeed = bPhysical;
	PostProcess.bOverride_CameraISO = bPhysical;
	PostProcess.bOverride_DepthOfFieldFstop = bPhysical;
	PostProcess.bOverride_AutoExposureMethod = bPhysical;
	// Written in every mode, but Unreal ignores the value while its override flag is off.
	PostProcess.AutoExposureMethod = AEM_Manual;
}
