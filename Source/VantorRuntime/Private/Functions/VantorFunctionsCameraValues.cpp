/*
 * Reads and writes single camera values, choosing the source for each one. The aperture comes from
 * the take under review, then Live Link, then the core's live state, while the focus method and
 * fixed distance ask Live Link before the core. Focal length and field of view come from the
 * camera view being shown. The live setters write to the core alone, so a getter can go on
 * returning a reviewed or tracked value after a set.
 */
#include "VantorFunctions.h"

#include "Camera/CameraView.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/RevApi.h"

using namespace Tessaly::API;

namespace
{
	Tessaly::AnimationState LiveCameraState()
	{
		Tessaly::AnimationState State;
		CAM_GetCameraState(&State);
		return State;
	}

	Tessaly::FocusSettings ReadFocusSettings()
	{
		Tessaly::FocusSettings Focus;
		CAM_GetFocusSettings(&Focus);
		return Focus;
	}

	// The take under review evaluated at the review time; false when nothing is reviewed.
	bool ReviewedCameraState(Tessaly::AnimationState& OutState)
	{
		FVantorRuntimeBehaviour& Behaviour = *FVantorRuntimeBehaviour::GetInstance();
		const FVantorIdentifier Review = Behaviour.ReviewTools.GetReviewSequence();
		// OutState is left unwritten here, so a caller may read it only after a true result.
		if (Review.Identifier == 0) return false;
		double SampleTime = 0.0;
		REV_GetAnimationState(static_cast<int32>(Review.Identifier), &OutState, &SampleTime, Behaviour.Playback.GetCurrentReviewTime());
		return true;
	}

	// Gives a reference into the behaviour's own tracking object, so repeated calls in one getter
	// copy nothing.
	const FLiveLinkTracking& LiveLink()
	{
		return FVantorRuntimeBehaviour::GetInstance()->LiveLinkTracking;
	}
}

float UVantorFunctions::GetFocalLength()
{
	const TOptional<FCameraView> View = FVantorRuntimeBehaviour::GetInstance()->GetShownCameraView();
	// Without a shown view the result is 0, which callers must not take for a real focal length.
	return View ? View->FocalLength : 0.0f;
}

float UVantorFunctions::GetFStop()
{
	Tessaly::AnimationState Reviewed;
	if (ReviewedCameraState(Reviewed))
	{
		return Reviewed.FStop;
	}
	if (LiveLink().IsEvaluatingAperture())
	{
		return LiveLink().GetFrameData().Aperture;
	}
	return LiveCameraState().FStop;
}

float UVantorFunctions::GetFOV()
{
	const TOptional<FCameraView> View = FVantorRuntimeBehaviour::GetInstance()->GetShownCameraView();
	return View ? View->DeliveredFieldOfView() : 0.0f;
}

EUCameraFocusMethod UVantorFunctions::GetCurrentFocusMethod()
{
	// A focus distance driven by Live Link counts as manual, whatever method the core has stored.
	if (LiveLink().IsEvaluatingFocusDistance())
	{
		return EUCameraFocusMethod::Manual;
	}
	switch (ReadFocusSettings().FocusMethod)
	{
	case Tessaly::FocusSettings::FixedDistance: return EUCameraFocusMethod::Manual;
	case Tessaly::FocusSettings::TrackedTarget: return EUCameraFocusMethod::Tracking;
	default: return EUCameraFocusMethod::None;
	}
}

float UVantorFunctions::GetFixedFocusDistance()
{
	// While Live Link drives focus, a value from SetFixedFocusDistance is stored in the core but
	// not returned here.
	if (LiveLink().IsEvaluatingFocusDistance())
	{
		return LiveLink().GetFrameData().FocusDistance;
	}
	return ReadFocusSettings().FixedFocusDistance;
}

float UVantorFunctions::GetFocusTargetOffset()
{
	return ReadFocusSettings().FocusTargetOffset;
}

int32 UVantorFunctions::GetISO()
{
	int32 ISO = 0;
	CAM_GetISO(&ISO);
	return ISO;
}

float UVantorFunctions::GetShutterAngle()
{
	float Angle = 0.0f;
	CAM_GetShutterAngle(&Angle);
	return Angle;
}

void UVantorFunctions::SetFocalLength(float Value)
{
	CAM_SetFocalLength(Value);
}

void UVantorFunctions::SetFStop(float Value)
{
	CAM_SetFStop(Value);
}

void UVantorFunctions::SetISO(int32 Value)
{
	CAM_SetISO(Value);
}

void UVantorFunctions::SetShutterAngle(float Value)
{
	CAM_SetShutterAngle(Value);
}

void UVantorFunctions::SetNDFilterStrength(float Value)
{
	CAM_SetNDFilterStrength(Value);
}

void UVantorFunctions::SetFixedFocusDistance(float Value)
{
	// The core takes the focus settings as a whole, so they are read first to keep the method and
	// the target offset.
	Tessaly::FocusSettings Focus = ReadFocusSettings();
	Focus.FixedFocusDistance = Value;
	CAM_SetFocusSettings(&Focus);
}

void UVantorFunctions::SetFocusTargetOffset(float Value)
{
	Tessaly::FocusSettings Focus = ReadFocusSettings();
	Focus.FocusTargetOffset = Value;
	CAM_SetFocusSettings(&Focus);
}

float UVantorFunctions::GetReviewFocalLength()
{
	return FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetReviewedFocalLength();
}

// Goes through the review tools and not CAM_SetFocalLength, which is the path for the live camera.
void UVantorFunctions::SetReviewFocalLength(float FL)
{
	FVantorRuntimeBehaviour::GetInstance()->ReviewTools.SetReviewedFocalLength(FL);
}
