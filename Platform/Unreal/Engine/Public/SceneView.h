// FSceneView and FSceneViewFamily: the views the renderer builds for a viewport each rendered
// frame, with the projection they render with.
#pragma once

#include "CoreMinimal.h"
#include "Math/Matrix.h"

class FViewport;

// What a view's projection is made from.
struct FSceneViewProjectionData
{
	FMatrix ProjectionMatrix;
};

struct FSceneViewInitOptions : public FSceneViewProjectionData
{
};

struct FViewMatrices
{
	const FMatrix& GetProjectionMatrix() const { return ProjectionMatrix; }
	void UpdateProjectionMatrix(const FMatrix& NewProjectionMatrix) { ProjectionMatrix = NewProjectionMatrix; }

private:
	FMatrix ProjectionMatrix;
};

class ENGINE_API FSceneViewFamily
{
public:
	explicit FSceneViewFamily(FViewport* InViewport) : RenderTarget(InViewport) {}

	FViewport* RenderTarget = nullptr;
};

class ENGINE_API FSceneView
{
public:
	explicit FSceneView(const FSceneViewInitOptions& InitOptions) : SceneViewInitOptions(InitOptions)
	{
		ViewMatrices.UpdateProjectionMatrix(InitOptions.ProjectionMatrix);
	}

	void UpdateProjectionMatrix(const FMatrix& NewProjectionMatrix) { ViewMatrices.UpdateProjectionMatrix(NewProjectionMatrix); }

	FSceneViewInitOptions SceneViewInitOptions;
	FViewMatrices ViewMatrices;
};
