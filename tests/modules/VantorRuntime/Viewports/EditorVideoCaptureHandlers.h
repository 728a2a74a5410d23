// The editor module's handlers of the take video's start and stop, as the least that records
// the plug-in viewport: the output in the transient package and the capture from it, both
// stored on the runtime behaviour; the first plug-in viewport locked to the camera actor and
// fixed at the recording resolution; the capture on that viewport, or in Simulcam on the
// Simulcam render target. The stop unlocks the viewport. The runtime module's tests bind them:
// they run without the editor module, whose behaviour answers these events in the editor.
#pragma once

#include "Camera/VantorVirtualCameraActor.h"
#include "Media/VantorMediaOutput.h"
#include "Slate/SceneViewport.h"
#include "UObject/Package.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/VirtualCameraViewportClient.h"

class FEditorVideoCaptureHandlers
{
public:
	// The scene viewport that shows a plug-in viewport's client, as its level viewport widget gives it.
	using FSceneViewportOf = TFunction<TSharedPtr<FSceneViewport>(const FVirtualCameraViewportClient&)>;

	explicit FEditorVideoCaptureHandlers(FSceneViewportOf InSceneViewportOf) : SceneViewportOf(MoveTemp(InSceneViewportOf))
	{
		CreateHandle = FVantorRuntimeDelegates::OnCreateVideoCapture.AddRaw(this, &FEditorVideoCaptureHandlers::CreateVideoCapture);
		StopHandle = FVantorRuntimeDelegates::OnStopVideoCapture.AddRaw(this, &FEditorVideoCaptureHandlers::UnlockViewport);
	}

	~FEditorVideoCaptureHandlers()
	{
		FVantorRuntimeDelegates::OnCreateVideoCapture.Remove(CreateHandle);
		FVantorRuntimeDelegates::OnStopVideoCapture.Remove(StopHandle);
	}

	FEditorVideoCaptureHandlers(const FEditorVideoCaptureHandlers&) = delete;
	FEditorVideoCaptureHandlers& operator=(const FEditorVideoCaptureHandlers&) = delete;

private:
	void CreateVideoCapture()
	{
		FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
		UVantorMediaOutput* Output = NewObject<UVantorMediaOutput>(GetTransientPackage());
		Behaviour->SetViewportRecordingMediaOutput(Output);
		UVantorMediaCapture* Capture = Cast<UVantorMediaCapture>(Output->CreateMediaCapture());
		Behaviour->SetViewportRecordingMediaCapture(Capture);
		const TArray<TWeakPtr<FVirtualCameraViewportClient>> Clients = Behaviour->GetActiveVantorViewports();
		const TSharedPtr<FVirtualCameraViewportClient> Client = Clients.Num() > 0 ? Clients[0].Pin() : nullptr;
		if (!Capture || !Client) return;
		Client->SetActorLock(Behaviour->GetVantorCameraActorReference().Get());
		LockedClient = Client;
		TSharedPtr<FSceneViewport> Viewport = SceneViewportOf(*Client);
		const FIntPoint Size = Output->GetRequestedSize();
		if (Viewport) Viewport->SetFixedViewportSize(static_cast<uint32>(Size.X), static_cast<uint32>(Size.Y));
		if (UVantorFunctions::GetApplicationMode() == EUApplicationMode::Simulcam)
		{
			Capture->CaptureTextureRenderTarget2D(Behaviour->GetSimulcamRT(), FMediaCaptureOptions());
		}
		else if (Viewport)
		{
			Capture->CaptureSceneViewport(Viewport, FMediaCaptureOptions());
		}
	}

	void UnlockViewport()
	{
		if (const TSharedPtr<FVirtualCameraViewportClient> Client = LockedClient.Pin()) Client->SetActorLock(nullptr);
		LockedClient.Reset();
	}

	FSceneViewportOf SceneViewportOf;
	TWeakPtr<FVirtualCameraViewportClient> LockedClient;
	FDelegateHandle CreateHandle;
	FDelegateHandle StopHandle;
};
