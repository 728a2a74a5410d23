#include "CompositingElement.h"

#include "CompositingCaptureBase.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "CompositingLayerMaterial.h"
#include "CompositingPixels.h"
#include "Engine/TextureRenderTarget2D.h"

namespace
{
	template <typename PassType>
	PassType* FindCompositingPass(const TArray<PassType*>& Passes, FName PassName)
	{
		for (PassType* Pass : Passes)
		{
			if (Pass && Pass->PassName == PassName) return Pass;
		}
		return nullptr;
	}

	template <typename PassType>
	PassType* CreateCompositingPass(ACompositingElement* Element, TArray<PassType*>& Passes, FName PassName, UClass* Class)
	{
		if (!Class || Class->HasAnyClassFlags(CLASS_Abstract)) return nullptr;
		PassType* Pass = NewObject<PassType>(Element, Class, MakeUniqueObjectName(Element, Class, PassName), RF_Transactional);
		Pass->PassName = PassName;
		Passes.Add(Pass);
		return Pass;
	}

	// A capture layer is the level as the camera's lens would show it: the element's material
	// passes that are post-process materials draw it before it is laid over the others, their
	// texture parameters reading the element's input passes they are mapped to.
	void DrawCaptureLayer(const ACompositingElement& Element, const TArray<UCompositingElementTransform*>& Transforms, TArray<FColor>& Pixels, FIntPoint Size)
	{
		const auto InputResult = [&Element](FName PassName) -> UTexture* {
			UCompositingElementInput* Input = Element.FindInputPass(PassName);
			return IsValid(Input) && Input->bEnabled ? Input->GenerateInput() : nullptr;
		};
		for (const UCompositingElementTransform* Transform : Transforms)
		{
			const UCompositingElementMaterialPass* Pass = Cast<UCompositingElementMaterialPass>(Transform);
			if (IsValid(Pass) && Pass->bEnabled) UE::StandIn::Compositing::DrawThroughPostProcessMaterial(Pass->Material, InputResult, Pixels, Size);
		}
	}
}

ACompositingElement::ACompositingElement()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
	PrimaryActorTick.bCanEverTick = true;
}

void ACompositingElement::Tick(float)
{
	// A child renders as its parent composites it, once a frame.
	const bool bHasOwnRender = !ChildLayers.IsEmpty() || !Inputs.IsEmpty();
	if (bHasOwnRender && !IsValid(Parent) && bAutoRun) RenderCompElement(false);
	else if (!bHasOwnRender) RelayOutputs();
}

UTexture* ACompositingElement::RenderCompElement(bool)
{
	const FIntPoint Size = RenderResolution;
	UTexture* Result = nullptr;
	if (Size.X > 0 && Size.Y > 0) Result = ChildLayers.IsEmpty() ? RenderInput(Size) : ComposeChildren(Size);
	if (!PostProcessProxy) PostProcessProxy = NewObject<UComposurePostProcessingPassProxy>(this);
	for (UCompositingElementTransform* Transform : TransformPasses)
	{
		if (Result && IsValid(Transform) && Transform->bEnabled) Result = Transform->ApplyTransform(nullptr, Result, PostProcessProxy, FindTargetCamera(), RenderTargets);
	}
	LatestRenderResult = Result;
	RelayOutputs();
	return Result;
}

void ACompositingElement::RelayOutputs()
{
	if (!PostProcessProxy) PostProcessProxy = NewObject<UComposurePostProcessingPassProxy>(this);
	for (UCompositingElementOutput* Output : Outputs)
	{
		if (IsValid(Output) && Output->bEnabled) Output->RelayOutput(LatestRenderResult, PostProcessProxy);
	}
}

