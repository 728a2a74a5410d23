/*
 * Checks the life cycle of the NDI broadcast: start, begin, stop and shutdown, and how the end of
 * play and the engine's exit cut it short. A case typically starts the server, connects a
 * receiver, hands the viewport over and runs frames, then reads what arrived. RunFrames flushes
 * the render thread, so counts read after it are settled. That sending has stopped is shown by
 * noting the frame count and finding it unchanged after more frames.
 */
#include "Media/NdiViewportSession.h"

#include "DynamicRHI.h"
#include "Editor.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Media/NDIMediaSender.h"
#include "Misc/CoreDelegates.h"
#include "Misc/Timespan.h"

#include <cmath>

namespace
{
	using FNdiBroadcastCompanionServer = FNdiViewportCompanionServer;

	// How many bindings of the object a delegate holds: a copy holds the same list.
	template <typename DelegateType>
	int32 NdiBindingsOf(const DelegateType& Delegate, const void* Object)
	{
		// RemoveAll returns how many bindings it removed, which is the count wanted; run on the
		// copy, it leaves the real delegate bound.
		DelegateType Copy = Delegate;
		return Copy.RemoveAll(Object);
	}

	TEST_F(FNdiBroadcastCompanionServer, StartingTwiceMakesOneTextureAndOneSenderInTheTransientPackage)
	{
		StartServer();
		EXPECT_TRUE(Ndi().Start());
		UTextureRenderTarget2D* Texture = FindObject<UTextureRenderTarget2D>(GetTransientPackage(), TEXT("VantorNDIViewportVideoTexture"));
		UNDIMediaSender* Sender = FindObject<UNDIMediaSender>(GetTransientPackage(), TEXT("VantorNDIViewportSender"));
		ASSERT_NE(Texture, nullptr);
		ASSERT_NE(Sender, nullptr);
		EXPECT_EQ(Ndi().GetVideoTexture(), Texture);
		EXPECT_EQ(Ndi().GetViewportSender(), Sender);
		EXPECT_EQ(static_cast<uint32>(Texture->GetFlags()), 0x47u);
		EXPECT_EQ(static_cast<uint32>(Sender->GetFlags()), 0x47u);
		EXPECT_EQ(Sender->GetRenderTarget(), Texture);
	}

	TEST_F(FNdiBroadcastCompanionServer, BroadcastingBeforeTheStartChangesNothingAndTwiceInitializesOnce)
	{
		// The call returns true even with nothing started, so its result does not tell whether a
		// broadcast began.
		EXPECT_TRUE(Ndi().BeginBroadcastingActiveViewport());
		EXPECT_FALSE(Ndi().IsBroadcasting());
		EXPECT_EQ(Ndi().GetViewportSender(), nullptr);

		StartServer();
		EXPECT_TRUE(Ndi().BeginBroadcastingActiveViewport());
		EXPECT_TRUE(Ndi().BeginBroadcastingActiveViewport());
		EXPECT_TRUE(Ndi().IsBroadcasting());
		EXPECT_EQ(NdiBindingsOf(FCoreDelegates::OnPreExit, Ndi().GetViewportSender()), 1);
		EXPECT_EQ(NdiBindingsOf(FEditorDelegates::PrePIEEnded, Ndi().GetViewportSender()), 1);
	}

	TEST_F(FNdiBroadcastCompanionServer, AStartAfterAShutdownReusesTheTextureAndSenderAndBindsTheEndOfPlayOnce)
	{
		StartServer();
		HandOver();
		UTextureRenderTarget2D* Texture = Ndi().GetVideoTexture();
		UNDIMediaSender* Sender = Ndi().GetViewportSender();
		Ndi().Shutdown();
		EXPECT_FALSE(Ndi().IsStarted());

		EXPECT_TRUE(Ndi().Start());
		EXPECT_EQ(Ndi().GetVideoTexture(), Texture);
		EXPECT_EQ(Ndi().GetViewportSender(), Sender);
		// Counted for the service itself, not the sender: a restart that bound again without the
		// shutdown having unbound would show 2 here.
		EXPECT_EQ(NdiBindingsOf(FEditorDelegates::PrePIEEnded, &Ndi()), 1);

		NdiStandIn_SetConnections(1);
		Viewport.Viewport.Fill(FColor(255, 255, 255, 255));
		Ndi().BeginBroadcastingActiveViewport();
		RunFrames(4);
		ASSERT_GT(NdiStandIn_FrameCount(), 0);
		// Byte 1 is the first pixel's luma in U, Y, V, Y order; 235 is limited-range white, so the
		// reused sender carries the live viewport and not a black surface, which would read 16.
		EXPECT_EQ(SentFrames().back().FirstBytes[1], 235);
	}

