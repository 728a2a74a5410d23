#include "Misc/FrameRate.h"
#include "Misc/Timecode.h"

#include <limits>

FFrameTime::FFrameTime(FFrameNumber InFrameNumber, float InSubFrame) : FrameNumber(InFrameNumber), SubFrame(InSubFrame)
{
	checkf(InSubFrame >= 0.0f && InSubFrame < 1.0f, "Sub-frame must be in [0, 1)");
}

FFrameTime FFrameTime::FromDecimal(double DecimalFrame)
{
	const double Floor = FMath::FloorToDouble(DecimalFrame);
	const int32 Frame = int32(FMath::Clamp(Floor, double(std::numeric_limits<int32>::min()), double(std::numeric_limits<int32>::max())));
	// A fraction too small for a float must not round up to a whole frame.
	return FFrameTime(Frame, FMath::Clamp(float(DecimalFrame - Floor), 0.0f, MaxSubframe));
}

FFrameTime operator+(FFrameTime A, FFrameTime B)
{
	const float SubFrame = A.SubFrame + B.SubFrame;
	const float Floored = FMath::FloorToFloat(SubFrame);
	return FFrameTime(A.FrameNumber.Value + B.FrameNumber.Value + int32(Floored), SubFrame - Floored);
}

FFrameTime operator-(FFrameTime A, FFrameTime B)
{
	const float SubFrame = A.SubFrame - B.SubFrame;
	const float Floored = FMath::FloorToFloat(SubFrame);
	return FFrameTime(A.FrameNumber.Value - B.FrameNumber.Value + int32(Floored), SubFrame - Floored);
}

FFrameTime operator-(FFrameTime A)
{
	return A.SubFrame == 0.0f ? FFrameTime(-A.FrameNumber) : FFrameTime(-A.FrameNumber.Value - 1, 1.0f - A.SubFrame);
}

double FFrameRate::AsSeconds(FFrameTime Time) const
{
	const int64 Whole = int64(Time.GetFrame().Value) * Denominator;
	return double(Whole / Numerator) + double(Whole % Numerator) / double(Numerator) + double(Time.GetSubFrame()) * Denominator / Numerator;
}

FFrameTime FFrameRate::AsFrameTime(double TimeInSeconds) const
{
	const double Frames = TimeInSeconds * Numerator / Denominator;
	const double Floor = FMath::FloorToDouble(Frames);
	float SubFrame = float(Frames - Floor);
	if (SubFrame > 0.0f) SubFrame = FMath::Min(SubFrame, FFrameTime::MaxSubframe);
	return FFrameTime(int32(Floor), SubFrame);
}

FFrameNumber FFrameRate::AsFrameNumber(double TimeInSeconds) const
{
	return int32(FMath::FloorToDouble(TimeInSeconds * Numerator / Denominator));
}

FFrameTime FFrameRate::TransformTime(FFrameTime SourceTime, FFrameRate SourceRate, FFrameRate DestinationRate)
{
	if (SourceRate == DestinationRate) return SourceTime;
	// Whole frames in integers as far as they go; the remainder and the sub-frame in doubles.
	const int64 Numerator = int64(DestinationRate.Numerator) * SourceRate.Denominator;
	const int64 Denominator = int64(DestinationRate.Denominator) * SourceRate.Numerator;
	int64 Integral = int64(SourceTime.GetFrame().Value) * Numerator / Denominator;
	const double IntegralRemainder = double(SourceTime.GetFrame().Value) * double(Numerator) / double(Denominator) - double(Integral);
	const double Fraction = double(SourceTime.GetSubFrame()) * double(Numerator) / double(Denominator) + IntegralRemainder;
	const double FractionFloor = FMath::FloorToDouble(Fraction);
	Integral += int64(FractionFloor);
	double SubFrame = Fraction - FractionFloor;
	if (SubFrame > 0.0) SubFrame = FMath::Min(SubFrame, double(FFrameTime::MaxSubframe));
	const int64 Clamped = FMath::Clamp<int64>(Integral, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max());
	return FFrameTime(int32(Clamped), float(SubFrame));
}

