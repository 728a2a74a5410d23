/*
 * Runs a media capture on a small test viewport and checks the frames it is handed, how it stops
 * and how the viewport keeps a fixed size. The fixture creates an output, asks it for a capture
 * and attaches that to the viewport; each run of the editor frame then delivers one frame, which
 * the capture records.
 */
#include "EditorFrame.h"
#include "Engine/TextureRenderTarget2D.h"
#include "MediaCaptureRecorders.h"
#include "TestViewport.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	class FMediaCaptureTest : public testing::Test
	{
	protected:
		void TearDown() override
		{
			// The row pitch is a setting outside the fixture, so it is put back for the next test.
			// The capture is stopped here because the frame and the viewport it uses are destroyed
			// after this.
			UE::StandIn::SetMediaCaptureRowPitch(0);
			if (Capture) Capture->StopCapture(false);
		}

		URecordingMediaCapture* StartOnViewport(FIntPoint RequestedSize, EMediaCaptureConversionOperation Conversion)
		{
			URecordingMediaOutput* Output = NewObject<URecordingMediaOutput>(GetTransientPackage());
			Output->RequestedSize = RequestedSize;
			Output->Conversion = Conversion;
			Capture = Cast<URecordingMediaCapture>(Output->CreateMediaCapture());
			TSharedPtr<FSceneViewport> Shared = SharedViewport;
			// Null tells the test that the start failed. The member still holds any capture that
			// was created, so teardown can stop it.
			if (!Capture || !Capture->CaptureSceneViewport(Shared, FMediaCaptureOptions())) return nullptr;
			return Capture;
		}

		FEditorFrame Frame;
		FTestViewport Viewport{nullptr, FIntPoint(8, 4)};
		// The viewport is a member of the fixture, so the shared pointer gets a deleter that does
		// nothing and must not outlive it.
		TSharedPtr<FSceneViewport> SharedViewport = MakeShareable(static_cast<FSceneViewport*>(&Viewport), [](FSceneViewport*) {});
		URecordingMediaCapture* Capture = nullptr;
	};

	TEST_F(FMediaCaptureTest, TheConversionOperationsHaveTheEnginesValues)
	{
		EXPECT_EQ(static_cast<int32>(EMediaCaptureConversionOperation::INVERT_ALPHA), 3);
		EXPECT_EQ(static_cast<int32>(EMediaCaptureConversionOperation::SET_ALPHA_ONE), 4);
		EXPECT_EQ(static_cast<int32>(EMediaCaptureConversionOperation::CUSTOM), 5);
		EXPECT_EQ(static_cast<int32>(EMediaCaptureState::Capturing), 1);
	}

	TEST_F(FMediaCaptureTest, EachRenderedFrameIsReadBackOnTheRenderThreadAsTheOutputAsks)
	{
		struct FCase
		{
			const char* Name;
			FIntPoint Requested;
			EMediaCaptureConversionOperation Conversion;
			int32 RowPitch;
			FIntPoint Size;
			int32 BytesPerRow;
			uint8 Alpha;
		};
		// A requested size of zero means the source's 8 by 4, at 4 bytes a pixel 32 bytes a row.
		// Inverting alpha gives 255 - 55 = 200. A pitch of 64 pads rows that need 16 bytes.
		for (const FCase& Case : {FCase{"the source's size, alpha set to one", FIntPoint(0, 0), EMediaCaptureConversionOperation::SET_ALPHA_ONE, 0, FIntPoint(8, 4), 32, 255},
				 FCase{"a smaller size, alpha inverted", FIntPoint(4, 2), EMediaCaptureConversionOperation::INVERT_ALPHA, 0, FIntPoint(4, 2), 16, 200},
				 FCase{"padded rows, no conversion", FIntPoint(4, 2), EMediaCaptureConversionOperation::NONE, 64, FIntPoint(4, 2), 64, 55}})
		{
			SCOPED_TRACE(Case.Name);
			UE::StandIn::SetMediaCaptureRowPitch(Case.RowPitch);
			ASSERT_NE(StartOnViewport(Case.Requested, Case.Conversion), nullptr);
			Viewport.Fill(FColor(10, 20, 30, 55));
			Frame.Run(1.0f / 60.0f);
			Frame.Run(1.0f / 60.0f);
			const std::vector<FRecordedMediaFrame> Frames = Capture->Frames();
			ASSERT_EQ(Frames.size(), 2u);
			EXPECT_TRUE(Frames[0].bOnRenderThread);
			EXPECT_EQ(FIntPoint(Frames[0].Width, Frames[0].Height), Case.Size);
			EXPECT_EQ(Frames[0].BytesPerRow, Case.BytesPerRow);
			EXPECT_EQ(Frames[0].FirstPixel, FColor(10, 20, 30, Case.Alpha));
			// The next case replaces the capture pointer, so this one has to be stopped first.
			Capture->StopCapture(true);
		}
	}

	TEST_F(FMediaCaptureTest, AStopFromTheCapturesOwnStopReturnsAtOnce)
	{
		ASSERT_NE(StartOnViewport(FIntPoint(0, 0), EMediaCaptureConversionOperation::NONE), nullptr);
		Frame.Run(1.0f / 60.0f);
		Capture->StopCapture(true);
		EXPECT_EQ(Capture->Stops, 1);
		EXPECT_EQ(Capture->GetState(), EMediaCaptureState::Stopped);
		EXPECT_EQ(Capture->GetCapturingSceneViewport(), nullptr);
		Capture->StopCapture(true);
		// Stopping again has to be harmless: the count stays at one.
		EXPECT_EQ(Capture->Stops, 1);
		// Stopped, it is handed no more frames.
		Frame.Run(1.0f / 60.0f);
		EXPECT_EQ(Capture->Frames().size(), 1u);
	}

	TEST_F(FMediaCaptureTest, DestroyingARunningCaptureStopsItAndInvalidatesItAtOnce)
	{
		ASSERT_NE(StartOnViewport(FIntPoint(0, 0), EMediaCaptureConversionOperation::NONE), nullptr);
		// Clears the member so that teardown does not touch an object whose destruction has begun.
		URecordingMediaCapture* Destroyed = std::exchange(Capture, nullptr);
		EXPECT_TRUE(Destroyed->ConditionalBeginDestroy());
		EXPECT_FALSE(IsValid(Destroyed));
		EXPECT_EQ(Destroyed->Stops, 1);
		// False because destruction has already begun; it must not stop the capture a second time.
		EXPECT_FALSE(Destroyed->ConditionalBeginDestroy());
		Frame.CollectGarbage();
	}

	TEST_F(FMediaCaptureTest, AFixedSizeHoldsUntilItIsCleared)
	{
		Viewport.SetFixedViewportSize(640, 360);
		EXPECT_TRUE(Viewport.HasFixedSize());
		EXPECT_EQ(Viewport.GetRenderTargetTextureSizeXY(), FIntPoint(640, 360));
		Viewport.Resize(FIntPoint(1000, 500));
		// The resize is remembered but not applied while the fixed size holds, and takes effect
		// once 0 by 0 clears it.
		EXPECT_EQ(Viewport.GetSizeXY(), FIntPoint(640, 360));
		Viewport.SetFixedViewportSize(0, 0);
		EXPECT_FALSE(Viewport.HasFixedSize());
		EXPECT_EQ(Viewport.GetSizeXY(), FIntPoint(1000, 500));
		// Lets the render thread finish what is queued before the fixture's viewport goes away.
		FlushRenderingCommands();
	}
}
