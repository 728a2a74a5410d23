// USceneCaptureComponent: a component that renders its world's scene from its own pose into a
// target. A capture on movement is deferred: the move requests it and the end of the world's
// next tick runs it, through the virtual UpdateSceneCaptureContents.
#pragma once

#include "Components/SceneComponent.h"
#include "SceneTypes.h"
#include "UObject/WeakObjectPtr.h"

#include "SceneCaptureComponent.generated.h"

class AActor;
class FSceneInterface;

// A show flag the capture sets by name.
USTRUCT()
struct FEngineShowFlagsSetting
{
	GENERATED_BODY()

	UPROPERTY()
	FString ShowFlagName;

	UPROPERTY()
	bool Enabled = false;
};
class UPrimitiveComponent;

UCLASS(abstract)
class ENGINE_API USceneCaptureComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	// Runs the captures requested in the scene's world since the last call; a capture that
	// requests another while it runs is served by the next call.
	static void UpdateDeferredCaptures(FSceneInterface* Scene);

	ESceneCapturePrimitiveRenderMode PrimitiveRenderMode = ESceneCapturePrimitiveRenderMode::PRM_LegacySceneCapture;
	TEnumAsByte<ESceneCaptureSource> CaptureSource = SCS_SceneColorHDR;
	// Captures of every frame are not drawn here: the plug-in always switches them off.
	bool bCaptureEveryFrame = true;
	bool bCaptureOnMovement = true;
	bool bAlwaysPersistRenderingState = false;

	// Show flags the capture sets over the defaults, in order.
	UPROPERTY()
	TArray<FEngineShowFlagsSetting> ShowFlagSettings;

	// Left out of the capture, whatever the render mode.
	TArray<TWeakObjectPtr<UPrimitiveComponent>> HiddenComponents;
	UPROPERTY()
	TArray<AActor*> HiddenActors;
	// With PRM_UseShowOnlyList, the only ones drawn.
	TArray<TWeakObjectPtr<UPrimitiveComponent>> ShowOnlyComponents;
	UPROPERTY()
	TArray<AActor*> ShowOnlyActors;

	// The ids of the primitives the lists hide and, with PRM_UseShowOnlyList, show.
	TSet<FPrimitiveComponentId> GetHiddenPrimitiveIds() const;
	TOptional<TSet<FPrimitiveComponentId>> GetShowOnlyPrimitiveIds() const;

protected:
	// A capture at the end of the world's next tick.
	void CaptureSceneDeferred();
	virtual void UpdateSceneCaptureContents(FSceneInterface* /*Scene*/) {}
	void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport = ETeleportType::None) override;
};
