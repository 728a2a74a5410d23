/*
 * Converts between calendar dates and ticks of 100 nanoseconds counted from 1 January of year 1,
 * with std::chrono doing the calendar arithmetic.
 */
#include "Misc/DateTime.h"

#include "HAL/PlatformTime.h"

#include <chrono>

FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second)
{
	using namespace std::chrono;
	const sys_days Date = year_month_day{year{Year}, month{static_cast<unsigned>(Month)}, day{static_cast<unsigned>(Day)}};
	const sys_days Origin = year_month_day{year{1}, January, day{1}};
	// For 2 January of year 1 at 00:00:01 this is 86400 + 1 = 86401 seconds, or 864010000000
	// ticks.
	const int64 Seconds = duration_cast<seconds>(Date - Origin).count() + Hour * 3600 + Minute * 60 + Second;
	Ticks = Seconds * 10'000'000;
}

namespace
{
	std::chrono::year_month_day CalendarDate(int64 Ticks)
	{
		using namespace std::chrono;
		const sys_days Origin = year_month_day{year{1}, January, day{1}};
		// Both steps truncate: first the fraction of a second goes, then the time of day.
		return year_month_day{Origin + duration_cast<days>(seconds(Ticks / 10'000'000))};
	}
}

int32 FDateTime::GetYear() const
{
	return static_cast<int32>(CalendarDate(Ticks).year());
}

int32 FDateTime::GetMonth() const
{
	return static_cast<int32>(static_cast<unsigned>(CalendarDate(Ticks).month()));
}

int32 FDateTime::GetDay() const
{
	return static_cast<int32>(static_cast<unsigned>(CalendarDate(Ticks).day()));
}

FDateTime FDateTime::Now()
{
	// The date comes from this fixed start, and FPlatformTime::Seconds moves it on.
	static const FDateTime Start(2026, 1, 5, 9, 0, 0);
	return FDateTime(Start.GetTicks() + static_cast<int64>(FPlatformTime::Seconds() * 10'000'000.0));
}

FString FDateTime::ToString() const
{
	// For example, 45296 seconds into the day prints as 12.34.56.
	const int64 SecondsOfDay = (Ticks / 10'000'000) % 86400;
	return FString::Printf(TEXT("%04d.%02d.%02d-%02d.%02d.%02d"), GetYear(), GetMonth(), GetDay(), static_cast<int32>(SecondsOfDay / 3600),
		static_cast<int32>(SecondsOfDay / 60 % 60), static_cast<int32>(SecondsOfDay % 60));
}
