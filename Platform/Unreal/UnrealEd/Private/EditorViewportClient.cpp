#include "EditorViewportClient.h"

#include "CanvasTypes.h"
#include "Editor.h"
#include "EngineModule.h"
#include "Engine/World.h"
#include "SceneView.h"
#include "SceneViewExtension.h"

bool FEditorViewportClient::IsAspectRatioConstrained() const
{
	FMinimalViewInfo ViewInfo;
	return GetLockedCameraView(ViewInfo) && ViewInfo.bConstrainAspectRatio;
}

UWorld* FEditorViewportClient::GetWorld() const
{
	return GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
}

TUniquePtr<FSceneView> FEditorViewportClient::CalcSceneView(FSceneViewFamily* ViewFamily)
{
	FMinimalViewInfo ViewInfo;
	ViewInfo.Location = GetViewLocation();
	ViewInfo.Rotation = GetViewRotation();
	ViewInfo.FOV = ViewFOV;
	const bool bThroughCamera = GetLockedCameraView(ViewInfo);
	FSceneViewInitOptions Options;
	Options.ViewFamily = ViewFamily;
	Options.ViewRotation = ViewInfo.Rotation;
	Options.FOV = ViewInfo.FOV;
	FMinimalViewInfo::CalculateProjectionMatrixGivenView(ViewInfo, AspectRatio_MaintainXFOV, Viewport, Options);
	TUniquePtr<FSceneView> View = UE::StandIn::SetUpView(*ViewFamily, Options, Viewport, false);
	if (bThroughCamera && ViewInfo.PostProcessBlendWeight > 0.0f) static_cast<FPostProcessSettings&>(View->FinalPostProcessSettings) = ViewInfo.PostProcessSettings;
	return View;
}

void FEditorViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
	UWorld* World = GetWorld();
	FSceneViewFamily Family(FSceneViewFamily::ConstructionValues(InViewport, World ? World->Scene : nullptr, EngineShowFlags));
	const TUniquePtr<FSceneView> View = CalcSceneView(&Family);
	Family.Views.Add(View.Get());
	GetRendererModule().BeginRenderingViewFamily(Canvas, &Family);
}

void FEditorViewportClient::SetGameView(bool bGameViewEnable)
{
	if (bGameViewEnable == bInGameViewMode) return;
	bInGameViewMode = bGameViewEnable;
	if (bGameViewEnable)
	{
		LastEngineShowFlags = EngineShowFlags;
		EngineShowFlags = FEngineShowFlags(ESFIM_Game);
	}
	else
	{
		const FEngineShowFlags GameFlags = EngineShowFlags;
		EngineShowFlags = LastEngineShowFlags;
		LastEngineShowFlags = GameFlags;
	}
	Invalidate();
}
