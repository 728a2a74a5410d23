// FAnamorphicViewExtension: squeezes the views of the system's camera by the squeeze ratio of
// the lens in use (the horizontal term of the projection). Held by the runtime behaviour or the
// editor's virtual-camera set-up; made only while the engine's own squeeze is off.
#pragma once

#include "CoreMinimal.h"
#include "SceneViewExtension.h"

class VANTORRUNTIME_API FAnamorphicViewExtension : public FSceneViewExtensionBase
{
public:
	explicit FAnamorphicViewExtension(const FAutoRegister& AutoRegister);

	void SetupViewFamily(FSceneViewFamily& /*InViewFamily*/) override {}
	// Outside play-in-editor, and in it while Movie Render Queue renders.
	void SetupView(FSceneViewFamily& InViewFamily, FSceneView& InView) override;
	// In play-in-editor unless Movie Render Queue renders.
	void SetupViewProjectionMatrix(FSceneViewProjectionData& InOutProjectionData) override;
	void BeginRenderViewFamily(FSceneViewFamily& /*InViewFamily*/) override {}
	void PreRenderViewFamily_RenderThread(FRDGBuilder& /*GraphBuilder*/, FSceneViewFamily& /*InViewFamily*/) override {}
	void PreRenderView_RenderThread(FRDGBuilder& /*GraphBuilder*/, FSceneView& /*InView*/) override {}
	int32 GetPriority() const override { return 1000000000; }

protected:
	bool IsActiveThisFrame_Internal(const FSceneViewExtensionContext& Context) const override;

private:
	void GetModifiedProjectionMatrix(FMatrix& ProjectionMatrix) const;
	bool IsExportingMRQ() const;
};
