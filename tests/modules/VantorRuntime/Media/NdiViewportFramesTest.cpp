/*
 * Checks the pictures a receiver gets: their colour bytes, size, stride, rate and timecode, and
 * which surface they are taken from. The viewport is filled with a colour or drawn by the
 * renderer, presenting its window attaches a source to the service's video texture, and the sender
 * sends that as UYVY when a receiver is connected. Cases set the viewport and the receiver count,
 * run frames, then compare the sent frames or the texture's source.
 */
#include "Media/NdiViewportSession.h"

#include "CineCameraActor.h"
#include "Editor.h"
#include "Engine/TextureRenderTarget2D.h"
#include "StageActors.h"
#include "Media/NDIMediaSender.h"
#include "Misc/DateTime.h"
#include "Misc/Timespan.h"
#include "DynamicRHI.h"

namespace
{
	using FNdiFramesCompanionServer = FNdiViewportCompanionServer;

	TEST_F(FNdiFramesCompanionServer, AViewportDrawnInOneColourGoesOutAsItsBT709LimitedRangeUYVY)
	{
		// Bytes run U, Y, V, Y for a pair of pixels. Red: Y = 16 + 219 x 0.2126 = 62.6, sent as
		// 63; U = 128 - 224 x 0.1146 = 102.3, sent as 102; V = 128 + 224 x 0.5 = 240. Black and
		// white have neutral U and V, 128, and mark the ends of the luma range, 16 and 235.
		const struct
		{
			FColor Colour;
			uint8 Bytes[4];
		} Cases[] = {{FColor(255, 0, 0, 255), {102, 63, 240, 63}}, {FColor(255, 255, 255, 255), {128, 235, 128, 235}},
			{FColor(0, 0, 0, 255), {128, 16, 128, 16}}, {FColor(0, 255, 0, 255), {42, 173, 26, 173}}};
		StartServer();
		NdiStandIn_SetConnections(1);
		HandOver();
		for (const auto& Case : Cases)
		{
			NdiStandIn_Reset();
			NdiStandIn_SetConnections(1);
			Viewport.Viewport.Fill(Case.Colour);
			RunFrames(4);
			const std::vector<NdiStandInFrame> Frames = SentFrames();
			ASSERT_FALSE(Frames.empty()) << Case.Colour.R << "," << Case.Colour.G << "," << Case.Colour.B;
			const NdiStandInFrame& Last = Frames.back();
			EXPECT_EQ(Last.FourCC, NdiFourCCUYVY);
			EXPECT_EQ(Last.Width, 1280);
			EXPECT_EQ(Last.Height, 720);
			EXPECT_EQ(Last.LineStride, 2560);
			EXPECT_EQ(std::vector<uint8>(Last.FirstBytes, Last.FirstBytes + 4), std::vector<uint8>(Case.Bytes, Case.Bytes + 4))
				<< "colour " << int(Case.Colour.R) << "," << int(Case.Colour.G) << "," << int(Case.Colour.B);
		}
	}

