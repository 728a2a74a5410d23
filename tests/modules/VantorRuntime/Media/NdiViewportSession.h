// An editor whose companion-app server runs in viewport-and-control mode with the NDI stream,
// so that the core's real NDI sender sends through the NDI stand-in, whose receiver side the
// tests read. A plug-in viewport of 1280 x 720 is the active viewport, shown in a regular window.
// The editor tick's hand-over (Start, then BeginBroadcastingActiveViewport) is the test's.
#pragma once

#include "Behaviour/EditorSession.h"
#include "Viewports/PluginViewport.h"

#include "Editor.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformTime.h"
#include "Media/NDIConnectionService.h"
#include "Misc/CoreDelegates.h"
#include "RenderingThread.h"
#include "VantorFunctions.h"
#include "Widgets/SWindow.h"

#include "NdiStandIn.h"
#include "support/PortWait.h"

#include <unistd.h>

#include <cmath>
#include <vector>

class FNdiViewportCompanionServer : public FEditorSession
{
protected:
	void SetUp() override
	{
		MoveClockOnToNineOClock();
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
		ForgetTheServiceObjects();
		FEditorSession::TearDown();
		NdiStandIn_Reset();
	}

	// The service keeps its sender and video texture in the transient package for a next start,
	// the sender with its frame size and its bindings: the next case makes its own, as in a fresh
	// editor. The editor's end collects them.
	static void ForgetTheServiceObjects()
	{
		UObject* Sender = FindObject<UObject>(GetTransientPackage(), TEXT("VantorNDIViewportSender"));
		UObject* Texture = FindObject<UObject>(GetTransientPackage(), TEXT("VantorNDIViewportVideoTexture"));
		if (Sender)
		{
			ENQUEUE_RENDER_COMMAND(ForgetNdiSender)([Sender](FRHICommandListImmediate&) { FNDIConnectionService::EventOnSendVideoFrame.RemoveAll(Sender); });
			FlushRenderingCommands();
			FCoreDelegates::OnPreExit.RemoveAll(Sender);
			FEditorDelegates::PrePIEEnded.RemoveAll(Sender);
		}
		for (UObject* Object : {Sender, Texture})
		{
			if (!Object) continue;
			Object->ClearFlags(RF_Standalone);
			Object->MarkAsGarbage();
		}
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

	// The time of day is 09:00 plus the stand-in's clock, modulo a day.
	static constexpr double ClockStartTimeOfDay = 9.0 * 3600.0;
	static constexpr double SecondsPerDay = 86400.0;

	// Moves the clock on to where it next shows 09:00, as a fresh editor's clock starts, so that
	// frame times round as they do there. First to the next whole second (an exact step, both ends
	// lying within a factor of two), then whole seconds: float steps of 1/128 s stay exact after.
	static void MoveClockOnToNineOClock()
	{
		const double Now = FPlatformTime::Seconds();
		const double WholeSecond = std::ceil(Now);
		UE::StandIn::AdvanceClock(WholeSecond - Now);
		UE::StandIn::AdvanceClock(std::ceil(WholeSecond / SecondsPerDay) * SecondsPerDay - WholeSecond);
	}

	// Seconds from now until the clock next shows that time of day, 0 when it shows it now.
	static double SecondsUntilTimeOfDay(double TimeOfDay)
	{
		const double Now = std::fmod(ClockStartTimeOfDay + FPlatformTime::Seconds(), SecondsPerDay);
		return std::fmod(TimeOfDay - Now + SecondsPerDay, SecondsPerDay);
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
