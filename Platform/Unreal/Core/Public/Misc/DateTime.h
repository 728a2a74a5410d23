// FDateTime: a point in time in ticks of 100 ns since 0001-01-01. Now() is the scripted
// clock's time, counted from a fixed start date so that runs repeat.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

class CORE_API FDateTime
{
public:
	FDateTime() = default;
	explicit FDateTime(int64 InTicks) : Ticks(InTicks) {}
	FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0);

	static FDateTime Now();
	static FDateTime MinValue() { return FDateTime(0); }
	int64 GetTicks() const { return Ticks; }
	int32 GetYear() const;
	// 1 to 12.
	int32 GetMonth() const;
	// 1 to 31.
	int32 GetDay() const;
	// "yyyy.mm.dd-hh.mm.ss", each field zero-padded.
	FString ToString() const;
	bool operator==(const FDateTime& Other) const { return Ticks == Other.Ticks; }
	bool operator<(const FDateTime& Other) const { return Ticks < Other.Ticks; }

private:
	int64 Ticks = 0;
};
