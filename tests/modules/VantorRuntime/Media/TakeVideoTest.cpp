// The take's viewport video: the editor's handlers start the capture of the plug-in viewport,
// the engine reads each rendered frame back, and the core's video writer writes the frames the
// capture keeps. ffprobe and ffmpeg read the files back.
#include "Behaviour/EditorSession.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Export/ImageProbe.h"
#include "Media/VantorMediaOutput.h"
#include "Media/TakeVideoProbe.h"
#include "HAL/PlatformTime.h"
#include "Misc/CoreDelegates.h"
#include "Misc/DateTime.h"
#include "Misc/Timespan.h"
#include "RenderingThread.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/EditorVideoCaptureHandlers.h"
#include "Viewports/PluginViewport.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/VideoApi.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
	const FColor TakeVideoColour(40, 160, 220, 0);

	// Ends the process with a line when the watched call has not returned after a long while: a
	// deadlock fails the test instead of hanging it.
	class FHangGuard
	{
	public:
		explicit FHangGuard(const char* InWhat) : What(InWhat), Watcher([this] { Watch(); }) {}

		~FHangGuard()
		{
			{
				std::lock_guard Lock(Mutex);
				bReturned = true;
			}
			Returned.notify_one();
			Watcher.join();
		}

	private:
		void Watch()
		{
			std::unique_lock Lock(Mutex);
			if (Returned.wait_for(Lock, std::chrono::seconds(60), [this] { return bReturned; })) return;
			std::fprintf(stderr, "%s never returned.\n", What);
			std::_Exit(1);
		}

		const char* What;
		std::mutex Mutex;
		std::condition_variable Returned;
		bool bReturned = false;
		std::thread Watcher;
	};

	class FTakeVideo : public FEditorSession
	{
	protected:
		void SetUp() override
		{
			FEditorSession::SetUp();
			Viewport.Register();
			Frame->Run(1.0f / 60.0f);
		}

		void TearDown() override
		{
			UE::StandIn::SetMediaCaptureRowPitch(0);
			Tessaly::API::MAIN_SetApplicationMode(0);
			for (UVantorMediaCapture* Capture : SecondCaptures)
			{
				Capture->StopCapture(true);
				Capture->RemoveFromRoot();
			}
			if (UVantorFunctions::IsRecording()) UVantorFunctions::StopRecording(true);
			Behaviour().StopVideoCapture();
			FEditorSession::TearDown();
		}

		static void SetVideo(uint8 Type, int32 FrameRate, uint8 Resolution)
		{
			Tessaly::VideoRecordingSettings Video;
			Video.Type = Type;
			Video.FrameRate = FrameRate;
			Video.VideoResolution = Resolution;
			Tessaly::API::VIDEO_SetVideoRecordingSettings(&Video);
		}

		void StartTake()
		{
			VideosBeforeTake = TakeVideos(RecordingsFolder());
			ScriptNeverSavedLevelAnswers();
			ASSERT_TRUE(UVantorFunctions::StartRecording(false));
		}

		// The renderer draws the colour into the viewport each frame.
		void Render(int32 FramesPerSecond, double Seconds, FColor Colour = TakeVideoColour)
		{
			const int32 Frames = static_cast<int32>(Seconds * FramesPerSecond + 0.5);
			for (int32 Index = 0; Index < Frames; ++Index)
			{
				Viewport.Viewport.Fill(Colour);
				Frame->Run(1.0f / static_cast<float>(FramesPerSecond));
			}
		}

		static std::filesystem::path RecordingsFolder() { return std::filesystem::path(std::getenv("HOME")) / "Project" / "Recordings"; }

		// The take's video file, written since the take started (earlier tests leave theirs), or
		// an empty path when it has none.
		std::filesystem::path VideoOf(FVantorIdentifier Take) const { return NewVideoOfTake(RecordingsFolder(), VideosBeforeTake, Take.Identifier); }

		// A capture of the plug-in viewport besides the take's own, started now and held until
		// the test ends.
		UVantorMediaCapture* StartSecondCapture()
		{
			UVantorMediaCapture* Capture = Cast<UVantorMediaCapture>(NewObject<UVantorMediaOutput>(GetTransientPackage())->CreateMediaCapture());
			TSharedPtr<FSceneViewport> Shared = Viewport.SharedViewport;
			if (!Capture || !Capture->CaptureSceneViewport(Shared, FMediaCaptureOptions())) return nullptr;
			Capture->AddToRoot();
			SecondCaptures.push_back(Capture);
			return Capture;
		}

		int32 ErrorLinesContaining(const FString& Text) const
		{
			int32 Count = 0;
			for (const FLogCapture::FLine& Line : Log.Lines())
			{
				if (Line.Verbosity == ELogVerbosity::Error && Line.Text.Contains(Text)) ++Count;
			}
			return Count;
		}

		std::vector<std::filesystem::path> VideosBeforeTake;
		std::vector<UVantorMediaCapture*> SecondCaptures;
		FPluginViewport Viewport{FIntPoint(1920, 1080)};
		FEditorVideoCaptureHandlers Handlers{[this](const FVirtualCameraViewportClient& Client) {
			return &Client == Viewport.Client.Get() ? Viewport.SharedViewport : nullptr;
		}};
	};

	TEST_F(FTakeVideo, HoldsOneFramePerFrameOfTheRecordingRateAtTheRecordingResolution)
	{
		struct FCase
		{
			int32 FrameRate;
			uint8 Resolution;
			int32 RenderedPerSecond;
			FIntPoint Size;
			int32 Frames;
		};
		// Faster rendering drops the frames that fall on a written timecode frame; slower
		// rendering writes every frame.
		for (const FCase Case : {FCase{30, 3, 60, FIntPoint(1280, 720), 60}, FCase{60, 1, 24, FIntPoint(640, 360), 48}})
		{
			SCOPED_TRACE(Case.FrameRate);
			SetVideo(1, Case.FrameRate, Case.Resolution);
			StartTake();
			Render(Case.RenderedPerSecond, 2.0);
			const FVantorIdentifier Take = UVantorFunctions::StopRecording(false);
			ASSERT_NE(Take.Identifier, 0u);
			const std::filesystem::path Video = VideoOf(Take);
			ASSERT_FALSE(Video.empty());
			const FProbedVideo Probed = ProbeVideo(Video);
			EXPECT_EQ(Probed.Codec, "mpeg4");
			EXPECT_EQ(FIntPoint(Probed.Width, Probed.Height), Case.Size);
			EXPECT_NEAR(Probed.Frames, Case.Frames, 1);
			// The colour drawn, within the codec's loss; the video is opaque whatever the view's alpha.
			const std::array<int, 4> Centre = DecodedCentreBGRA(Video, Probed.Frames / 2);
			EXPECT_NEAR(Centre[0], TakeVideoColour.B, 8);
			EXPECT_NEAR(Centre[1], TakeVideoColour.G, 8);
			EXPECT_NEAR(Centre[2], TakeVideoColour.R, 8);
			Frame->Run(1.0f / 60.0f);
		}
	}

	// The engine renders at the take's rate, as the timebase sets its time step; late in the day
	// and over midnight the time of day still tells every frame from the one before.
	TEST_F(FTakeVideo, HoldsOnePictureForEveryFrameOfTheTakeAtTheTakesOwnRateAtAnyTimeOfDay)
	{
		struct FCase
		{
			EUProjectTimebase Timebase;
			int32 Numerator;
			int32 Denominator;
			int64 SecondOfDay;
			const char* FileRate;
		};
		for (const FCase Case : {FCase{EUProjectTimebase::FPS_29_97, 30000, 1001, 9 * 3600, "30000/1001"}, FCase{EUProjectTimebase::FPS_59_94, 60000, 1001, 20 * 3600, "60000/1001"},
				 FCase{EUProjectTimebase::FPS_60, 60, 1, 20 * 3600, "60/1"}, FCase{EUProjectTimebase::FPS_60, 60, 1, 86400 - 2, "60/1"}})
		{
			SCOPED_TRACE(testing::Message() << Case.Numerator << " at second " << Case.SecondOfDay);
			const int64 TimeOfDay = FDateTime::Now().GetTicks() % ETimespan::TicksPerDay;
			const int64 Wanted = Case.SecondOfDay * ETimespan::TicksPerSecond;
			UE::StandIn::AdvanceClock(double((Wanted - TimeOfDay + ETimespan::TicksPerDay) % ETimespan::TicksPerDay) / ETimespan::TicksPerSecond);
			Tessaly::API::MAIN_SetProjectTimebase(static_cast<uint8>(Case.Timebase));
			SetVideo(1, 30, 0);
			StartTake();
			constexpr int32 Frames = 300;
			for (int32 Index = 0; Index < Frames; ++Index)
			{
				Viewport.Viewport.Fill(TakeVideoColour);
				Frame->Run(static_cast<float>(double(Case.Denominator) / Case.Numerator));
			}
			const FVantorIdentifier Take = UVantorFunctions::StopRecording(false);
			const std::filesystem::path Video = VideoOf(Take);
			ASSERT_FALSE(Video.empty());
			EXPECT_EQ(ProbeVideo(Video).Frames, Frames);
			EXPECT_EQ(ProbeFrameRate(Video), Case.FileRate);
			Frame->Run(1.0f / 60.0f);
		}
	}

	TEST_F(FTakeVideo, InSimulcamTheTakeRecordsTheSimulcamRenderTarget)
	{
		Tessaly::API::MAIN_SetApplicationMode(1);
		UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage(), NAME_None, RF_Standalone);
		Target->InitCustomFormat(16, 16, PF_B8G8R8A8, false);
		Behaviour().SetSimulcamRT(Target, nullptr);
		const FIntPoint TargetSize(Target->SizeX, Target->SizeY);
		SetVideo(1, 30, 1);
		StartTake();
		UVantorMediaCapture* Capture = Behaviour().GetViewportRecordingMediaCapture();
		ASSERT_NE(Capture, nullptr);
		EXPECT_EQ(Capture->GetTextureRenderTarget(), Target);
		EXPECT_EQ(Capture->GetCaptureSize(), TargetSize);
		const FColor Composite(200, 30, 90, 255);
		for (int32 Index = 0; Index < 60; ++Index)
		{
			TArray<FColor> Pixels;
			Pixels.Init(Composite, Target->SizeX * Target->SizeY);
			UE::StandIn::DrawRenderTarget(*Target, MoveTemp(Pixels));
			Frame->Run(1.0f / 60.0f);
		}
		// The composite is resized during the take; the stop gives it its size back.
		Target->ResizeTarget(320, 200);
		const FVantorIdentifier Take = UVantorFunctions::StopRecording(false);
		EXPECT_EQ(FIntPoint(Target->SizeX, Target->SizeY), TargetSize);
		const std::filesystem::path Video = VideoOf(Take);
		const FProbedVideo Probed = ProbeVideo(Video);
		EXPECT_EQ(FIntPoint(Probed.Width, Probed.Height), FIntPoint(640, 360));
		EXPECT_NEAR(Probed.Frames, 30, 1);
		const std::array<int, 4> Centre = DecodedCentreBGRA(Video, Probed.Frames / 2);
		EXPECT_NEAR(Centre[0], Composite.B, 8);
		EXPECT_NEAR(Centre[1], Composite.G, 8);
		EXPECT_NEAR(Centre[2], Composite.R, 8);
		Behaviour().SetSimulcamRT(nullptr, nullptr);
		Target->ClearFlags(RF_Standalone);
	}

	TEST_F(FTakeVideo, TheTakeLocksAndFixesTheViewportAndItsStopReleasesBoth)
	{
		SetVideo(1, 30, 2);
		FBusRecorder Bus;
		StartTake();
		const TWeakObjectPtr<UVantorMediaCapture> Capture = Behaviour().GetViewportRecordingMediaCapture();
		const TWeakObjectPtr<UVantorMediaOutput> Output = Behaviour().GetViewportRecordingMediaOutput();
		ASSERT_TRUE(Capture.IsValid());
		ASSERT_TRUE(Output.IsValid());
		EXPECT_EQ(Capture->GetOuter(), GetTransientPackage());
		EXPECT_EQ(Output->GetOuter(), GetTransientPackage());
		EXPECT_EQ(Capture->GetMediaOutput(), Output.Get());
		EXPECT_EQ(Capture->GetState(), EMediaCaptureState::Capturing);
		EXPECT_EQ(Capture->GetCapturingSceneViewport(), Viewport.SharedViewport);
		EXPECT_EQ(Viewport.Client->GetActiveActorLock().Get(), Behaviour().GetVantorCameraActor());
		EXPECT_NE(Viewport.Client->GetActiveActorLock().Get(), nullptr);
		EXPECT_EQ(Viewport.Viewport.GetRenderTargetTextureSizeXY(), FIntPoint(854, 480));
		EXPECT_EQ(Capture->GetCaptureSize(), FIntPoint(854, 480));
		// A widget resize while the take records leaves the recording size.
		Viewport.Viewport.Resize(FIntPoint(1000, 700));
		EXPECT_EQ(Viewport.Viewport.GetSizeXY(), FIntPoint(854, 480));
		Render(60, 0.5);
		Bus.Take();

		UVantorFunctions::StopRecording(false);
		std::vector<std::string> StopEvents;
		for (const std::string& Event : Bus.Take())
		{
			if (Event == "StopVideoCapture") StopEvents.push_back(Event);
		}
		EXPECT_EQ(StopEvents.size(), 1u);
		EXPECT_FALSE(Capture.IsValid());
		EXPECT_FALSE(Output.IsValid());
		EXPECT_EQ(Behaviour().GetViewportRecordingMediaCapture(), nullptr);
		EXPECT_EQ(Behaviour().GetViewportRecordingMediaOutput(), nullptr);
		EXPECT_EQ(Viewport.Client->GetActiveActorLock().Get(), nullptr);
		EXPECT_TRUE(Viewport.Viewport.HasFixedSize());
		EXPECT_EQ(Viewport.Viewport.GetSizeXY(), FIntPoint(854, 480));
		// Destroyed, the two are freed by the next collection.
		Frame->CollectGarbage();
	}

	TEST_F(FTakeVideo, PaddedRowsAreReportedOncePerInitialisationAndNeverWritten)
	{
		SetVideo(1, 30, 4);
		UE::StandIn::SetMediaCaptureRowPitch(7744);
		StartTake();
		Render(60, 0.5);
		const FString Message = TEXT("Unable to capture video at size (1920, 1080) as Vantor only supports tightly packed rows without padding. \n Stopping capture now!");
		EXPECT_EQ(ErrorLinesContaining(Message), 1);
		UVantorMediaCapture* Capture = Behaviour().GetViewportRecordingMediaCapture();
		ASSERT_NE(Capture, nullptr);
		EXPECT_EQ(Capture->GetState(), EMediaCaptureState::Capturing);
		EXPECT_EQ(Capture->GetLastCapturedTimecode(), FTimecode());

		// Initialised again, the capture reports again, once.
		TSharedPtr<FSceneViewport> Shared = Viewport.SharedViewport;
		ASSERT_TRUE(Capture->CaptureSceneViewport(Shared, FMediaCaptureOptions()));
		Render(60, 0.5);
		EXPECT_EQ(ErrorLinesContaining(Message), 2);
		const FVantorIdentifier Take = UVantorFunctions::StopRecording(false);
		EXPECT_TRUE(VideoOf(Take).empty());
	}

	TEST_F(FTakeVideo, FramesAfterTheTakeOrWithVideoSwitchedOffAreIgnored)
	{
		struct FCase
		{
			const char* Name;
			TFunction<void()> EndVideo;
		};
		// The take's own capture stops with the core's take; a second one sees the frames after it.
		for (const FCase& Case : {FCase{"the core's take stopped", [] { Tessaly::API::REC_StopRecording(); }},
				 FCase{"video switched off during the take", [] { SetVideo(0, 30, 1); }}})
		{
			SCOPED_TRACE(Case.Name);
			SetVideo(1, 30, 1);
			StartTake();
			UVantorMediaCapture* Capture = StartSecondCapture();
			ASSERT_NE(Capture, nullptr);
			Render(60, 0.5);
			const FTimecode Last = Capture->GetLastCapturedTimecode();
			EXPECT_NE(Last, FTimecode());
			Case.EndVideo();
			Render(60, 0.5);
			// A frame handed to the writer moves the timecode, written or not.
			EXPECT_EQ(Capture->GetLastCapturedTimecode(), Last);
			EXPECT_EQ(Capture->GetState(), EMediaCaptureState::Capturing);
			if (UVantorFunctions::IsRecording()) Tessaly::API::REC_StopRecording();
			Behaviour().StopVideoCapture();
			Frame->Run(1.0f / 60.0f);
		}
	}

	// A take stopped inside the core (a remote stop, the capture messages) runs the stop hook under
	// the core's lock, while the capture's read-back of a frame on the render thread asks the core
	// whether it records.
	TEST_F(FTakeVideo, StoppingTheCoresTakeWithACaptureFrameQueuedWaitsForNoOtherThread)
	{
		SetVideo(1, 30, 1);
		StartTake();
		Render(30, 0.5);
		ASSERT_NE(Behaviour().GetViewportRecordingMediaCapture(), nullptr);

		// The render thread waits until the stop hook runs; the next frame's read-back queues behind.
		std::promise<void> HookRan;
		const std::shared_future<void> Released = HookRan.get_future().share();
		const FDelegateHandle Release = FVantorRuntimeDelegates::OnCoreStopRecording.AddLambda([&HookRan, Released](uint32) {
			if (Released.wait_for(std::chrono::seconds(0)) != std::future_status::ready) HookRan.set_value();
		});
		Viewport.Viewport.Fill(TakeVideoColour);
		Frame->Tick(1.0f / 30.0f);
		ENQUEUE_RENDER_COMMAND(HoldTheRenderThread)([Released](FRHICommandListImmediate&) { Released.wait(); });
		FCoreDelegates::OnEndFrame.Broadcast();

		uint32 Take = 0;
		{
			const FHangGuard Guard("REC_StopRecording, with a capture frame queued on the render thread,");
			Take = Tessaly::API::REC_StopRecording();
		}
		FVantorRuntimeDelegates::OnCoreStopRecording.Remove(Release);
		FlushRenderingCommands();
		ASSERT_NE(Take, 0u);
		// The capture stops once the frame's queue runs, and the take keeps its video.
		Frame->Run(1.0f / 30.0f);
		EXPECT_EQ(Behaviour().GetViewportRecordingMediaCapture(), nullptr);
		EXPECT_EQ(Behaviour().GetViewportRecordingMediaOutput(), nullptr);
		FVantorIdentifier Identifier;
		Identifier.Identifier = Take;
		const std::filesystem::path Video = VideoOf(Identifier);
		ASSERT_FALSE(Video.empty());
		EXPECT_GT(ProbeVideo(Video).Frames, 0);
	}

	TEST_F(FTakeVideo, AFrameTheCoreCannotWriteStillMovesTheTimecodeWithoutALineOfItsOwn)
	{
		SetVideo(1, 30, 1);
		StartTake();
		Render(60, 0.25);
		// The take's video is 640 x 360: the core refuses frames of another size.
		SetVideo(1, 30, 0);
		UVantorMediaCapture* Capture = StartSecondCapture();
		ASSERT_NE(Capture, nullptr);
		const int32 LinesBefore = Log.Lines().Num();
		Render(60, 0.5);
		EXPECT_NE(Capture->GetLastCapturedTimecode(), FTimecode());
		EXPECT_EQ(Capture->GetState(), EMediaCaptureState::Capturing);
		const TArray<FLogCapture::FLine> Lines = Log.Lines();
		for (int32 Index = LinesBefore; Index < Lines.Num(); ++Index)
		{
			EXPECT_TRUE(Lines[Index].Text.Contains(TEXT("does not fit the take's video"))) << TCHAR_TO_UTF8(*Lines[Index].Text);
		}
		// Only the take's own capture reached the file: 0.75 s at 30 frames per second.
		const FVantorIdentifier Take = UVantorFunctions::StopRecording(false);
		const FProbedVideo Probed = ProbeVideo(VideoOf(Take));
		EXPECT_EQ(FIntPoint(Probed.Width, Probed.Height), FIntPoint(640, 360));
		EXPECT_NEAR(Probed.Frames, 22, 2);
	}

	TEST_F(FTakeVideo, TheOutputAsksForTheRecordingResolution)
	{
		struct FCase
		{
			uint8 Resolution;
			FIntPoint Size;
		};
		UVantorMediaOutput* Output = NewObject<UVantorMediaOutput>();
		for (const FCase Case : {FCase{0, {426, 240}}, FCase{1, {640, 360}}, FCase{2, {854, 480}}, FCase{3, {1280, 720}}, FCase{4, {1920, 1080}},
				 FCase{5, {2560, 1440}}, FCase{6, {3840, 2160}}})
		{
			SetVideo(1, 30, Case.Resolution);
			EXPECT_EQ(Output->GetRequestedSize(), Case.Size) << int32(Case.Resolution);
		}
		EXPECT_FALSE(Log.Contains(FName(TEXT("VantorLog")), ELogVerbosity::Warning, TEXT("video resolution")));
		EXPECT_EQ(Output->GetRequestedPixelFormat(), PF_B8G8R8A8);
		EXPECT_EQ(static_cast<int32>(Output->GetRequestedPixelFormat()), 2);
	}

	TEST_F(FTakeVideo, AnUnknownResolutionFromAHandEditedSettingsFileRecords1080p)
	{
		SetVideo(1, 30, 9);
		if (UVantorFunctions::GetVideoRecordingSettings().VideoResolution != static_cast<EVideoResolution>(9)) GTEST_SKIP() << "the core refuses the value";
		EXPECT_EQ(NewObject<UVantorMediaOutput>()->GetRequestedSize(), FIntPoint(1920, 1080));
		EXPECT_TRUE(Log.Contains(FName(TEXT("VantorLog")), ELogVerbosity::Warning, TEXT("The video resolution 9 is unknown")));
	}

	TEST_F(FTakeVideo, ARenderTargetCaptureRestoresTheTargetsOwnSizeWithoutACompositingElement)
	{
		struct FCase
		{
			const char* Name;
			bool bElement;
			FIntPoint Restored;
		};
		for (const FCase Case : {FCase{"without an element", false, FIntPoint(800, 600)}, FCase{"with an element", true, FIntPoint(1280, 720)}})
		{
			SCOPED_TRACE(Case.Name);
			SetVideo(1, 30, 1);
			UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>();
			Target->InitCustomFormat(800, 600, PF_B8G8R8A8, false);
			ACompositingElement* Element = nullptr;
			if (Case.bElement)
			{
				Element = Frame->GetEditorWorld()->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
				Element->SetRenderResolution(FIntPoint(1280, 720));
			}
			Behaviour().SetMainCompositingElement(Element);
			UVantorMediaOutput* Output = NewObject<UVantorMediaOutput>(GetTransientPackage());
			UVantorMediaCapture* Capture = Cast<UVantorMediaCapture>(Output->CreateMediaCapture());
			ASSERT_NE(Capture, nullptr);
			ASSERT_TRUE(Capture->CaptureTextureRenderTarget2D(Target, FMediaCaptureOptions()));
			EXPECT_EQ(Capture->GetTextureRenderTarget(), Target);
			Target->ResizeTarget(640, 360);
			// The stop reaches the capture's own stop, which asks the framework to stop again:
			// that returns at once, and the stop completes.
			Capture->StopCapture(true);
			EXPECT_EQ(Capture->GetState(), EMediaCaptureState::Stopped);
			EXPECT_EQ(FIntPoint(Target->SizeX, Target->SizeY), Case.Restored);
			EXPECT_EQ(Capture->GetTextureRenderTarget(), nullptr);
			Behaviour().SetMainCompositingElement(nullptr);
			if (Element) Element->Destroy();
		}
	}
}
