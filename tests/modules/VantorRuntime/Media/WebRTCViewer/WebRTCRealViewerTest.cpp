// The viewport frames reach a real WebRTC viewer: the core, run from the staged plug-in's deploy
// folder, starts meetpoint and the WebRTC process when its companion-app server starts in
// WebRTC stream mode; a viewer (headless Chromium on the viewer page, or the native receiver
// where Chromium cannot connect) asks meetpoint for the stream and reports what it decodes. The
// companion-app server's discovery responder has a fixed port, so this runs alone.
#include "Behaviour/EditorSession.h"
#include "Viewports/PluginViewport.h"

#include "CineCameraActor.h"
#include "Editor.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "StageActors.h"
#include "Media/WebRTCConnectionService.h"
#include "RenderingThread.h"
#include "Widgets/SWindow.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/GlobalSectionRecords.h"
#include "support/PortWait.h"
#include "support/WebRtcViewer.h"


#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

namespace
{
	using namespace std::chrono_literals;

	class FWebRTCRealViewerCompanionServer : public FEditorSession
	{
	protected:
		std::string DeployFolder(const std::filesystem::path&) const override { return VANTOR_PLUGIN_DEPLOY_DIR; }

		void SetUp() override
		{
			FEditorSession::SetUp();
			ASSERT_TRUE(TessalyTest::WaitForFreePort(TessalyTest::CompanionDiscoveryPort));
			Tessaly::CompanionAppSettings Settings;
			Tessaly::API::MAIN_GetCompanionAppSettings(&Settings);
			Settings.Port = static_cast<uint16_t>(47000 + getpid() % 1000);
			Settings.StreamMode = 1;
			ASSERT_TRUE(Tessaly::API::MAIN_SetCompanionAppSettings(&Settings));
			Port = Settings.Port;
			ASSERT_TRUE(Tessaly::API::MAIN_StartupCompanionApp());
			bServerStarted = true;
			const auto Deadline = std::chrono::steady_clock::now() + 20s;
			while (!TessalyTest::WebRtcViewer::LoopbackListens(Port) && std::chrono::steady_clock::now() < Deadline) std::this_thread::sleep_for(100ms);
			ASSERT_TRUE(TessalyTest::WebRtcViewer::LoopbackListens(Port)) << "meetpoint never listened at " << Port;
			Viewport.Register();
			Behaviour().SetNewActiveViewport(&Viewport.Viewport);
			Window = FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(1280.0, 720.0)));
		}

		void TearDown() override
		{
			if (bRenderedStage) GEditor->RemoveLevelViewportClients(Viewport.Client.Get());
			WebRTC().Shutdown();
			if (bServerStarted) Tessaly::API::MAIN_ShutdownCompanionApp();
			FEditorSession::TearDown();
		}

		FWebRTCConnectionService& WebRTC() { return Behaviour().WebRTCService; }

		// The renderer draws the editor program's stage through a camera into the viewport, as the
		// editor draws a plug-in viewport, in place of the test's changing flat colours.
		void ShowRenderedStage()
		{
			UWorld* World = Frame->GetEditorWorld();
			StageTest::SpawnDefaultStage(*World);
			ACineCameraActor* Camera = World->SpawnActor<ACineCameraActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			Viewport.Client->SetActorLock(Camera);
			Viewport.Client->bLockedCameraView = true;
			// The fixture's client was made before the editor, which lists every level viewport client.
			GEditor->AddLevelViewportClients(Viewport.Client.Get());
			bRenderedStage = true;
		}

		// Runs editor frames of a changing picture, about 30 a second, until the viewer's report
		// meets the condition; false when it did not within the time.
		bool RunFramesUntil(TessalyTest::WebRtcViewer& Viewer, const std::function<bool(const TessalyTest::WebRtcViewerReport&)>& Done,
			std::chrono::seconds Limit = 60s)
		{
			const auto Deadline = std::chrono::steady_clock::now() + Limit;
			while (std::chrono::steady_clock::now() < Deadline)
			{
				if (bRenderedStage) Viewport.Client->Invalidate();
				else Viewport.Viewport.Fill(FColor(static_cast<uint8>(FrameNumber * 3), static_cast<uint8>(255 - FrameNumber * 5), static_cast<uint8>(FrameNumber * 7), 255));
				++FrameNumber;
				Frame->Run(1.0f / 30.0f);
				FlushRenderingCommands();
				if (Done(Viewer.Latest())) return true;
				std::this_thread::sleep_for(30ms);
			}
			return false;
		}

		FPluginViewport Viewport;
		TSharedPtr<SWindow> Window;
		uint16_t Port = 0;
		bool bServerStarted = false;
		int32 FrameNumber = 0;
		bool bRenderedStage = false;
	};

	TEST_F(FWebRTCRealViewerCompanionServer, AViewerDecodesTheViewportAtItsSizeAndAgainOnceItGrows)
	{
		TessalyTest::WebRtcViewer Viewer(Port);
		std::cout << "viewer: " << TessalyTest::WebRtcViewer::Name(Viewer.Kind()) << std::endl;
		ASSERT_NE(Viewer.Kind(), TessalyTest::WebRtcViewerKind::None) << Viewer.Output();
		ASSERT_TRUE(WebRTC().Start());

		EXPECT_TRUE(RunFramesUntil(Viewer, [](const TessalyTest::WebRtcViewerReport& Report) {
			return Report.Frames >= 10 && Report.Width == 1280 && Report.Height == 720;
		})) << Viewer.Output();

		Viewport.Viewport.Resize(FIntPoint(1920, 1080));
		const uint64_t FramesAt720 = Viewer.Latest().Frames;
		EXPECT_TRUE(RunFramesUntil(Viewer, [FramesAt720](const TessalyTest::WebRtcViewerReport& Report) {
			return Report.Frames >= FramesAt720 + 10 && Report.Width == 1920 && Report.Height == 1080;
		})) << Viewer.Output();
		EXPECT_EQ(WebRTC().GetLastFrameWidth(), 1920);
		EXPECT_EQ(WebRTC().GetLastFrameHeight(), 1080);
	}

	TEST_F(FWebRTCRealViewerCompanionServer, AViewerInChromiumSeesTheRenderedStageAsAPicture)
	{
		ShowRenderedStage();
		TessalyTest::WebRtcViewer Viewer(Port, {TessalyTest::WebRtcViewerKind::Chromium});
		ASSERT_EQ(Viewer.Kind(), TessalyTest::WebRtcViewerKind::Chromium) << Viewer.Output();
		ASSERT_TRUE(WebRTC().Start());
		EXPECT_TRUE(RunFramesUntil(Viewer, [](const TessalyTest::WebRtcViewerReport& Report) { return Report.Frames >= 10 && Report.Colours > 16; }))
			<< "colours seen: " << Viewer.Latest().Colours << "\n" << Viewer.Output();
	}
}
