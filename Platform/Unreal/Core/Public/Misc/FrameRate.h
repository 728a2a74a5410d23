// FFrameRate: Numerator / Denominator frames per second.
#pragma once

#include "Containers/UnrealString.h"
#include "Misc/FrameTime.h"

struct CORE_API FFrameRate
{
	int32 Numerator = 60000;
	int32 Denominator = 1;

	constexpr FFrameRate() = default;
	constexpr FFrameRate(int32 InNumerator, int32 InDenominator) : Numerator(InNumerator), Denominator(InDenominator) {}

	bool IsValid() const { return Denominator > 0; }
	double AsDecimal() const { return double(Numerator) / double(Denominator); }
	double AsInterval() const { return double(Denominator) / double(Numerator); }
	double AsSeconds(FFrameTime Time) const;
	FFrameTime AsFrameTime(double TimeInSeconds) const;
	FFrameNumber AsFrameNumber(double TimeInSeconds) const;
	FFrameRate Reciprocal() const { return FFrameRate(Denominator, Numerator); }
	static FFrameTime TransformTime(FFrameTime SourceTime, FFrameRate SourceRate, FFrameRate DestinationRate);
	FString ToPrettyText() const;

	friend bool operator==(FFrameRate A, FFrameRate B) { return int64(A.Numerator) * B.Denominator == int64(B.Numerator) * A.Denominator; }
	friend bool operator!=(FFrameRate A, FFrameRate B) { return !(A == B); }
};

inline FFrameTime ConvertFrameTime(FFrameTime SourceTime, FFrameRate SourceRate, FFrameRate DestinationRate)
{
	return FFrameRate::TransformTime(SourceTime, SourceRate, DestinationRate);
}

inline double operator/(FFrameNumber Frame, FFrameRate Rate) { return Rate.AsSeconds(FFrameTime(Frame)); }
inline double operator/(FFrameTime Time, FFrameRate Rate) { return Rate.AsSeconds(Time); }
inline FFrameTime operator*(double TimeInSeconds, FFrameRate Rate) { return Rate.AsFrameTime(TimeInSeconds); }
