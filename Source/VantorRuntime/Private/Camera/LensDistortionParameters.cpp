/*
 * Collects what the distortion needs from one lens at the focus distance in effect: coefficients,
 * ST maps, optical centre and focal lengths. The distance comes from the metadata while it is
 * being received, else from the plug-in's own focus. Values the lens does not use keep the
 * defaults of the struct.
 */
#include "LensDistortionParameters.h"

#include "Camera/VantorCameraConfig.h"
#include "Lenses/VantorLensProfile.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

FLensDistortionParameters FLensDistortionParameters::Evaluate(const FLensProfileSettings& Lens)
{
	const FVantorRuntimeBehaviour& Behaviour = *FVantorRuntimeBehaviour::GetInstance();
	const float FocusDistance = Behaviour.IsReceivingMetadata() ? Behaviour.GetMetadataExtraInformation().FocusDistance : UVantorFunctions::GetCurrentFocusDistance();

	FLensDistortionParameters Parameters;
	if (!VantorCameraConfig::UsesUnrealAnamorphic())
	{
		Parameters.SqueezeRatio = Lens.SqueezeRatio;
	}
	Parameters.OverscanFactor = Lens.OverscanFactor;

	if (Lens.DistortionMode == EDistortionMode::Coefficients)
	{
		const FLensProfileDistortionCameraModel& Model = Lens.DistortionModel;
		// An advanced lens reads each coefficient from its curve at the focus distance; any other
		// uses one fixed set for all distances.
		if (Lens.bUseAdvanced)
		{
			Parameters.K1 = UVantorLensProfile::GetCameraModelK1CurveValue(Model, FocusDistance);
			Parameters.K2 = UVantorLensProfile::GetCameraModelK2CurveValue(Model, FocusDistance);
			Parameters.K3 = UVantorLensProfile::GetCameraModelK3CurveValue(Model, FocusDistance);
			Parameters.P1 = UVantorLensProfile::GetCameraModelP1CurveValue(Model, FocusDistance);
			Parameters.P2 = UVantorLensProfile::GetCameraModelP2CurveValue(Model, FocusDistance);
		}
		else
		{
			Parameters.K1 = Model.K1;
			Parameters.K2 = Model.K2;
			Parameters.K3 = Model.K3;
			Parameters.P1 = Model.P1;
			Parameters.P2 = Model.P2;
		}
	}

	Parameters.bSTMapMode = Lens.DistortionMode == EDistortionMode::STMap;
	// Without metadata the maps follow the evaluated focus distance, while the curves use the
	// current one.
	const float STMapFocusDistance = Behaviour.IsReceivingMetadata() ? FocusDistance : UVantorFunctions::GetEvaluatedFocusDistance();
	// The maps are looked up in every distortion mode; the accessors hide them unless bSTMapMode
	// is set.
	UVantorLensProfile::GetClosestSTMaps(Lens, STMapFocusDistance, Parameters.ClosestSTMapA, Parameters.ClosestSTMapB, Parameters.STMapLerp);

	if (Lens.bUseAdvanced)
	{
		const FVector2D CxCy = UVantorLensProfile::GetCxCyCurveValue(Lens, FocusDistance);
		Parameters.Cx = float(CxCy.X);
		Parameters.Cy = float(CxCy.Y);
		// Fx and Fy need both flags. An advanced lens without its own focal length gets a centre
		// from the curve but keeps 1 for both.
		if (Lens.bUseLensFocalLength)
		{
			const FVector2D FxFy = UVantorLensProfile::GetFxFyCurveValue(Lens, FocusDistance);
			Parameters.Fx = float(FxFy.X);
			Parameters.Fy = float(FxFy.Y);
		}
	}
	return Parameters;
}
