// The media plate's keyer passes, drawn with their keyer materials' scalar parameters.
#include "CompositingElements/CompositingElementTransforms.h"

#include "ElementBlueprints/CompositingElementBlueprints.h"
#include "Engine/TextureRenderTarget2D.h"
#include "KeyerInputPixels.h"
#include "KeyerPixels.h"
#include "Templates/Function.h"

namespace
{
	using namespace UE::StandIn::Compositing;

	bool IsMaterial(const FCompositingMaterial& Material, const TCHAR* Path)
	{
		return Material.Material && Material.Material->GetPathName() == Path;
	}

	// The pass's override, else the material's default.
	float ScalarOf(const FCompositingMaterial& Material, const TCHAR* Name)
	{
		if (const float* Override = Material.ScalarParamOverrides.Find(Name)) return *Override;
		float Default = 0.0f;
		Material.Material->GetScalarParameterDefaultValue(FMaterialParameterInfo(Name), Default);
		return Default;
	}

	// The input's pixels worked on by Draw, in the target of their size; the input itself when it
	// has no pixels.
	UTexture* DrawOver(UTexture* Input, TFunctionRef<UTextureRenderTarget2D*(FIntPoint)> Target, TFunctionRef<void(TArray<FColor>&, FIntPoint)> Draw)
	{
		TArray<FColor> Pixels;
		FIntPoint Size;
		if (!UE::StandIn::ReadTexturePixels(Input, Pixels, Size)) return Input;
		Draw(Pixels, Size);
		UTextureRenderTarget2D* Result = Target(Size);
		UE::StandIn::DrawRenderTarget(*Result, MoveTemp(Pixels));
		return Result;
	}
}

UTexture* UMultiPassChromaKeyer::ApplyTransform_Implementation(UTexture* Input, UComposurePostProcessingPassProxy*, ACameraActor*)
{
	if (!IsMaterial(KeyerMaterial, UE::StandIn::ChromaKeyerMaterialPath) || KeyColors.IsEmpty()) return Input;
	FKeyerInputParameters Measuring;
	Measuring.DevignetteInner = ScalarOf(KeyerMaterial, TEXT("DevignetteInner"));
	Measuring.DevignetteOuter = ScalarOf(KeyerMaterial, TEXT("DevignetteOuter"));
	Measuring.DevignetteAmount = ScalarOf(KeyerMaterial, TEXT("DevignetteAmount"));
	Measuring.PreBlurKernelSize = ScalarOf(KeyerMaterial, TEXT("PreBlurKernelSize"));
	Measuring.PreBlurSamples = ScalarOf(KeyerMaterial, TEXT("PreBlurSamples"));
	FChromaKeyParameters Parameters;
	Parameters.ChromaBound = ScalarOf(KeyerMaterial, TEXT("ChromaBound"));
	Parameters.ChromaContrast = ScalarOf(KeyerMaterial, TEXT("ChromaContrast"));
	Parameters.LumaLogBound = ScalarOf(KeyerMaterial, TEXT("LumaLogBound"));
	Parameters.LumaLogContrast = ScalarOf(KeyerMaterial, TEXT("LumaLogContrast"));
	Parameters.AlphaBias = ScalarOf(KeyerMaterial, TEXT("AlphaBias"));
	Parameters.BlackClip = ScalarOf(KeyerMaterial, TEXT("BlackClip"));
	Parameters.WhiteClip = ScalarOf(KeyerMaterial, TEXT("WhiteClip"));
	return DrawOver(Input, [this](FIntPoint Size) { return RequestRenderTarget(Size); },
		[&](TArray<FColor>& Pixels, FIntPoint Size) {
			const TArray<FColor> Measured = KeyerInput(Pixels, Size, Measuring);
			ChromaKey(Pixels, Measured.IsEmpty() ? Pixels : Measured, KeyColors, Parameters);
		});
}

UTexture* UMultiPassDespill::ApplyTransform_Implementation(UTexture* Input, UComposurePostProcessingPassProxy*, ACameraActor*)
{
	if (!IsMaterial(KeyerMaterial, UE::StandIn::DespillMaterialPath) || KeyColors.IsEmpty()) return Input;
	FDespillParameters Parameters;
	Parameters.DespillAmount = ScalarOf(KeyerMaterial, TEXT("DespillAmount"));
	Parameters.HueRange = ScalarOf(KeyerMaterial, TEXT("HueRange"));
	return DrawOver(
		Input, [this](FIntPoint Size) { return RequestRenderTarget(Size); }, [&](TArray<FColor>& Pixels, FIntPoint) { Despill(Pixels, KeyColors, Parameters); });
}

UTexture* UCompositingElementMaterialPass::ApplyTransform_Implementation(UTexture* Input, UComposurePostProcessingPassProxy*, ACameraActor*)
{
	if (!IsMaterial(Material, UE::StandIn::ErodeMaterialPath)) return Input;
	FErodeParameters Parameters;
	Parameters.KernelSize = ScalarOf(Material, TEXT("ErodeKernelSize"));
	Parameters.NumSamples = ScalarOf(Material, TEXT("ErodeNumSamples"));
	if (FMath::RoundToInt(Parameters.KernelSize) <= 0) return Input;
	return DrawOver(
		Input, [this](FIntPoint Size) { return RequestRenderTarget(Size); }, [&](TArray<FColor>& Pixels, FIntPoint Size) { ErodeAlpha(Pixels, Size, Parameters); });
}
