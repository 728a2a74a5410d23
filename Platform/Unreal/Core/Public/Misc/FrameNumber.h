// FFrameNumber: a whole frame on some frame rate.
#pragma once

#include "Templates/TypeHash.h"

struct FFrameNumber
{
	int32 Value = 0;

	constexpr FFrameNumber() = default;
	constexpr FFrameNumber(int32 InValue) : Value(InValue) {}

	FFrameNumber& operator+=(FFrameNumber Other) { Value += Other.Value; return *this; }
	FFrameNumber& operator-=(FFrameNumber Other) { Value -= Other.Value; return *this; }
	FFrameNumber& operator++() { ++Value; return *this; }
	FFrameNumber& operator--() { --Value; return *this; }
	friend constexpr bool operator==(FFrameNumber A, FFrameNumber B) { return A.Value == B.Value; }
	friend constexpr bool operator!=(FFrameNumber A, FFrameNumber B) { return A.Value != B.Value; }
	friend constexpr bool operator<(FFrameNumber A, FFrameNumber B) { return A.Value < B.Value; }
	friend constexpr bool operator>(FFrameNumber A, FFrameNumber B) { return A.Value > B.Value; }
	friend constexpr bool operator<=(FFrameNumber A, FFrameNumber B) { return A.Value <= B.Value; }
	friend constexpr bool operator>=(FFrameNumber A, FFrameNumber B) { return A.Value >= B.Value; }
	friend constexpr FFrameNumber operator+(FFrameNumber A, FFrameNumber B) { return A.Value + B.Value; }
	friend constexpr FFrameNumber operator-(FFrameNumber A, FFrameNumber B) { return A.Value - B.Value; }
	friend constexpr FFrameNumber operator-(FFrameNumber A) { return -A.Value; }
	friend constexpr FFrameNumber operator*(FFrameNumber A, int32 Scale) { return A.Value * Scale; }
	friend uint32 GetTypeHash(FFrameNumber A) { return GetTypeHash(A.Value); }
};
