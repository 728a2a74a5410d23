// The lens distortion parameters: into the Simulcam composite or the virtual camera's
// post-process material; and the main compositing element and the Simulcam render target.
#include "Camera/LensDistortionParameters.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/UObjectIterator.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

// Routes a lens's distortion to whatever draws it: in Simulcam mode the camera actor, created on
// demand, and otherwise the listeners of a broadcast. A separate step evaluates a lens into named
// parameters on a material that the caller supplies. The compositing element is looked up by its
// label, and the Simulcam render target is stored and resized when it is set.
void FVantorRuntimeBehaviour::ApplyLensDistortionForLensProfile(const FLensProfileSettings& Lens)
{
	if (UVantorFunctions::GetApplicationMode() == EUApplicationMode::Simulcam)
	{
		// Returns at once when the camera exists, so calling it with every applied lens costs
		// little. If none can be created, the lens is dropped without a broadcast.
		CreateVantorCameraActor();
		if (AVantorVirtualCameraActor* Camera = VantorCameraActor.Get())
		{
			Camera->ApplyLensDistortion(Lens);
		}
		return;
	}
	FVantorRuntimeDelegates::OnApplyVirtualCameraLensDistortion.Broadcast(Lens);
}

void FVantorRuntimeBehaviour::ApplyLensPostProcessParametersForMaterial(const FLensProfileSettings& Lens, UMaterialInstanceDynamic* Material) const
{
	if (!IsValid(Material)) return;
	const FLensDistortionParameters Parameters = FLensDistortionParameters::Evaluate(Lens);
	// An unset ratio leaves the material with the value it already had.
	if (Parameters.SqueezeRatio.IsSet())
	{
		Material->SetScalarParameterValue(TEXT("Squeeze Ratio"), Parameters.SqueezeRatio.GetValue());
	}
	Material->SetScalarParameterValue(TEXT("Overscan Factor"), Parameters.OverscanFactor);
	Material->SetScalarParameterValue(TEXT("k1"), Parameters.K1);
	Material->SetScalarParameterValue(TEXT("k2"), Parameters.K2);
	Material->SetScalarParameterValue(TEXT("k3"), Parameters.K3);
	Material->SetScalarParameterValue(TEXT("p1"), Parameters.P1);
	Material->SetScalarParameterValue(TEXT("p2"), Parameters.P2);
	// The flags travel as scalars, 1 for true and 0 for false. The question mark is part of the
	// name and sets it apart from the texture parameter, since engine names ignore case.
	Material->SetScalarParameterValue(TEXT("STmap_1?"), Parameters.HasSTMapA());
	Material->SetScalarParameterValue(TEXT("STmap_2?"), Parameters.HasSTMapB());
	Material->SetTextureParameterValue(TEXT("STMap_1"), Parameters.STMapA());
	Material->SetTextureParameterValue(TEXT("STMap_2"), Parameters.STMapB());
	// Outside STMap mode the blend is forced to 0, so an earlier value such as 0.4 does not stay
	// in the material.
	Material->SetScalarParameterValue(TEXT("STMap_Lerp"), Parameters.bSTMapMode ? Parameters.STMapLerp : 0.0f);
	Material->SetScalarParameterValue(TEXT("Cx"), Parameters.Cx);
	Material->SetScalarParameterValue(TEXT("Cy"), Parameters.Cy);
	Material->SetScalarParameterValue(TEXT("Fx"), Parameters.Fx);
	Material->SetScalarParameterValue(TEXT("Fy"), Parameters.Fy);
}

ACompositingElement* FVantorRuntimeBehaviour::FindMainCompositingElement() const
{
	// Walks every loaded object of the class, not just one world's, and skips templates such as
	// the class default. If several elements carry the label, the first one met is returned.
	for (TObjectIterator<ACompositingElement> It; It; ++It)
	{
		if (!It->IsTemplate() && It->GetActorLabel().Equals(TEXT("VN_Compositing"), ESearchCase::IgnoreCase)) return *It;
	}
	return nullptr;
}

// Without an element only the render target is taken.
void FVantorRuntimeBehaviour::SetSimulcamRT(UTextureRenderTarget2D* RenderTarget, ACompositingElement* Element)
{
	if (Element)
	{
		Element->SetRenderResolution(FIntPoint(1920, 1080));
	}
	// A null target is accepted and clears the stored one; only the resize is skipped.
	SimulcamRT = RenderTarget;
	if (RenderTarget)
	{
		RenderTarget->ResizeTarget(2048, 2048);
	}
}