	TEST_F(FNdiFramesCompanionServer, AViewportTheRendererDrawsReachesTheReceiverAsAPicture)
	{
		UWorld* World = Frame->GetEditorWorld();
		StageTest::SpawnDefaultStage(*World);
		ACineCameraActor* Camera = World->SpawnActor<ACineCameraActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		Viewport.Client->SetActorLock(Camera);
		Viewport.Client->bLockedCameraView = true;
		// The fixture's client was made before the editor, which lists every level viewport client.
		GEditor->AddLevelViewportClients(Viewport.Client.Get());
		StartServer();
		NdiStandIn_SetConnections(1);
		HandOver();
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Viewport.Client->Invalidate();
			RunFrames(1);
		}
		const std::vector<NdiStandInFrame> Frames = SentFrames();
		ASSERT_FALSE(Frames.empty());
		EXPECT_EQ(Frames.back().Width, 1280);
		EXPECT_GT(Frames.back().DistinctWords, 16) << "a flat colour has one";
		GEditor->RemoveLevelViewportClients(Viewport.Client.Get());
	}

	TEST_F(FNdiFramesCompanionServer, OneFrameNumberAtSixtyFramesASecondGoesOutOnce)
	{
		StartServer();
		NdiStandIn_SetConnections(1);
		Viewport.Viewport.Fill(FColor(255, 0, 0, 255));
		HandOver();
		// 120 frames of 1/120 s make one second, and two of them share each frame number at sixty
		// a second; the second of a pair is skipped, which leaves about 60.
		RunFrames(120);
		EXPECT_NEAR(NdiStandIn_FrameCount(), 60, 1);
	}

	// Only the timecode's frames field is compared with the last frame's.
	TEST_F(FNdiFramesCompanionServer, AFrameAWholeSecondAfterTheLastOneIsNotSentAgain)
	{
		StartServer();
		NdiStandIn_SetConnections(1);
		HandOver();
		RunFrames(3, 1.0f / 60.0f);
		const int32 Sent = NdiStandIn_FrameCount();
		ASSERT_GT(Sent, 0);
		// One second on, the seconds field moves but the frames field shows the same number, so
		// the frame counts as a repeat. The 1/60 s step after it changes the field and gets sent.
		RunFrames(1, 1.0f);
		EXPECT_EQ(NdiStandIn_FrameCount(), Sent);
		RunFrames(1, 1.0f / 60.0f);
		EXPECT_EQ(NdiStandIn_FrameCount(), Sent + 1);
	}

	TEST_F(FNdiFramesCompanionServer, WithoutAReceiverOrWithoutTheRuntimeNothingIsDrawnMappedOrSent)
	{
		for (const bool bRuntimeMissing : {false, true})
		{
			// Set before the start, so that the start itself meets the missing runtime. The other
			// pass has the runtime but no receiver, as no connection is set in this test.
			NdiStandIn_SetRuntimeMissing(bRuntimeMissing);
			StartServer();
			HandOver();
			const UE::StandIn::FRHICounts Before = UE::StandIn::GetRHICounts();
			RunFrames(30);
			const UE::StandIn::FRHICounts After = UE::StandIn::GetRHICounts();
			EXPECT_EQ(After.Draws, Before.Draws) << "runtime missing: " << bRuntimeMissing;
			EXPECT_EQ(After.Maps, Before.Maps) << "runtime missing: " << bRuntimeMissing;
			EXPECT_EQ(NdiStandIn_FrameCount(), 0) << "runtime missing: " << bRuntimeMissing;
			UVantorFunctions::ShutdownCompanionAppServer();
			NdiStandIn_Reset();
		}
	}

	TEST_F(FNdiFramesCompanionServer, AnOddWidthDropsTheFirstFrameAndSendsTheEvenWidthAfter)
	{
		Viewport.Viewport.Resize(FIntPoint(1921, 1080));
		StartServer();
		NdiStandIn_SetConnections(1);
		HandOver();
		RunFrames(1);
		// UYVY shares one U and one V between two pixels, so 1921 is cut to 1920. The first frame
		// only brings the sender to that size; sending begins with a later one.
		EXPECT_EQ(NdiStandIn_FrameCount(), 0);
		EXPECT_EQ(Ndi().GetViewportSender()->GetFrameSize(), FIntPoint(1920, 1080));

		RunFrames(4);
		const std::vector<NdiStandInFrame> Frames = SentFrames();
		ASSERT_FALSE(Frames.empty());
		for (const NdiStandInFrame& Sent : Frames)
		{
			EXPECT_EQ(Sent.Width, 1920);
			EXPECT_EQ(Sent.Height, 1080);
			EXPECT_EQ(Sent.LineStride, 3840);
		}
	}

	TEST_F(FNdiFramesCompanionServer, AFrameNarrowerThanTwoPixelsIsNeitherStagedNorSent)
	{
		Viewport.Viewport.Resize(FIntPoint(1, 720));
		StartServer();
		NdiStandIn_SetConnections(1);
		HandOver();
		// A width of 1 rounds down to no whole pixel pair, so no surface may be mapped. After the
		// resize to 640 sending begins without a restart.
		const UE::StandIn::FRHICounts Before = UE::StandIn::GetRHICounts();
		RunFrames(10);
		EXPECT_EQ(UE::StandIn::GetRHICounts().Maps, Before.Maps);
		EXPECT_EQ(NdiStandIn_FrameCount(), 0);

		Viewport.Viewport.Resize(FIntPoint(640, 360));
		RunFrames(4);
		ASSERT_GT(NdiStandIn_FrameCount(), 0);
		EXPECT_EQ(SentFrames().back().Width, 640);
	}

	TEST_F(FNdiFramesCompanionServer, MenusAndToolTipsPresentedAloneChangeNothing)
	{
		FSlateApplication::Get().RequestDestroyWindow(Window.ToSharedRef());
		Window.Reset();
		for (const EWindowType Type : {EWindowType::Menu, EWindowType::ToolTip})
		{
			FSlateApplication::Get().AddWindow(SNew(SWindow).Type(Type).ClientSize(FVector2D(200.0, 100.0)));
		}
		StartServer();
		NdiStandIn_SetConnections(1);
		HandOver();
		FRHITexture* Own = VideoTextureSource();
		RunFrames(10);
		// Own was read before these frames ran; the same surface after ten of them shows that
		// neither window type attached a viewport.
		EXPECT_EQ(VideoTextureSource(), Own);
		// The video texture's own surface at the sender's first size goes out, not the viewport.
		for (const NdiStandInFrame& Sent : SentFrames())
		{
			EXPECT_EQ(Sent.Width, 1920);
			EXPECT_EQ(Sent.FirstBytes[1], 16);
		}
	}

	TEST_F(FNdiFramesCompanionServer, WithTheSimulcamSetUpTheSimulcamTargetGoesOutAtTheViewportSize)
	{
		UTextureRenderTarget2D* Simulcam = NewObject<UTextureRenderTarget2D>(GetTransientPackage(), TEXT("SimulcamTarget"));
		Behaviour().SetSimulcamRT(Simulcam, nullptr);
		TArray<FColor> Green;
		Green.SetNumUninitialized(Simulcam->SizeX * Simulcam->SizeY);
		for (FColor& Pixel : Green) Pixel = FColor(0, 255, 0, 255);
		UE::StandIn::DrawRenderTarget(*Simulcam, MoveTemp(Green));
		Behaviour().SetIsSimulcamSetupValid(true);
		// Red here against green in the target tells the two sources apart. The width of 0 holds
		// the target back: it is attached only once the viewport has an area, and until then
		// frames keep the width of 1920.
		Viewport.Viewport.Fill(FColor(255, 0, 0, 255));
		Viewport.Viewport.Resize(FIntPoint(0, 720));
		StartServer();
		NdiStandIn_SetConnections(1);
		HandOver();
		FRHITexture* Own = VideoTextureSource();
		RunFrames(6);
		EXPECT_EQ(VideoTextureSource(), Own);
		for (const NdiStandInFrame& Sent : SentFrames()) EXPECT_EQ(Sent.Width, 1920);

		Viewport.Viewport.Resize(FIntPoint(1280, 720));
		RunFrames(6);
		EXPECT_EQ(VideoTextureSource(), Simulcam->TextureReference.TextureReferenceRHI.GetReference());
		const std::vector<NdiStandInFrame> Frames = SentFrames();
		ASSERT_FALSE(Frames.empty());
		EXPECT_EQ(Frames.back().Width, 1280);
		EXPECT_EQ(Frames.back().Height, 720);
		EXPECT_EQ(std::vector<uint8>(Frames.back().FirstBytes, Frames.back().FirstBytes + 4), (std::vector<uint8>{42, 173, 26, 173}));
	}

	TEST_F(FNdiFramesCompanionServer, AfterThePreResizeTheNextPresentAttachesTheResizedViewportAtItsNewSize)
	{
		StartServer();
		NdiStandIn_SetConnections(1);
		HandOver();
		RunFrames(4);
		ASSERT_EQ(VideoTextureSource(), Viewport.Viewport.GetRenderTargetTexture().GetReference());

		FSlateApplication::Get().GetRenderer()->OnPreResizeWindowBackBuffer().Broadcast(nullptr);
		// Already empty before another frame runs: the announcement itself detaches the viewport's
		// texture, and a later present attaches the resized one.
		EXPECT_EQ(VideoTextureSource(), nullptr);

		Viewport.Viewport.Resize(FIntPoint(960, 540));
		NdiStandIn_Reset();
		NdiStandIn_SetConnections(1);
		RunFrames(4);
		EXPECT_EQ(VideoTextureSource(), Viewport.Viewport.GetRenderTargetTexture().GetReference());
		const std::vector<NdiStandInFrame> Frames = SentFrames();
		ASSERT_FALSE(Frames.empty());
		for (const NdiStandInFrame& Sent : Frames)
		{
			EXPECT_EQ(Sent.Width, 960);
			EXPECT_EQ(Sent.Height, 540);
		}
	}

	TEST_F(FNdiFramesCompanionServer, ReceiversReadTheTimeOfDayAsTheTimecode)
	{
		StartServer();
		NdiStandIn_SetConnections(1);
		HandOver();
		// Four frames of 1/120 s last 1/30 s, two frames at sixty a second. The jump below lands
		// on frame 3, so its frames field differs from the last sent one and the frame is not
		// dropped as a repeat.
		RunFrames(4);
		// From 09:00 to three sixtieths of a second after 10:00.
		Frame->Run(static_cast<float>(SecondsUntilTimeOfDay(10.0 * 3600.0) + 3.0 / 60.0));
		FlushRenderingCommands();
		const NdiStandInFrame Last = SentFrames().back();
		// Ten hours are 36,000 s x 10,000,000 ticks = 360,000,000,000. The landing point lies 0.05
		// s past that, inside the 0.1 s allowed.
		EXPECT_GE(Last.Timecode, 360000000000);
		EXPECT_LT(Last.Timecode, 360000000000 + ETimespan::TicksPerSecond / 10);
	}
}
