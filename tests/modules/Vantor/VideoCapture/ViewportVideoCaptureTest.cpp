// A take's viewport video from the editor: captured from the first plug-in viewport's capture
// viewport at the recording resolution, or in Simulcam from the Simulcam render target.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "EditorModuleSession.h"
#include "Engine/TextureRenderTarget2D.h"
#include "LogCapture.h"
#include "Media/TakeVideoProbe.h"
#include "Media/VantorMediaOutput.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/PluginViewport.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/VideoApi.h"

#include <filesystem>
#include <vector>

namespace
{
	// Video recording of the given resolution (3 is 1280 x 720) at 30 frames a second.
	void SetVideoResolution(uint8 Resolution)
	{
		Tessaly::VideoRecordingSettings Video;
		Video.Type = 1;
		Video.FrameRate = 30;
		Video.VideoResolution = Resolution;
		Tessaly::API::VIDEO_SetVideoRecordingSettings(&Video);
	}
}

// The first four tests raise the create and stop delegates themselves, without a take; the last
// one gets its capture through a real recording. The runtime behaviour owns the media output and
// the capture, while the plug-in viewport's client supplies the capture viewport and its secondary
// client. How much of this exists when the create delegate fires decides how far the capture gets.
class FViewportVideoCapture : public FEditorModuleSession
{
protected:
	void SetUp() override
	{
		FEditorModuleSession::SetUp();
		FVirtualCameraBehaviour::GetInstance();
		SetVideoResolution(3);
	}

	void TearDown() override
	{
		// The take ends before the capture it may feed, and the core's mode goes back to 0 because
		// a test may have left it in Simulcam. The base comes last, as these calls still need the
		// session.
		if (UVantorFunctions::IsRecording()) UVantorFunctions::StopRecording(true);
		FVantorRuntimeBehaviour::GetInstance()->StopVideoCapture();
		Tessaly::API::MAIN_SetApplicationMode(0);
		FEditorModuleSession::TearDown();
	}

	FVantorRuntimeBehaviour& Runtime() const { return *FVantorRuntimeBehaviour::GetInstance(); }

	// A registered plug-in viewport with its capture viewport, as its widget makes it.
	FPluginViewport& OpenPluginViewport()
	{
		Viewport.Register();
		// Register alone gives the client no capture viewport; the test that calls only Register
		// depends on that.
		Viewport.Client->RecreateCaptureViewport();
		return Viewport;
	}

	FPluginViewport Viewport;
};

TEST_F(FViewportVideoCapture, WithoutAPluginViewportItOnlyLogs)
{
	// Has to exist before the broadcast to catch what it logs.
	FLogCapture Log;
	FVantorRuntimeDelegates::OnCreateVideoCapture.Broadcast();
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Tried to create a viewport recording with no valid viewport!")));
	// Without a viewport the request ends before either object is made.
	EXPECT_EQ(Runtime().GetViewportRecordingMediaOutput(), nullptr);
	EXPECT_EQ(Runtime().GetViewportRecordingMediaCapture(), nullptr);
	FVantorRuntimeDelegates::OnStopVideoCapture.Broadcast();
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Tried to stop a viewport recording with no valid viewport!")));
}

TEST_F(FViewportVideoCapture, APluginViewportWithoutCaptureViewportKeepsTheOutputAndCapturesNothing)
{
	Viewport.Register();
	FLogCapture Log;
	FVantorRuntimeDelegates::OnCreateVideoCapture.Broadcast();
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Failed to create viewport recording, there is no valid MediaCaptureViewport!")));
	// Output and capture are created before the capture viewport is looked for, so here they exist
	// and only the state shows that nothing runs.
	EXPECT_NE(Runtime().GetViewportRecordingMediaOutput(), nullptr);
	ASSERT_NE(Runtime().GetViewportRecordingMediaCapture(), nullptr);
	EXPECT_NE(Runtime().GetViewportRecordingMediaCapture()->GetState(), EMediaCaptureState::Capturing);
}

