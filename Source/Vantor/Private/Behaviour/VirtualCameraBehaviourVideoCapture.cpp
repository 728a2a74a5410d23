#include "Behaviour/VirtualCameraBehaviour.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "Media/VantorMediaOutput.h"
#include "RenderingThread.h"
#include "UObject/Package.h"
#include "VantorEditorLog.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewports/VirtualCameraViewportClient.h"

namespace
{
	TSharedPtr<FVirtualCameraViewportClient> FirstPluginViewport(const FVantorRuntimeBehaviour& Runtime)
	{
		const TArray<TWeakPtr<FVirtualCameraViewportClient>> Clients = Runtime.GetActiveVantorViewports();
		return Clients.IsEmpty() ? nullptr : Clients[0].Pin();
	}
}

void FVirtualCameraBehaviour::HandleCreateVideoCapture()
{
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	if (Runtime->GetActiveVantorViewports().IsEmpty())
	{
		UE_LOG(VantorLog, Error, TEXT("Tried to create a viewport recording with no valid viewport!"));
		return;
	}
	UVantorMediaOutput* Output = NewObject<UVantorMediaOutput>(GetTransientPackage());
	Runtime->SetViewportRecordingMediaOutput(Output);
	UVantorMediaCapture* Capture = Cast<UVantorMediaCapture>(Output->CreateMediaCapture());
	Runtime->SetViewportRecordingMediaCapture(Capture);

	const TSharedPtr<FVirtualCameraViewportClient> Client = FirstPluginViewport(*Runtime);
	TSharedPtr<FSceneViewport> CaptureViewport = Client ? Client->CaptureSceneViewport : nullptr;
	if (const TSharedPtr<FLevelEditorViewportClient> CaptureClient = Client ? Client->CaptureViewportClient : nullptr)
	{
		CaptureClient->SetActorLock(Runtime->GetVantorCameraActorReference().Get());
		CaptureClient->bLockedCameraView = true;
		CaptureClient->UpdateViewForLockedActor();
		CaptureClient->Invalidate(true, true);
	}
	if (!CaptureViewport)
	{
		UE_LOG(VantorLog, Error, TEXT("Failed to create viewport recording, there is no valid MediaCaptureViewport!"));
		return;
	}
	const FIntPoint Size = Output->GetRequestedSize();
	CaptureViewport->SetFixedViewportSize(static_cast<uint32>(Size.X), static_cast<uint32>(Size.Y));
	if (!Capture) return;
	FMediaCaptureOptions Options;
	// The Simulcam render target keeps its own size; the video is recorded at the chosen one.
	Options.bResizeSourceBuffer = true;
	if (UVantorFunctions::GetApplicationMode() == EUApplicationMode::Simulcam)
	{
		Capture->CaptureTextureRenderTarget2D(Runtime->GetSimulcamRT(), Options);
	}
	else
	{
		Capture->CaptureSceneViewport(CaptureViewport, Options);
	}
}

void FVirtualCameraBehaviour::HandleStopVideoCapture()
{
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	if (Runtime->GetActiveVantorViewports().IsEmpty())
	{
		UE_LOG(VantorLog, Error, TEXT("Tried to stop a viewport recording with no valid viewport!"));
		return;
	}
	const TSharedPtr<FVirtualCameraViewportClient> Client = FirstPluginViewport(*Runtime);
	if (!Client) return;
	// A capture still reading the old viewport on the render thread must be done with it first.
	UVantorMediaCapture* Capture = Runtime->GetViewportRecordingMediaCapture();
	const TSharedPtr<FSceneViewport> CaptureViewport = Client->CaptureSceneViewport;
	if (Capture && CaptureViewport && Capture->GetCapturingSceneViewport() == CaptureViewport && Capture->GetState() != EMediaCaptureState::Stopped)
	{
		Capture->StopCapture(false);
		FlushRenderingCommands();
	}
	Client->RecreateCaptureViewport();
}