UTexture* ACompositingElement::RenderInput(FIntPoint Size)
{
	for (UCompositingElementInput* Input : Inputs)
	{
		if (!IsValid(Input) || !Input->bEnabled) continue;
		TArray<FColor> Pixels;
		FIntPoint From;
		if (!UE::StandIn::ReadTexturePixels(Input->GenerateInput(), Pixels, From)) return nullptr;
		UTextureRenderTarget2D* Target = RequestRenderTarget(Size);
		UE::StandIn::DrawRenderTarget(*Target, UE::StandIn::Compositing::ScaledPixels(MoveTemp(Pixels), From, Size));
		return Target;
	}
	return nullptr;
}

UTexture* ACompositingElement::ComposeChildren(FIntPoint Size)
{
	TArray<FColor> Composite;
	Composite.SetNumZeroed(Size.X * Size.Y);
	bool bAnyLayer = false;
	// The last child lies at the bottom.
	for (int32 Index = ChildLayers.Num() - 1; Index >= 0; --Index)
	{
		ACompositingElement* Child = ChildLayers[Index];
		if (!IsValid(Child) || !Child->bAutoRun) continue;
		Child->SetRenderResolution(Size);
		TArray<FColor> Pixels;
		FIntPoint From;
		if (!UE::StandIn::ReadTexturePixels(Child->RenderCompElement(false), Pixels, From)) continue;
		TArray<FColor> Layer = UE::StandIn::Compositing::ScaledPixels(MoveTemp(Pixels), From, Size);
		if (Child->IsA<ACompositingCaptureBase>()) DrawCaptureLayer(*this, TransformPasses, Layer, Size);
		UE::StandIn::Compositing::AlphaOver(Layer, Composite);
		bAnyLayer = true;
	}
	if (!bAnyLayer) return nullptr;
	UTextureRenderTarget2D* Target = RequestRenderTarget(Size);
	UE::StandIn::DrawRenderTarget(*Target, MoveTemp(Composite));
	return Target;
}

UTextureRenderTarget2D* ACompositingElement::RequestRenderTarget(FIntPoint Size)
{
	return RenderTargets.RequestRenderTarget(this, Size);
}

ACameraActor* ACompositingElement::FindTargetCamera() const
{
	if (CameraSource == ESceneCameraLinkType::Inherited && !TargetCamera && IsValid(Parent)) return Parent->FindTargetCamera();
	return TargetCamera;
}

namespace UE::StandIn
{
	void SetLatestRenderResult(ACompositingElement& Element, UTexture* Result)
	{
		Element.LatestRenderResult = Result;
	}
}

bool ACompositingElement::AttachAsChildLayer(ACompositingElement* Child)
{
	if (!Child || Child == this || ChildLayers.Contains(Child)) return false;
	ChildLayers.Add(Child);
	Child->Parent = this;
	return true;
}

UCompositingElementTransform* ACompositingElement::FindTransformPass(FName PassName) const
{
	return FindCompositingPass(TransformPasses, PassName);
}

UCompositingElementInput* ACompositingElement::FindInputPass(FName PassName) const
{
	return FindCompositingPass(Inputs, PassName);
}

UCompositingElementInput* ACompositingElement::FindInputPass(TSubclassOf<UCompositingElementInput> InputType, UTexture*& PassResult, FName OptionalPassName) const
{
	PassResult = nullptr;
	for (UCompositingElementInput* Input : Inputs)
	{
		if (!Input || !Input->IsA(InputType) || (!OptionalPassName.IsNone() && Input->PassName != OptionalPassName)) continue;
		return Input;
	}
	return nullptr;
}

UCompositingElementInput* ACompositingElement::CreateNewInputPass(FName PassName, TSubclassOf<UCompositingElementInput> InputType)
{
	return CreateCompositingPass(this, Inputs, PassName, InputType);
}

UCompositingElementTransform* ACompositingElement::CreateNewTransformPass(FName PassName, TSubclassOf<UCompositingElementTransform> TransformType)
{
	return CreateCompositingPass(this, TransformPasses, PassName, TransformType);
}

UCompositingElementOutput* ACompositingElement::CreateNewOutputPass(FName PassName, TSubclassOf<UCompositingElementOutput> OutputType)
{
	return CreateCompositingPass(this, Outputs, PassName, OutputType);
}