TEST_F(FViewportVideoCapture, ItLocksTheSecondaryClientAndFixesTheCaptureViewportInEitherMode)
{
	// Only a raw local pointer holds the target, so RF_Standalone keeps the garbage collector from
	// taking it during the test. The flag is cleared at the end to let it be collected.
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage(), NAME_None, RF_Standalone);
	Target->InitCustomFormat(16, 16, PF_B8G8R8A8, false);
	Runtime().SetSimulcamRT(Target, nullptr);
	OpenPluginViewport();
	for (const uint8 Mode : {0, 1})
	{
		SCOPED_TRACE(Mode == 1 ? "Simulcam" : "virtual camera");
		Tessaly::API::MAIN_SetApplicationMode(Mode);
		FVantorRuntimeDelegates::OnCreateVideoCapture.Broadcast();
		const TSharedPtr<FSceneViewport> CaptureViewport = Viewport.Client->CaptureSceneViewport;
		ASSERT_TRUE(CaptureViewport.IsValid());
		// The size is fixed in Simulcam too, although the picture then comes from the render
		// target.
		EXPECT_EQ(CaptureViewport->GetSizeXY(), FIntPoint(1280, 720));
		EXPECT_EQ(Viewport.Viewport.GetSizeXY(), FIntPoint(1280, 720)) << "the plug-in viewport keeps its own size";
		// The plug-in viewport's own size is also 1280 x 720, so its size alone could not show
		// that it was left unfixed.
		EXPECT_FALSE(Viewport.Viewport.HasFixedSize());
		const TSharedPtr<FLevelEditorViewportClient> Secondary = Viewport.Client->CaptureViewportClient;
		ASSERT_TRUE(Secondary.IsValid());
		EXPECT_EQ(Secondary->GetActiveActorLock().Get(), static_cast<AActor*>(Runtime().GetVantorCameraActorReference().Get()));
		// Two null pointers would pass the comparison above, so the lock must be shown to hold an
		// actor.
		EXPECT_NE(Secondary->GetActiveActorLock().Get(), nullptr);
		EXPECT_TRUE(Secondary->bLockedCameraView);
		EXPECT_TRUE(Secondary->NeedsRedraw());
		UVantorMediaCapture* Capture = Runtime().GetViewportRecordingMediaCapture();
		ASSERT_NE(Capture, nullptr);
		EXPECT_EQ(Capture->GetState(), EMediaCaptureState::Capturing);
		// The capture has exactly one source: the render target in mode 1, the scene viewport in
		// mode 0, and null for the other one.
		EXPECT_EQ(Capture->GetTextureRenderTarget(), Mode == 1 ? Target : nullptr);
		EXPECT_EQ(Capture->GetCapturingSceneViewport(), Mode == 1 ? nullptr : CaptureViewport);
		// Ends this mode's capture so that the next round has to start its own.
		Runtime().StopVideoCapture();
	}
	Runtime().SetSimulcamRT(nullptr, nullptr);
	Target->ClearFlags(RF_Standalone);
}

TEST_F(FViewportVideoCapture, AStopDuringARunningCaptureEndsItBeforeTheCaptureViewportIsRebuilt)
{
	OpenPluginViewport();
	FVantorRuntimeDelegates::OnCreateVideoCapture.Broadcast();
	UVantorMediaCapture* Capture = Runtime().GetViewportRecordingMediaCapture();
	ASSERT_NE(Capture, nullptr);
	ASSERT_EQ(Capture->GetState(), EMediaCaptureState::Capturing);
	// A weak pointer, because a shared one would itself keep the old viewport alive and fail the
	// expiry check below.
	const TWeakPtr<FSceneViewport> OldViewport = Viewport.Client->CaptureSceneViewport;
	Frame->Run(0.1f);
	FVantorRuntimeDelegates::OnStopVideoCapture.Broadcast();
	EXPECT_EQ(Capture->GetState(), EMediaCaptureState::Stopped);
	EXPECT_FALSE(OldViewport.IsValid());
	EXPECT_TRUE(Viewport.Client->CaptureSceneViewport.IsValid());
	// One more frame with the old viewport gone, in which a leftover use of it would show.
	Frame->Run(0.1f);
}

TEST_F(FViewportVideoCapture, ATakeThroughTheLibraryHasAVideoAtTheFixedSize)
{
	OpenPluginViewport();
	const std::filesystem::path Recordings = std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectDir())) / "Recordings";
	// The videos already there are listed first, so that the take's own file can be told from them
	// afterwards.
	const std::vector<std::filesystem::path> Before = TakeVideos(Recordings);
	ASSERT_TRUE(UVantorFunctions::StartRecording(false));
	// The capture may come some frames after the start, so the frames counted below begin once it
	// exists.
	ASSERT_TRUE(RunFramesUntil([this] { return Runtime().GetViewportRecordingMediaCapture() != nullptr; }));
	// Thirty frames of a thirtieth of a second make one second of video.
	for (int32 Index = 0; Index < 30; ++Index) Frame->Run(1.0f / 30.0f);
	const FVantorIdentifier Take = UVantorFunctions::StopRecording(false);
	const std::filesystem::path Video = NewVideoOfTake(Recordings, Before, Take.Identifier);
	ASSERT_FALSE(Video.empty());
	const FProbedVideo Probed = ProbeVideo(Video);
	EXPECT_EQ(FIntPoint(Probed.Width, Probed.Height), FIntPoint(1280, 720));
	// Asks for some frames, not for exactly 30.
	EXPECT_GT(Probed.Frames, 0);
}
