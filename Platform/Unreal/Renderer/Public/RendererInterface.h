// IRendererModule: what the engine's renderer module gives other modules.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "Shader.h"

class FCanvas;
class FRHICommandList;
class FSceneViewFamily;

enum EDrawRectangleFlags
{
	EDRF_Default = 0,
	EDRF_UseTriangleOptimization = 1,
	EDRF_UseTesselatedIndexBuffer = 2,
};

class IRendererModule : public IModuleInterface
{
public:
	// Draws a rectangle of the target (in pixels of a target of TargetSize) showing a rectangle
	// of the bound texture (in texels of a texture of TextureSize) with the bound pipeline state.
	virtual void DrawRectangle(FRHICommandList& RHICmdList, float X, float Y, float SizeX, float SizeY, float U, float V, float SizeU, float SizeV,
		FIntPoint TargetSize, FIntPoint TextureSize, const TShaderRef<FShader>& VertexShader, EDrawRectangleFlags Flags = EDRF_Default,
		uint32 InstanceCount = 1) = 0;

	// Renders the family's views of its scene into its render target. Called on the game thread:
	// what the views show is taken now, the pixels are drawn on the render thread.
	virtual void BeginRenderingViewFamily(FCanvas* Canvas, FSceneViewFamily* ViewFamily) = 0;
};
