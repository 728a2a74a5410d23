// An editor whose companion-app server runs in viewport-and-control mode with the NDI stream,
// so that the core's real NDI sender sends through the NDI stand-in, whose receiver side the
// tests read. A plug-in viewport of 1280 x 720 is the active viewport, shown in a regular window.
// The editor tick's hand-over (Start, then BeginBroadcastingActiveViewport) is the test's.
#pragma once

#include "Behaviour/EditorSession.h"
#include "Viewports/PluginViewport.h"

#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformTime.h"
#include "RenderingThread.h"
#include "VantorFunctions.h"
#include "Widgets/SWindow.h"

#include "NdiStandIn.h"
#include "support/PortWait.h"

#include <unistd.h>

#include <vector>

class FNdiViewportCompanionServer : public FEditorSession
{
protected:
	void SetUp() override
	{
		FEditorSession::SetUp();
		NdiStandIn_Reset();
		Saved = UVantorFunctions::GetCompanionAppSettings();
		ASSERT_TRUE(TessalyTest::WaitForFreePort(TessalyTest::CompanionDiscoveryPort));
		FCompanionAppSettings Settings = Saved;
		Settings.Port = 46000 + getpid() % 1000;
		Settings.Mode = EUCompanionAppMode::ViewportAndControl;
		Settings.StreamMode = EUStreamMode::NDI;
		ASSERT_TRUE(UVantorFunctions::SetCompanionAppSettings(Settings));
		Viewport.Register();
		Behaviour().SetNewActiveViewport(&Viewport.Viewport);
		Window = FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(1280.0, 720.0)));
	}

	void TearDown() override
	{
		UVantorFunctions::ShutdownCompanionAppServer();
		UVantorFunctions::SetCompanionAppSettings(Saved);
		FEditorSession::TearDown();
		NdiStandIn_Reset();
	}

	FNDIConnectionService& Ndi() { return Behaviour().NDIService; }

	void StartServer() { ASSERT_TRUE(UVantorFunctions::StartCompanionAppServer()); }

	// What the editor tick does once a client is connected and the viewport has a texture.
	void HandOver()
	{
		Ndi().Start();
		Ndi().BeginBroadcastingActiveViewport();
	}

	// Frames of 1/120 s; returns once the render thread has run them.
	void RunFrames(int32 Count, float DeltaSeconds = 1.0f / 120.0f)
	{
		for (int32 Index = 0; Index < Count; ++Index) Frame->Run(DeltaSeconds);
		FlushRenderingCommands();
	}

	static std::vector<NdiStandInFrame> SentFrames()
	{
		std::vector<NdiStandInFrame> Frames(NdiStandIn_FrameCount());
		for (int32 Index = 0; Index < static_cast<int32>(Frames.size()); ++Index) NdiStandIn_GetFrame(Index, &Frames[Index]);
		return Frames;
	}

	// What the video texture's render resource shows now.
	FRHITexture* VideoTextureSource()
	{
		FlushRenderingCommands();
		FTextureResource* Resource = Ndi().GetVideoTextureResource();
		return Resource ? Resource->TextureRHI.GetReference() : nullptr;
	}

	FPluginViewport Viewport;
	TSharedPtr<SWindow> Window;
	FCompanionAppSettings Saved;
};
