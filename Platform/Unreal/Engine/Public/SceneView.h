// FSceneView and FSceneViewFamily: the views the renderer builds for a viewport or a scene
// capture each rendered frame: where each looks from, its projection, the rectangle of the target
// it fills and what it leaves out; the family names the scene and the target they render into.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Scene.h"
#include "Math/Matrix.h"
#include "SceneTypes.h"
#include "ShowFlags.h"

class FRenderTarget;
class FSceneInterface;
class FSceneView;

// What a view's projection is made from.
struct FSceneViewProjectionData
{
	FVector ViewOrigin = FVector::ZeroVector;
	FMatrix ProjectionMatrix;

	// The whole rectangle of the target; the constrained one starts as the same.
	void SetViewRectangle(const FIntRect& InViewRect)
	{
		ViewRect = InViewRect;
		ConstrainedViewRect = InViewRect;
	}
	// Where the picture goes inside it, as an aspect-ratio constraint letterboxes it.
	void SetConstrainedViewRectangle(const FIntRect& InViewRect) { ConstrainedViewRect = InViewRect; }
	const FIntRect& GetViewRect() const { return ViewRect; }
	const FIntRect& GetConstrainedViewRect() const { return ConstrainedViewRect; }

protected:
	FIntRect ViewRect;
	FIntRect ConstrainedViewRect;
};

class ENGINE_API FSceneViewFamily
{
public:
	struct ConstructionValues
	{
		ConstructionValues(const FRenderTarget* InRenderTarget, FSceneInterface* InScene, const FEngineShowFlags& InEngineShowFlags)
			: RenderTarget(InRenderTarget), Scene(InScene), EngineShowFlags(InEngineShowFlags)
		{
		}

		const FRenderTarget* RenderTarget;
		FSceneInterface* Scene;
		FEngineShowFlags EngineShowFlags;
	};

	explicit FSceneViewFamily(const ConstructionValues& CVS) : RenderTarget(CVS.RenderTarget), Scene(CVS.Scene), EngineShowFlags(CVS.EngineShowFlags) {}

	// The family's views; their owner keeps them while the family renders.
	TArray<const FSceneView*> Views;
	const FRenderTarget* RenderTarget;
	FSceneInterface* Scene;
	FEngineShowFlags EngineShowFlags;
};

struct FSceneViewInitOptions : public FSceneViewProjectionData
{
	const FSceneViewFamily* ViewFamily = nullptr;
	FRotator ViewRotation = FRotator::ZeroRotator;
	// Horizontal, in degrees.
	float FOV = 90.0f;
	FLinearColor BackgroundColor = FLinearColor(0.0f, 0.0f, 0.0f, 1.0f);
	TSet<FPrimitiveComponentId> HiddenPrimitives;
	// Set: only these are drawn.
	TOptional<TSet<FPrimitiveComponentId>> ShowOnlyPrimitives;
};

struct FViewMatrices
{
	const FMatrix& GetProjectionMatrix() const { return ProjectionMatrix; }
	void UpdateProjectionMatrix(const FMatrix& NewProjectionMatrix) { ProjectionMatrix = NewProjectionMatrix; }

private:
	FMatrix ProjectionMatrix;
};

// The post-process settings the view renders with, its camera's blended in.
struct FFinalPostProcessSettings : public FPostProcessSettings
{
};

class ENGINE_API FSceneView
{
public:
	explicit FSceneView(const FSceneViewInitOptions& InitOptions);

	void UpdateProjectionMatrix(const FMatrix& NewProjectionMatrix) { ViewMatrices.UpdateProjectionMatrix(NewProjectionMatrix); }

	const FSceneViewFamily* Family;
	FSceneViewInitOptions SceneViewInitOptions;
	FViewMatrices ViewMatrices;
	FVector ViewLocation;
	FRotator ViewRotation;
	float FOV;
	// Where the picture is drawn (the constrained rectangle) and the whole view.
	FIntRect UnscaledViewRect;
	FIntRect UnconstrainedViewRect;
	FLinearColor BackgroundColor;
	TSet<FPrimitiveComponentId> HiddenPrimitives;
	TOptional<TSet<FPrimitiveComponentId>> ShowOnlyPrimitives;
	FFinalPostProcessSettings FinalPostProcessSettings;
};
