// The core's queued lines in the engine log: "Core: " and the core's line, in the editor module's
// "VantorLog" at their level, against the real core.
#include "Core/CoreHelper.h"
#include "Core/EditorCore.h"
#include "CoreLog/AllocationCounter.h"
#include "LogCapture.h"
#include "Misc/Paths.h"
#include "VantorLog.h"

#include "Tessaly/API/LogApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/SnapApi.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/String.h"

#include <gtest/gtest.h>

namespace
{
	// Levels 0 to 4 run from Error to VeryVerbose. 5 and 255, the first value past the range and
	// the largest a uint8 holds, must give an unset optional and not a clamped verbosity.
	TEST(CoreLogLevels, MapToTheEngineVerbositiesAndDropTheRest)
	{
		struct FCase
		{
			uint8 Level;
			TOptional<ELogVerbosity::Type> Verbosity;
		};
		const FCase Cases[] = {
			{0, ELogVerbosity::Error}, {1, ELogVerbosity::Warning}, {2, ELogVerbosity::Log},
			{3, ELogVerbosity::Verbose}, {4, ELogVerbosity::VeryVerbose}, {5, {}}, {255, {}},
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(CoreLogLevelToVerbosity(Case.Level), Case.Verbosity) << int32(Case.Level);
		}
	}

	// The way back from a verbosity to a level. Two pairs share a level, as the mapping above
	// yields neither Fatal nor Display: Fatal joins Error at 0, and Display joins Log at 2.
	TEST(CoreLogLevels, TheMostVerboseLevelACategoryShows)
	{
		const struct
		{
			ELogVerbosity::Type Verbosity;
			uint8 Level;
		} Cases[] = {{ELogVerbosity::Fatal, 0}, {ELogVerbosity::Error, 0}, {ELogVerbosity::Warning, 1}, {ELogVerbosity::Display, 2},
			{ELogVerbosity::Log, 2}, {ELogVerbosity::Verbose, 3}, {ELogVerbosity::VeryVerbose, 4}};
		for (const auto& Case : Cases) EXPECT_EQ(MostVerboseCoreLogLevel(Case.Verbosity), Case.Level) << int32(Case.Verbosity);
	}

