#include "Viewports/VirtualCameraViewportClient.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "Framework/Application/SlateApplication.h"
#include "Misc/ConfigCacheIni.h"
#include "Settings/LevelEditorViewportSettings.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/SViewport.h"

FVirtualCameraViewportClient::FVirtualCameraViewportClient() : FLevelEditorViewportClient(nullptr)
{
	SetGameView(true);
	// The operator's view of the camera: drawn every frame, lit, and no listener of the level's sound.
	SetRealtime(true);
	SetViewMode(VMI_Lit);
	bSetListenerPosition = false;
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	if (Runtime->IsVantorCameraActorValid()) LockViewportClientToActor(this, Runtime->GetVantorCameraActorReference().Get());
}

FVirtualCameraViewportClient::~FVirtualCameraViewportClient()
{
	if (!CaptureViewportClient) return;
	CaptureViewportClient->Viewport = nullptr;
	CaptureViewportClient.Reset();
	CaptureViewportWidget.Reset();
	CaptureSceneViewport.Reset();
}

TSharedRef<SWidget> FVirtualCameraViewportClient::CreateCaptureViewport()
{
	if (!CaptureViewportClient)
	{
		CaptureViewportClient = MakeShared<FLevelEditorViewportClient>(nullptr);
		// A game view of the camera without the editor's helpers, over the editor's defaults
		// for when the game view is left.
		CaptureViewportClient->EngineShowFlags = FEngineShowFlags(ESFIM_Game);
		CaptureViewportClient->EngineShowFlags.SetPostProcessing(true);
		CaptureViewportClient->EngineShowFlags.SetAntiAliasing(true);
		CaptureViewportClient->EngineShowFlags.SetMotionBlur(false);
		CaptureViewportClient->EngineShowFlags.SetSelection(false);
		CaptureViewportClient->EngineShowFlags.SetModeWidgets(false);
		CaptureViewportClient->LastEngineShowFlags = FEngineShowFlags(ESFIM_Editor);
		CaptureViewportClient->LastEngineShowFlags.SetGrid(false);
		CaptureViewportClient->LastEngineShowFlags.SetSelectionOutline(false);
		CaptureViewportClient->LastEngineShowFlags.SetBillboardSprites(false);
		// Off screen: drawn every frame, lit, taking no input and no listener.
		CaptureViewportClient->SetRealtime(true);
		CaptureViewportClient->SetViewMode(VMI_Lit);
		CaptureViewportClient->bDisableInput = true;
		CaptureViewportClient->bSetListenerPosition = false;
		// Its widget is collapsed, yet the capture must be drawn.
		CaptureViewportClient->VisibilityDelegate.BindLambda([] { return true; });
	}
	if (!CaptureViewportWidget)
	{
		CaptureViewportWidget = SNew(SViewport)
			.Visibility(EVisibility::Collapsed)
			.IsEnabled(FSlateApplication::Get().GetNormalExecutionAttribute())
			.RenderDirectlyToWindow(false)
			.EnableGammaCorrection(false)
			.EnableBlending(false);
	}
	if (!CaptureSceneViewport)
	{
		CaptureSceneViewport = MakeShared<FSceneViewport>(CaptureViewportClient.Get(), CaptureViewportWidget);
		CaptureViewportClient->Viewport = CaptureSceneViewport.Get();
		CaptureViewportWidget->SetViewportInterface(CaptureSceneViewport.ToSharedRef());
	}
	return CaptureViewportWidget.ToSharedRef();
}

void FVirtualCameraViewportClient::RecreateCaptureViewport()
{
	CaptureSceneViewport.Reset();
	if (CaptureViewportClient) CaptureViewportClient->Viewport = nullptr;
	CaptureViewportClient.Reset();
	CreateCaptureViewport();
}

void LockViewportClientToActor(FLevelEditorViewportClient* Client, TWeakObjectPtr<AActor> Actor)
{
	if (!Client || Client->GetCinematicActorLock().HasValidLockedActor()) return;
	if (!Actor.IsValid())
	{
		if (!Client->GetActiveActorLock().IsValid()) Client->EnableCameraLock(false);
		return;
	}
	if (Client->GetActorLock().GetLockedActor() == Actor.Get()) return;
	Client->SetActorLock(Actor.Get());
	Client->bLockedCameraView = true;
	Client->UpdateViewForLockedActor();
	Client->Invalidate(true, true);
	// A selected camera's preview inset would cover the camera's own picture.
	ULevelEditorViewportSettings* Settings = GetMutableDefault<ULevelEditorViewportSettings>();
	Settings->bPreviewSelectedCameras = false;
	Settings->PostEditChange();
	Settings->SaveConfig(CPF_Config, nullptr, GConfig, true);
}
