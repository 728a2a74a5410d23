/*
 * Checks that a date built from calendar parts gives back the same year, month and day, also one
 * second before midnight and on a leap day.
 */
#include "Misc/DateTime.h"

#include <gtest/gtest.h>

namespace
{
	TEST(DateTime, GivesTheCalendarDateOfItsTicks)
	{
		struct FCase
		{
			int32 Year, Month, Day, Hour;
		};
		for (const FCase& Case : {FCase{2026, 12, 4, 23}, FCase{2024, 2, 29, 0}, FCase{1, 1, 1, 12}})
		{
			const FDateTime Date(Case.Year, Case.Month, Case.Day, Case.Hour, 59, 59);
			EXPECT_EQ(Date.GetYear(), Case.Year);
			EXPECT_EQ(Date.GetMonth(), Case.Month);
			EXPECT_EQ(Date.GetDay(), Case.Day);
		}
	}
}
