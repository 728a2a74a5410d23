// FFrameTime: a frame and a sub-frame in [0, 1), with the engine's float sub-frame maths: a
// negative time keeps a positive sub-frame (-1.25 is frame -2, sub-frame 0.75).
#pragma once

#include "Math/UnrealMathUtility.h"
#include "Misc/FrameNumber.h"

struct CORE_API FFrameTime
{
	// The largest float below 1.
	static constexpr float MaxSubframe = 0.99999994f;

	FFrameNumber FrameNumber;

	constexpr FFrameTime() = default;
	constexpr FFrameTime(int32 InFrameNumber) : FrameNumber(InFrameNumber) {}
	constexpr FFrameTime(FFrameNumber InFrameNumber) : FrameNumber(InFrameNumber) {}
	FFrameTime(FFrameNumber InFrameNumber, float InSubFrame);

	FFrameNumber GetFrame() const { return FrameNumber; }
	float GetSubFrame() const { return SubFrame; }
	FFrameNumber FloorToFrame() const { return FrameNumber; }
	FFrameNumber CeilToFrame() const { return SubFrame == 0.0f ? FrameNumber : FFrameNumber(FrameNumber.Value + 1); }
	// A sub-frame of 0.5 rounds up.
	FFrameNumber RoundToFrame() const { return SubFrame < 0.5f ? FrameNumber : FFrameNumber(FrameNumber.Value + 1); }
	double AsDecimal() const { return double(FrameNumber.Value) + SubFrame; }
	static FFrameTime FromDecimal(double DecimalFrame);

	friend bool operator==(FFrameTime A, FFrameTime B) { return A.FrameNumber == B.FrameNumber && A.SubFrame == B.SubFrame; }
	friend bool operator!=(FFrameTime A, FFrameTime B) { return !(A == B); }
	friend bool operator<(FFrameTime A, FFrameTime B) { return A.FrameNumber != B.FrameNumber ? A.FrameNumber < B.FrameNumber : A.SubFrame < B.SubFrame; }
	friend bool operator>(FFrameTime A, FFrameTime B) { return B < A; }
	friend bool operator<=(FFrameTime A, FFrameTime B) { return !(B < A); }
	friend bool operator>=(FFrameTime A, FFrameTime B) { return !(A < B); }
	friend CORE_API FFrameTime operator+(FFrameTime A, FFrameTime B);
	friend CORE_API FFrameTime operator-(FFrameTime A, FFrameTime B);
	friend CORE_API FFrameTime operator-(FFrameTime A);
	friend FFrameTime operator*(FFrameTime A, double Scale) { return FromDecimal(A.AsDecimal() * Scale); }
	friend FFrameTime operator/(FFrameTime A, double Scale) { return FromDecimal(A.AsDecimal() / Scale); }
	FFrameTime& operator+=(FFrameTime Other) { return *this = *this + Other; }
	FFrameTime& operator-=(FFrameTime Other) { return *this = *this - Other; }

private:
	float SubFrame = 0.0f;
};
