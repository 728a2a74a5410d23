/*
 * Checks that a take can start only while the playhead is inside the master sequence, and that
 * jumps stay within its range. The fixture builds the sequence in memory, registers it in the core
 * and, through OpenAtFrame, opens it in an editor with a plug-in viewport so that playback has a
 * Sequencer to follow. Positions are given in display frames and converted to seconds at 30 frames
 * a second. Without an open editor there is no Sequencer, and the bounds are not checked.
 */
#include "../Behaviour/EditorSession.h"
#include "../Viewports/PluginViewport.h"
#include "Editor.h"
#include "LevelSequence.h"
#include "LogCapture.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "VantorFunctions.h"

#include "Tessaly/API/RecApi.h"

using namespace Tessaly::API;

namespace
{
	// A master sequence of 100 frames at 30 a second, set in the core for the next takes.
	class FMasterSequenceBounds : public FEditorSession
	{
	protected:
		void SetUp() override
		{
			FEditorSession::SetUp();
			Behaviour();
			// Read before anything is changed, so TearDown can write the core's own settings back.
			REC_GetMasterSequenceSettings(&Saved);
			Master = NewObject<ULevelSequence>(CreatePackage(TEXT("/Game/Sequences/BoundsMaster")), TEXT("BoundsMaster"), RF_Public | RF_Standalone);
			Master->Initialize();
			Master->GetMovieScene()->SetDisplayRate(FFrameRate(30, 1));
			// The range is given in ticks: at 24000 ticks a second and 30 frames a second a frame
			// is 800 ticks, so 100 frames are 80000.
			Master->GetMovieScene()->SetPlaybackRange(FFrameNumber(0), 100 * 800);
			Tessaly::MasterSequenceSettings Settings;
			Settings.MasterSequence.Asset = "/Game/Sequences/BoundsMaster.BoundsMaster";
			Settings.bHasMasterSequence = 1;
			// The core takes the end in seconds, here about 3.33.
			Settings.MasterSequenceEndTime = 100.0 / 30.0;
			ASSERT_TRUE(REC_SetMasterSequenceSequenceSettings(&Settings));
			ASSERT_EQ(UVantorFunctions::GetMasterSequence(), Master);
		}

		void TearDown() override
		{
			// Some tests end with a take still running; it is stopped before the settings under it
			// are replaced.
			if (REC_IsRecording()) REC_StopRecording();
			REC_SetMasterSequenceSequenceSettings(&Saved);
			// The editor is closed first, so that it does not go on showing a sequence marked as
			// garbage.
			Editors()->CloseAllEditorsForAsset(Master);
			Master->ClearFlags(RF_Standalone);
			Master->MarkAsGarbage();
			FEditorSession::TearDown();
		}

		static UAssetEditorSubsystem* Editors() { return GEditor->GetEditorSubsystem<UAssetEditorSubsystem>(); }

		// The master sequence open in its editor and shown in a plug-in viewport, with the playhead
		// at Frame (display frames).
		void OpenAtFrame(double DisplayFrame)
		{
			ASSERT_TRUE(Editors()->OpenEditorForAsset(Master));
			Viewport.Register();
			// The Sequencer is looked for only after the editor is open, the viewport registered
			// and a frame has run.
			Frame->Run(0.016f);
			ASSERT_NE(Behaviour().Playback.GetSequencer(), nullptr);
			Behaviour().Playback.JumpToTime(DisplayFrame / 30.0);
		}

		Tessaly::MasterSequenceSettings Saved;
		ULevelSequence* Master = nullptr;
		FPluginViewport Viewport;
	};

	TEST_F(FMasterSequenceBounds, TheLastFrameIsOutsideAndTheOneBeforeItInside)
	{
		OpenAtFrame(99.5);
		const FFrameTime Current = Behaviour().Playback.GetCurrentFrameTime();
		EXPECT_EQ(Current.FrameNumber.Value, 99);
		// The Sequencer follows the jump, at its tick resolution.
		EXPECT_EQ(Behaviour().Playback.GetSequencer()->GetGlobalTime().Time.FrameNumber.Value, 99 * 800 + 400);
		{
			// The capture is limited to this block, around the start that must be refused.
			FLogCapture Log;
			EXPECT_FALSE(UVantorFunctions::StartRecording());
			EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Unable to start recording when outside of sequencer bounds!")));
			EXPECT_FALSE(REC_IsRecording());
		}
		// Frame 98 and a half: before the last frame, by its sub-frame.
		Behaviour().Playback.JumpToTime(98.5 / 30.0);
		EXPECT_TRUE(UVantorFunctions::StartRecording());
		EXPECT_TRUE(REC_IsRecording());
	}

	TEST_F(FMasterSequenceBounds, AJumpBeyondTheRangeStopsAtItsBound)
	{
		OpenAtFrame(500.0);
		// Frame 500 is cut back to 100, the end of the range. That lies past the last frame, so
		// the start below is refused.
		EXPECT_EQ(Behaviour().Playback.GetCurrentFrameTime(), FFrameTime(100));
		const TRange<FFrameTime> Range = Behaviour().Playback.GetCurrentRange(true);
		EXPECT_EQ(Range.GetLowerBoundValue(), FFrameTime(0));
		EXPECT_EQ(Range.GetUpperBoundValue(), FFrameTime(100));
		EXPECT_FALSE(UVantorFunctions::StartRecording());
		Behaviour().Playback.JumpToTime(-3.0);
		// A negative time is cut to frame 0, which is inside, so recording can start.
		EXPECT_EQ(Behaviour().Playback.GetCurrentFrameTime(), FFrameTime(0));
		EXPECT_TRUE(UVantorFunctions::StartRecording());
	}

	TEST_F(FMasterSequenceBounds, WithoutAnOpenEditorThereIsNoSequencerAndNoCheck)
	{
		// The master sequence is set in the core here too; only its editor is missing.
		EXPECT_FALSE(UVantorFunctions::GetActiveViewportSequencerFromMasterSequence().IsValid());
		ASSERT_TRUE(Editors()->OpenEditorForAsset(Master));
		const TSharedPtr<ISequencer> Sequencer = UVantorFunctions::GetActiveViewportSequencerFromMasterSequence();
		ASSERT_TRUE(Sequencer.IsValid());
		EXPECT_EQ(Sequencer->GetRootMovieSceneSequence(), Master);
		Editors()->CloseAllEditorsForAsset(Master);
		EXPECT_FALSE(UVantorFunctions::GetActiveViewportSequencerFromMasterSequence().IsValid());
		// Unchecked, a take starts wherever the playhead was left.
		EXPECT_TRUE(UVantorFunctions::StartRecording());
	}
}
