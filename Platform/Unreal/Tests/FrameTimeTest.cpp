/*
 * Checks the arithmetic of frame times, frame rates, timecodes and GUIDs with worked values.
 * Tables of cases feed the parameterized tests, and the single tests cover the edges. A frame time
 * is a whole frame plus a fraction from 0 up to but not including 1, also below zero, and most of
 * the expected values follow from that.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
	// Frame and SubFrame add up to the input; the other three are the whole frames expected from
	// it.
	struct FRoundCase
	{
		int32 Frame;
		float SubFrame;
		int32 Floor;
		int32 Round;
		int32 Ceil;
	};

	class FrameTimeRounding : public testing::TestWithParam<FRoundCase> {};

	// A half goes towards the greater frame, not away from zero: -3 plus 0.5 is -2.5, which rounds
	// to -2.
	TEST_P(FrameTimeRounding, RoundsAHalfUp)
	{
		const FRoundCase& Case = GetParam();
		const FFrameTime Time(Case.Frame, Case.SubFrame);
		EXPECT_EQ(Time.FloorToFrame().Value, Case.Floor);
		EXPECT_EQ(Time.RoundToFrame().Value, Case.Round);
		EXPECT_EQ(Time.CeilToFrame().Value, Case.Ceil);
	}

	INSTANTIATE_TEST_SUITE_P(Cases, FrameTimeRounding, testing::Values(
		FRoundCase{10, 0.0f, 10, 10, 10},
		FRoundCase{10, 0.49f, 10, 10, 11},
		FRoundCase{10, 0.5f, 10, 11, 11},
		FRoundCase{-3, 0.5f, -3, -2, -2}));

	TEST(FrameTime, KeepsTheSubFramePositiveForNegativeTimes)
	{
		// The frame is the floor, so -1.25 is stored as -2 plus 0.75.
		const FFrameTime Time = FFrameTime::FromDecimal(-1.25);
		EXPECT_EQ(Time.GetFrame().Value, -2);
		EXPECT_FLOAT_EQ(Time.GetSubFrame(), 0.75f);
		// The difference of frames -1.5 and 1.5 is 3 whole frames.
		const FFrameTime Difference = FFrameTime(1, 0.5f) - FFrameTime(-2, 0.5f);
		EXPECT_EQ(Difference.GetFrame().Value, 3);
		EXPECT_EQ(Difference.GetSubFrame(), 0.0f);
		// 1.75 plus 2.5: the fractions add up to 1.25, of which one whole frame is carried, giving
		// 4 and 0.25.
		const FFrameTime Sum = FFrameTime(1, 0.75f) + FFrameTime(2, 0.5f);
		EXPECT_EQ(Sum.GetFrame().Value, 4);
		EXPECT_FLOAT_EQ(Sum.GetSubFrame(), 0.25f);
	}

	TEST(FrameTime, OrdersByFrameThenSubFrame)
	{
		// The fraction counts only between equal frames: 0.9 after frame 1 is still before frame
		// 2.
		EXPECT_LT(FFrameTime(1, 0.9f), FFrameTime(2, 0.0f));
		EXPECT_LT(FFrameTime(2, 0.1f), FFrameTime(2, 0.2f));
		EXPECT_GE(FFrameTime(2, 0.2f), FFrameTime(2, 0.2f));
	}

	TEST(FrameTime, ATinyFractionNeverRoundsToTheNextFrame)
	{
		// The fraction is kept as a float, and 0.99999999999 is nearest to 1.0f. It has to be held
		// below 1, or the time would break the range and read as frame 6.
		const FFrameTime Time = FFrameTime::FromDecimal(5.99999999999);
		EXPECT_EQ(Time.GetFrame().Value, 5);
		EXPECT_LT(Time.GetSubFrame(), 1.0f);
	}

	struct FConvertCase
	{
		int32 Frame;
		float SubFrame;
		FFrameRate From;
		FFrameRate To;
		int32 ExpectedFrame;
		float ExpectedSubFrame;
	};

	class FrameTimeConversion : public testing::TestWithParam<FConvertCase> {};

	TEST_P(FrameTimeConversion, ConvertsBetweenRates)
	{
		const FConvertCase& Case = GetParam();
		// The result is the time multiplied by the target rate and divided by the source rate.
		// Frame 1 at 24 becomes 30 / 24 = 1.25 at 30.
		const FFrameTime Result = ConvertFrameTime(FFrameTime(Case.Frame, Case.SubFrame), Case.From, Case.To);
		EXPECT_EQ(Result.GetFrame().Value, Case.ExpectedFrame);
		EXPECT_NEAR(Result.GetSubFrame(), Case.ExpectedSubFrame, 1e-4);
	}

	// The third row needs the full fraction: 1000 frames at 30000/1001 last 1001 / 30 seconds,
	// exactly 1001 frames at 30. Equal rates leave the fraction as it was.
	INSTANTIATE_TEST_SUITE_P(Cases, FrameTimeConversion, testing::Values(
		FConvertCase{30, 0.0f, FFrameRate(30, 1), FFrameRate(24000, 1), 24000, 0.0f},
		FConvertCase{1, 0.0f, FFrameRate(24, 1), FFrameRate(30, 1), 1, 0.25f},
		FConvertCase{1000, 0.0f, FFrameRate(30000, 1001), FFrameRate(30, 1), 1001, 0.0f},
		FConvertCase{7, 0.5f, FFrameRate(60, 1), FFrameRate(60, 1), 7, 0.5f},
		FConvertCase{-1, 0.0f, FFrameRate(24, 1), FFrameRate(48, 1), -2, 0.0f}));

	// As in the engine, a rate of 0 reaches an integer division: callers keep such rates away.
	TEST(FrameRateDeathTest, ConvertingFromARateOfZeroDividesByZero)
	{
		// In this style the child process starts the program anew and runs only up to the death
		// test, so threads of the parent do no harm.
		GTEST_FLAG_SET(death_test_style, "threadsafe");
		EXPECT_DEATH(ConvertFrameTime(FFrameTime(24), FFrameRate(0, 1), FFrameRate(24000, 1)), "");
	}

	TEST(FrameRate, TurnsSecondsIntoFrameTimesAndBack)
	{
		const FFrameRate Rate(30000, 1001);
		// One second at 30000/1001 is 29.97003 frames, so the second ends within frame 29.
		const FFrameTime Time = Rate.AsFrameTime(1.0);
		EXPECT_EQ(Time.GetFrame().Value, 29);
		EXPECT_NEAR(Time.GetSubFrame(), 0.97003, 1e-5);
		EXPECT_NEAR(Rate.AsSeconds(Time), 1.0, 1e-6);
		EXPECT_DOUBLE_EQ(FFrameRate(24, 1).AsSeconds(FFrameTime(48)), 2.0);
		// Rates are equal by value, even when written with different terms.
		EXPECT_TRUE(FFrameRate(60, 2) == FFrameRate(30, 1));
	}

	// Frame and Timecode name the same moment at Rate, and Text is how it is printed.
	struct FTimecodeCase
	{
		FFrameRate Rate;
		bool bDropFrame;
		int32 Frame;
		FTimecode Timecode;
		const TCHAR* Text;
	};

	class TimecodeFrames : public testing::TestWithParam<FTimecodeCase> {};

	TEST_P(TimecodeFrames, CountsDroppedFrameNumbersBothWays)
	{
		const FTimecodeCase& Case = GetParam();
		const FTimecode Timecode = FTimecode::FromFrameNumber(Case.Frame, Case.Rate, Case.bDropFrame);
		EXPECT_EQ(Timecode, Case.Timecode);
		// The way back gets no drop-frame argument: the timecode carries that itself.
		EXPECT_EQ(Case.Timecode.ToFrameNumber(Case.Rate).Value, Case.Frame);
		EXPECT_TRUE(Timecode.ToString().Equals(Case.Text));
	}

	// At 24, frame 86425 is one hour and 25 frames, so 1 second and 1 frame. Frame 17982 is 18000
	// less two numbers in each of nine minutes; at 60000/1001 four are skipped. Drop-frame text
	// has a semicolon before the frames.
	INSTANTIATE_TEST_SUITE_P(Cases, TimecodeFrames, testing::Values(
		FTimecodeCase{FFrameRate(24, 1), false, 24 * 3600 + 25, FTimecode(1, 0, 1, 1, false), TEXT("01:00:01:01")},
		FTimecodeCase{FFrameRate(30000, 1001), true, 1799, FTimecode(0, 0, 59, 29, true), TEXT("00:00:59;29")},
		// Frame numbers 0 and 1 of minute 1 are skipped.
		FTimecodeCase{FFrameRate(30000, 1001), true, 1800, FTimecode(0, 1, 0, 2, true), TEXT("00:01:00;02")},
		// Every tenth minute keeps them.
		FTimecodeCase{FFrameRate(30000, 1001), true, 17982, FTimecode(0, 10, 0, 0, true), TEXT("00:10:00;00")},
		FTimecodeCase{FFrameRate(60000, 1001), true, 3600, FTimecode(0, 1, 0, 4, true), TEXT("00:01:00;04")},
		FTimecodeCase{FFrameRate(30000, 1001), false, 1800, FTimecode(0, 1, 0, 0, false), TEXT("00:01:00:00")}));

	// A denominator of 1001 is not enough, as 24000/1001 shows, and neither is a whole rate of 30.
	TEST(Timecode, SupportsDropFrameOnlyForNtscRates)
	{
		EXPECT_TRUE(FTimecode::IsDropFormatTimecodeSupported(FFrameRate(30000, 1001)));
		EXPECT_TRUE(FTimecode::IsDropFormatTimecodeSupported(FFrameRate(60000, 1001)));
		EXPECT_FALSE(FTimecode::IsDropFormatTimecodeSupported(FFrameRate(24000, 1001)));
		EXPECT_FALSE(FTimecode::IsDropFormatTimecodeSupported(FFrameRate(30, 1)));
	}

	TEST(Guid, PrintsAndParsesTheDigitsForm)
	{
		// Each of the four words prints as eight upper-case hex digits. With hyphens the two
		// middle words are split in half, so 89ABCDEF becomes 89AB-CDEF.
		const FGuid Guid(0x01234567, 0x89ABCDEF, 0x0F1E2D3C, 0x4B5A6978);
		EXPECT_TRUE(Guid.ToString().Equals(TEXT("0123456789ABCDEF0F1E2D3C4B5A6978")));
		EXPECT_TRUE(Guid.ToString(EGuidFormats::DigitsWithHyphens).Equals(TEXT("01234567-89AB-CDEF-0F1E-2D3C4B5A6978")));
		FGuid Parsed;
		// Parsing also takes braces, hyphens and lower-case digits. It must succeed before Parsed
		// is compared.
		ASSERT_TRUE(FGuid::Parse(TEXT("{01234567-89ab-cdef-0f1e-2d3c4b5a6978}"), Parsed));
		EXPECT_EQ(Parsed, Guid);
		EXPECT_FALSE(FGuid::Parse(TEXT("0123"), Parsed));
		EXPECT_FALSE(FGuid().IsValid());
	}
}
