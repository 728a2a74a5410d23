// USceneCaptureComponent2D: a scene capture through a 2-D view (perspective or orthographic)
// into a render target. Its capture draws on the render thread what the stand-in's scene
// renderer gives for its view.
#pragma once

#include "Camera/CameraTypes.h"
#include "Components/SceneCaptureComponent.h"
#include "Math/Matrix.h"
#include "Templates/Function.h"

#include "SceneCaptureComponent2D.generated.h"

class UTextureRenderTarget2D;
class UWorld;

namespace UE::StandIn
{
	// What a capture renders: the component's world pose and view settings, its target's size.
	struct FSceneCaptureView
	{
		const UWorld* World = nullptr;
		FTransform ViewTransform;
		ECameraProjectionMode::Type ProjectionType = ECameraProjectionMode::Perspective;
		float FOVAngle = 90.0f;
		float OrthoWidth = 512.0f;
		bool bUseCustomProjectionMatrix = false;
		FMatrix CustomProjectionMatrix;
		FPostProcessSettings PostProcessSettings;
		float PostProcessBlendWeight = 1.0f;
		ESceneCaptureSource CaptureSource = SCS_SceneColorHDR;
		ESceneCapturePrimitiveRenderMode PrimitiveRenderMode = ESceneCapturePrimitiveRenderMode::PRM_LegacySceneCapture;
		bool bAlwaysPersistRenderingState = false;
		FIntPoint Size = FIntPoint(0, 0);
	};

	// A test's scene renderer, called on the render thread: one colour per pixel of View.Size,
	// row by row. Unset, a capture renders its view family through the renderer module. Returns
	// the renderer it replaces.
	using FSceneCaptureRenderer = TFunction<TArray<FColor>(const FSceneCaptureView& View)>;
	ENGINE_API FSceneCaptureRenderer SetSceneCaptureRenderer(FSceneCaptureRenderer Renderer);
}

UCLASS()
class ENGINE_API USceneCaptureComponent2D : public USceneCaptureComponent
{
	GENERATED_BODY()

public:
	// Renders now, when the component is in a world with a scene.
	void CaptureScene();

	TEnumAsByte<ECameraProjectionMode::Type> ProjectionType = ECameraProjectionMode::Perspective;
	// Horizontal, in degrees.
	float FOVAngle = 90.0f;
	float OrthoWidth = 512.0f;
	UPROPERTY()
	UTextureRenderTarget2D* TextureTarget = nullptr;
	FPostProcessSettings PostProcessSettings;
	float PostProcessBlendWeight = 1.0f;
	bool bUseCustomProjectionMatrix = false;
	FMatrix CustomProjectionMatrix;

protected:
	// Draws into TextureTarget; nothing without one or before it has a size.
	void UpdateSceneCaptureContents(FSceneInterface* Scene) override;
};
