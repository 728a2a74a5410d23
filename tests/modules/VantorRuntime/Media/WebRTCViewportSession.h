// An editor with a 1280 x 720 plug-in viewport as the active viewport, shown in a regular
// window, and the module's WebRTC calls recorded. The host's Start is the test's.
#pragma once

#include "Behaviour/EditorSession.h"
#include "Media/WebRTCStreamRecorder.h"
#include "Viewports/PluginViewport.h"

#include "DynamicRHI.h"
#include "Framework/Application/SlateApplication.h"
#include "RenderingThread.h"
#include "Widgets/SWindow.h"

class FWebRTCViewportSession : public FEditorSession
{
protected:
	void SetUp() override
	{
		FEditorSession::SetUp();
		WebRTCStreamRecorder::Reset();
		Viewport.Register();
		Behaviour().SetNewActiveViewport(&Viewport.Viewport);
		Window = FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(1280.0, 720.0)));
	}

	void TearDown() override
	{
		WebRTC().Shutdown();
		UE::StandIn::SetRHIIdentity(nullptr, 0);
		FEditorSession::TearDown();
		WebRTCStreamRecorder::Reset();
	}

	FWebRTCConnectionService& WebRTC() { return Behaviour().WebRTCService; }

	// Frames of 1/120 s; returns once the render thread has run them.
	void RunFrames(int32 Count)
	{
		for (int32 Index = 0; Index < Count; ++Index) Frame->Run(1.0f / 120.0f);
		FlushRenderingCommands();
	}

	FPluginViewport Viewport;
	TSharedPtr<SWindow> Window;
};