FString FFrameRate::ToPrettyText() const
{
	const double Rate = AsDecimal();
	if (Rate == FMath::FloorToDouble(Rate)) return FString::Printf(TEXT("%d fps"), int32(Rate));
	return FString::Printf(TEXT("%.2f fps"), Rate);
}

bool FTimecode::IsDropFormatTimecodeSupported(const FFrameRate& Rate)
{
	const double Decimal = Rate.AsDecimal();
	return FMath::IsNearlyEqual(Decimal, 30.0 / 1.001, 1.e-4) || FMath::IsNearlyEqual(Decimal, 60.0 / 1.001, 1.e-4);
}

FFrameNumber FTimecode::ToFrameNumber(const FFrameRate& Rate) const
{
	const int32 FramesPerSecond = FMath::CeilToInt(Rate.AsDecimal());
	const int32 FramesPerMinute = FramesPerSecond * 60;
	const int32 FramesPerHour = FramesPerMinute * 60;
	const int32 Total = Hours * FramesPerHour + Minutes * FramesPerMinute + Seconds * FramesPerSecond + Frames;
	if (!bDropFrameFormat) return Total;
	const int32 Dropped = FramesPerSecond <= 30 ? 2 : 4;
	const int32 TotalMinutes = Hours * 60 + Minutes;
	return Total - Dropped * (TotalMinutes - TotalMinutes / 10);
}

FTimecode FTimecode::FromFrameNumber(const FFrameNumber& Frame, const FFrameRate& Rate, bool bDropFrame)
{
	const int32 FramesPerSecond = FMath::CeilToInt(Rate.AsDecimal());
	const int32 FramesPerMinute = FramesPerSecond * 60;
	const int32 FramesPerHour = FramesPerMinute * 60;
	const bool bNegative = Frame.Value < 0;
	int32 Count = bNegative ? -Frame.Value : Frame.Value;
	if (bDropFrame)
	{
		const int32 Dropped = FramesPerSecond <= 30 ? 2 : 4;
		const int32 FramesPerTenMinutes = FramesPerMinute * 10 - 9 * Dropped;
		const int32 FramesPerDroppedMinute = FramesPerMinute - Dropped;
		const int32 TenMinuteChunks = Count / FramesPerTenMinutes;
		const int32 Remainder = Count % FramesPerTenMinutes;
		Count += 9 * Dropped * TenMinuteChunks;
		if (Remainder > Dropped) Count += Dropped * ((Remainder - Dropped) / FramesPerDroppedMinute);
	}
	FTimecode Result(Count / FramesPerHour, (Count % FramesPerHour) / FramesPerMinute, (Count % FramesPerMinute) / FramesPerSecond,
		Count % FramesPerSecond, bDropFrame);
	if (bNegative)
	{
		// The sign goes on the leading field, as the engine writes it.
		int32* Leading = Result.Hours ? &Result.Hours : Result.Minutes ? &Result.Minutes : Result.Seconds ? &Result.Seconds : &Result.Frames;
		*Leading = -*Leading;
	}
	return Result;
}

FString FTimecode::ToString(bool bForceSignDisplay) const
{
	const bool bNegative = Hours < 0 || Minutes < 0 || Seconds < 0 || Frames < 0;
	const TCHAR* Sign = bNegative ? TEXT("-") : (bForceSignDisplay ? TEXT("+") : TEXT(""));
	return FString::Printf(TEXT("%s%02d:%02d:%02d%s%02d"), Sign, FMath::Abs(Hours), FMath::Abs(Minutes), FMath::Abs(Seconds),
		bDropFrameFormat ? TEXT(";") : TEXT(":"), FMath::Abs(Frames));
}