	// Start-up and recording can leave lines in the core's queue. Tests that count lines therefore
	// forward once to drain it before they open their FLogCapture.
	class CoreLogForwarding : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(EditorCore::Start());
		}

		// A recorded take, whose custom properties a deletion can miss.
		static int32 RecordTake()
		{
			Tessaly::RecordingSettings Recording;
			Recording.FrameRatePreset = 1;
			// Without a pre-roll the two frames that follow the start fall into the take itself.
			Recording.PreRollSeconds = 0.0f;
			EXPECT_TRUE(Tessaly::API::REC_SetRecordingSettings(&Recording, 0));
			EXPECT_TRUE(Tessaly::API::REC_StartRecording());
			EditorCore::Frame();
			EditorCore::Frame();
			// The callers take an id of 0 as a failed recording.
			const int32 TakeId = int32(Tessaly::API::REC_StopRecording());
			EditorCore::Frame();
			return TakeId;
		}

		// Keeps the lines that have both the category and the prefix, in the order they were
		// captured, so other engine output during a test does not upset the counts.
		static TArray<FLogCapture::FLine> CoreLines(const FLogCapture& Log)
		{
			TArray<FLogCapture::FLine> Lines;
			for (const FLogCapture::FLine& Line : Log.Lines())
			{
				if (Line.Category == FName(TEXT("VantorLog")) && Line.Text.StartsWith(TEXT("Core: "), ESearchCase::CaseSensitive)) Lines.Add(Line);
			}
			return Lines;
		}
	};

	TEST_F(CoreLogForwarding, RefusedCallsOfAFrameReachTheEngineLogAtTheirLevelInQueueOrder)
	{
		const int32 TakeId = RecordTake();
		ASSERT_NE(TakeId, 0);
		// Drains what the recording queued, so that the two refusals below are the only lines left
		// to capture.
		ForwardCoreLogMessages();

		FLogCapture Log;
		// Two refusals of different levels, a Warning and then an Error, show that each line keeps
		// its own level and that forwarding does not reorder them.
		Tessaly::AssetIdentifier EquippedLens;
		EquippedLens.ID = 1;
		EXPECT_FALSE(Tessaly::API::PKG_DeleteLensProfile(EquippedLens));
		Tessaly::CustomFbxProperty Missing;
		Missing.Name = "Nothing Here";
		EXPECT_FALSE(Tessaly::API::REV_DeleteCustomProperty(TakeId, &Missing));
		ForwardCoreLogMessages();

		const TArray<FLogCapture::FLine> Lines = CoreLines(Log);
		ASSERT_EQ(Lines.Num(), 2);
		EXPECT_EQ(Lines[0].Verbosity, ELogVerbosity::Warning);
		// The core's own line: "[function] source:line: message".
		EXPECT_TRUE(Lines[0].Text.StartsWith(TEXT("Core: ["), ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Lines[0].Text);
		EXPECT_TRUE(Lines[0].Text.EndsWith(TEXT(": Cannot delete equipped lens profile!"), ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Lines[0].Text);
		EXPECT_EQ(Lines[1].Verbosity, ELogVerbosity::Error);
		EXPECT_TRUE(Lines[1].Text.EndsWith(TEXT(": Trying to delete custom property that does not exist!"), ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Lines[1].Text);
		// A next size of 0 means the queue is empty: forwarding took the lines out and did not
		// just read them.
		EXPECT_EQ(Tessaly::API::LOG_GetNextMessageSize(), 0u);
	}

	TEST_F(CoreLogForwarding, APathBeyondAsciiInACoreLineKeepsItsCharactersInTheLogAndTheErrors)
	{
		ForwardCoreLogMessages();
		FLogCapture Log;
		// The core names the path it could not write: no snapshot 999 has an image.
		const FString Path = FPaths::ConvertRelativePathToFull(FPaths::ProjectDir()) + TEXT("Caf\u00e9 \u00dcmlaut \u65e5\u672c/Stra\u00dfe.png");
		EXPECT_FALSE(Tessaly::API::SNAP_ExportThumbnailBuffer(999, String(TCHAR_TO_UTF8(*Path))));
		// The optional array receives the error line without the "Core: " prefix, which is why the
		// log text is compared with the prefix put before Errors[0].
		TArray<FString> Errors;
		ForwardCoreLogMessages(&Errors);

		const FString Quoted = TEXT("'") + Path + TEXT("'");
		ASSERT_EQ(Errors.Num(), 1);
		EXPECT_TRUE(Errors[0].Contains(Quoted, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Errors[0]);
		const TArray<FLogCapture::FLine> Lines = CoreLines(Log);
		ASSERT_EQ(Lines.Num(), 1);
		EXPECT_EQ(Lines[0].Verbosity, ELogVerbosity::Error);
		EXPECT_EQ(Lines[0].Text, TEXT("Core: ") + Errors[0]);
	}

	TEST_F(CoreLogForwarding, InfoLinesAreWrittenAtLogInTheEditorsOwnCategory)
	{
		ForwardCoreLogMessages();
		FLogCapture Log;
		// The recording's lines are only queued here. They reach the log in the forwarding pass
		// below, while the other category is held at Error.
		ASSERT_NE(RecordTake(), 0);
		// The runtime module's category of the same name is another object.
		VantorLog.SetVerbosity(ELogVerbosity::Error);
		ForwardCoreLogMessages();
		// Put back before the checks, so the changed verbosity does not last into later tests.
		VantorLog.SetVerbosity(ELogVerbosity::Log);
		EXPECT_TRUE(CoreLines(Log).ContainsByPredicate([](const FLogCapture::FLine& Line)
		{
			return Line.Verbosity == ELogVerbosity::Log && Line.Text.EndsWith(TEXT(": Started recording."), ESearchCase::CaseSensitive);
		}));
		EXPECT_EQ(Tessaly::API::LOG_GetNextMessageSize(), 0u);
	}

	// The editor's category shows Log: the core makes no very verbose keyframe dump for it.
	TEST_F(CoreLogForwarding, ARecordedFrameQueuesNoLineTheEditorLogWouldSuppress)
	{
		ForwardCoreLogMessages();
		ASSERT_NE(RecordTake(), 0);
		bool bStarted = false;
		// Reads the queue directly instead of forwarding it, since a forwarded line that the
		// category suppresses would leave no trace to check.
		for (uint32 Size = Tessaly::API::LOG_GetNextMessageSize(); Size != 0; Size = Tessaly::API::LOG_GetNextMessageSize())
		{
			TArray<ANSICHAR> Line;
			Line.SetNumZeroed(int32(Size));
			// Goes in as the size of the buffer, which was made exactly as large as the core
			// announced.
			uint32 Length = Size;
			uint8 Level = 0;
			ASSERT_TRUE(Tessaly::API::LOG_GetNextMessage(Line.GetData(), &Length, &Level));
			// 2 is the level that maps to Log. A line at 3 or 4 would be Verbose or VeryVerbose
			// and would not show.
			EXPECT_LE(Level, 2) << Line.GetData();
			bStarted |= FString(Line.GetData()).EndsWith(TEXT(": Started recording."));
		}
		// Proves that the loop met the recording's lines; with an empty queue the level check
		// would pass without testing anything.
		EXPECT_TRUE(bStarted);
		// Leaves the core at level 4, VeryVerbose in the mapping above, for whatever runs next in
		// the process.
		Tessaly::API::LOG_SetMostVerboseLevel(4);
	}

	TEST_F(CoreLogForwarding, AnEmptyQueueWritesAndAllocatesNothing)
	{
		// A queued line needs the pass's buffer: the counter sees it.
		Tessaly::AssetIdentifier EquippedLens;
		EquippedLens.ID = 1;
		Tessaly::API::PKG_DeleteLensProfile(EquippedLens);
		{
			// The first pass has a line to forward and must count more than zero, otherwise the
			// zero expected below could come from a counter that sees nothing.
			const FAllocationCounterScope Counter;
			ForwardCoreLogMessages();
			EXPECT_GT(Counter.Count(), 0u);
		}

		ASSERT_EQ(Tessaly::API::LOG_GetNextMessageSize(), 0u);
		FLogCapture Log;
		// Declared outside the scope so that the count survives it. Only the forwarding pass runs
		// while counting, and the allocations of the checks stay out.
		std::size_t Allocations = 0;
		{
			const FAllocationCounterScope Counter;
			ForwardCoreLogMessages();
			Allocations = Counter.Count();
		}
		EXPECT_EQ(Allocations, 0u);
		EXPECT_TRUE(Log.Lines().IsEmpty());
	}
}
