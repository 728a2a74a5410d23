// ACompositingElement: a layer of a Composure composite, placed in the level as an actor. Its
// children are the layers it composites; its passes bring images in and work on them; it renders
// at its own resolution from its own camera or the one its parent uses.
#pragma once

#include "Camera/CameraActor.h"
#include "CompositingElements/CompositingElementPasses.h"
#include "ComposurePostProcessingPassProxy.h"
#include "EditorSupport/CompImageColorPickerInterface.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"

#include "CompositingElement.generated.h"

// Which camera the element renders with.
UENUM()
enum class ESceneCameraLinkType : int32
{
	Inherited,
	Override,
	Unset,
};

class ACompositingElement;

namespace UE::StandIn
{
	// What an element with neither inputs nor children relays this frame (it renders nothing of
	// its own).
	COMPOSURE_API void SetLatestRenderResult(ACompositingElement& Element, UTexture* Result);
}

UCLASS()
class COMPOSURE_API ACompositingElement : public AActor, public ICompImageColorPickerInterface
{
	GENERATED_BODY()

public:
	ACompositingElement();

	// An element at the top of its tree that runs on its own renders the tree, then relays the
	// latest composited frame to each enabled output pass.
	void Tick(float DeltaSeconds) override;
	// Renders now at its resolution: its children composited in order, the first on top, or else
	// its first enabled input's image; then its enabled transform passes in order and its outputs.
	// Null when it brought in nothing. The stand-in's material passes that are post-process
	// materials (the Simulcam composite's lens) draw each capture child's layer, the CG, before
	// the layers are laid over one another, and leave the composite as it is.
	UTexture* RenderCompElement(bool bCameraCutThisFrame = false);
	UTexture* GetLatestRenderResult() const { return LatestRenderResult; }
	// The picker shows what the element composited last.
	UTexture* GetColorPickerDisplayImage() override { return LatestRenderResult; }

	const TArray<ACompositingElement*>& GetChildElements() const { return ChildLayers; }
	bool AttachAsChildLayer(ACompositingElement* Child);
	ACompositingElement* GetElementParent() const { return Parent; }

	FIntPoint GetRenderResolution() const { return RenderResolution; }
	void SetRenderResolution(FIntPoint NewResolution) { RenderResolution = NewResolution; }

	// Its own camera, or with an inherited camera its parent's.
	ACameraActor* FindTargetCamera() const;
	void SetTargetCamera(ACameraActor* NewCameraActor) { TargetCamera = NewCameraActor; }

	// A new pass of that class and name appended to its list, or null for no class.
	UCompositingElementInput* CreateNewInputPass(FName PassName, TSubclassOf<UCompositingElementInput> InputType);
	UCompositingElementTransform* CreateNewTransformPass(FName PassName, TSubclassOf<UCompositingElementTransform> TransformType);
	UCompositingElementOutput* CreateNewOutputPass(FName PassName, TSubclassOf<UCompositingElementOutput> OutputType);
	// The transform passes in order.
	const TArray<UCompositingElementTransform*>& GetTransformsList() const { return TransformPasses; }
	const TArray<UCompositingElementInput*>& GetInputsList() const { return Inputs; }

	// The first pass of that name (engine name equality), or null.
	UCompositingElementTransform* FindTransformPass(FName PassName) const;
	UCompositingElementInput* FindInputPass(FName PassName) const;
	// The first input pass of that class (and of that name unless it is none); PassResult, what
	// it brought in, stays null as the stand-in renders no passes.
	UCompositingElementInput* FindInputPass(TSubclassOf<UCompositingElementInput> InputType, UTexture*& PassResult, FName OptionalPassName = NAME_None) const;

	// Whether the element renders each frame on its own.
	UPROPERTY()
	bool bAutoRun = true;

	UPROPERTY()
	ESceneCameraLinkType CameraSource = ESceneCameraLinkType::Inherited;

	UPROPERTY()
	TArray<UCompositingElementInput*> Inputs;

	UPROPERTY()
	TArray<UCompositingElementTransform*> TransformPasses;

	UPROPERTY()
	TArray<UCompositingElementOutput*> Outputs;

protected:
	// The image it brings in this frame at that size, before its transform passes.
	virtual UTexture* RenderInput(FIntPoint Size);
	// A render target of that size kept for this element's results.
	UTextureRenderTarget2D* RequestRenderTarget(FIntPoint Size);

private:
	friend void UE::StandIn::SetLatestRenderResult(ACompositingElement&, UTexture*);

	UTexture* ComposeChildren(FIntPoint Size);
	void RelayOutputs();

	UPROPERTY(Transient)
	ACompositingElement* Parent = nullptr;

	UPROPERTY(Transient)
	FInheritedTargetPool RenderTargets;

	UPROPERTY()
	TArray<ACompositingElement*> ChildLayers;

	UPROPERTY(Transient)
	UTexture* LatestRenderResult = nullptr;

	UPROPERTY(Transient)
	UComposurePostProcessingPassProxy* PostProcessProxy = nullptr;

	UPROPERTY()
	ACameraActor* TargetCamera = nullptr;

	FIntPoint RenderResolution = FIntPoint(1920, 1080);
};