	TEST_F(FNdiBroadcastCompanionServer, StopAndShutdownAreHarmlessRepeatedAndWhenIdle)
	{
		Ndi().StopBroadcastingActiveViewport();
		Ndi().Shutdown();
		Ndi().Shutdown();
		EXPECT_FALSE(Ndi().IsStarted());

		StartServer();
		NdiStandIn_SetConnections(1);
		HandOver();
		RunFrames(4);
		ASSERT_GT(NdiStandIn_FrameCount(), 0);
		Ndi().StopBroadcastingActiveViewport();
		Ndi().StopBroadcastingActiveViewport();
		EXPECT_FALSE(Ndi().IsBroadcasting());
		EXPECT_TRUE(Ndi().IsStarted());
		const int32 Sent = NdiStandIn_FrameCount();
		RunFrames(8);
		EXPECT_EQ(NdiStandIn_FrameCount(), Sent);
		EXPECT_EQ(UE::StandIn::GetRHICounts().MappedSurfaces, 0);

		Ndi().Shutdown();
		Ndi().Shutdown();
		EXPECT_FALSE(Ndi().IsStarted());
		RunFrames(2);
		EXPECT_EQ(NdiStandIn_FrameCount(), Sent);
	}

	TEST_F(FNdiBroadcastCompanionServer, TheEndOfPlayInTheEditorStopsTheBroadcast)
	{
		StartServer();
		NdiStandIn_SetConnections(1);
		Frame->StartPlayInEditor();
		RunFrames(1);
		HandOver();
		RunFrames(4);
		ASSERT_GT(NdiStandIn_FrameCount(), 0);

		Frame->EndPlayInEditor();
		RunFrames(1);
		EXPECT_FALSE(Ndi().IsBroadcasting());
		EXPECT_TRUE(Ndi().IsStarted());
		const int32 Sent = NdiStandIn_FrameCount();
		RunFrames(8);
		EXPECT_EQ(NdiStandIn_FrameCount(), Sent);
	}

	TEST_F(FNdiBroadcastCompanionServer, TheEnginesPreExitShutsOnlyTheSenderDown)
	{
		StartServer();
		NdiStandIn_SetConnections(1);
		HandOver();
		RunFrames(4);
		ASSERT_GT(NdiStandIn_FrameCount(), 0);

		FCoreDelegates::OnPreExit.Broadcast();
		const int32 Sent = NdiStandIn_FrameCount();
		RunFrames(8);
		EXPECT_EQ(NdiStandIn_FrameCount(), Sent);
		EXPECT_EQ(UE::StandIn::GetRHICounts().MappedSurfaces, 0);
		// Only the sender reacts to the exit: the service's two flags stay true although no frame
		// goes out any more.
		EXPECT_TRUE(Ndi().IsStarted());
		EXPECT_TRUE(Ndi().IsBroadcasting());
		EXPECT_EQ(NdiBindingsOf(FCoreDelegates::OnPreExit, Ndi().GetViewportSender()), 0);
	}

	TEST_F(FNdiBroadcastCompanionServer, TheSendEventCarriesTheTimeOfDayAndRestartsAtMidnight)
	{
		std::vector<int64> Times;
		// Bound on the render thread, where the fixture also unbinds from this event. The lambda
		// holds Times by reference, so it must be removed and the queue flushed before the test
		// returns.
		ENQUEUE_RENDER_COMMAND(RecordNdiSendTimes)([&Times](FRHICommandListImmediate&) {
			FNDIConnectionService::EventOnSendVideoFrame.AddLambda([&Times](int64 Time) { Times.push_back(Time); });
		});
		StartServer();
		// Run advances the clock before the frame is sent, hence the extra 1/128 s in the expected
		// time.
		const double FirstFrameTimeOfDay = std::fmod(ClockStartTimeOfDay + FPlatformTime::Seconds() + 1.0 / 128.0, SecondsPerDay);
		RunFrames(3, 1.0f / 128.0f);
		// A whole number of 1/128 s below a day: exact as a float.
		Frame->Run(static_cast<float>(SecondsUntilTimeOfDay(0.0)));
		RunFrames(2, 1.0f / 128.0f);
		ENQUEUE_RENDER_COMMAND(ForgetNdiSendTimes)([](FRHICommandListImmediate&) { FNDIConnectionService::EventOnSendVideoFrame.Clear(); });
		FlushRenderingCommands();

		ASSERT_EQ(Times.size(), 6u);
		for (const int64 Time : Times)
		{
			EXPECT_GE(Time, 0);
			EXPECT_LT(Time, ETimespan::TicksPerDay);
		}
		// 10,000,000 ticks / 128 = 78,125, a whole number, so the step can be compared exactly.
		EXPECT_EQ(Times[1] - Times[0], ETimespan::TicksPerSecond / 128);
		EXPECT_EQ(Times[0], static_cast<int64>(FirstFrameTimeOfDay * ETimespan::TicksPerSecond));
		// Index 3 is the frame that lands on midnight, after three ordinary ones: it reads 0, not
		// a full day of ticks.
		EXPECT_EQ(Times[3], 0);
		EXPECT_GT(Times[4], 0);
		EXPECT_LT(Times[4], ETimespan::TicksPerSecond);
	}
}
