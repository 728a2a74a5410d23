// TEnumAsByte: a plain enum stored in one byte, as reflected byte properties keep them.
#pragma once

#include "CoreTypes.h"

// Casts the enum to uint8 on the way in and back on the way out, so the object holds a single
// byte; values must fit in 0 to 255 to survive the round trip.
template <typename TEnum>
class TEnumAsByte
{
public:
	using EnumType = TEnum;

	TEnumAsByte() = default;
	TEnumAsByte(TEnum InValue) : Value(static_cast<uint8>(InValue)) {}
	// Keeps the low eight bits, so 257 becomes 1.
	explicit TEnumAsByte(int32 InValue) : Value(static_cast<uint8>(InValue)) {}

	TEnumAsByte& operator=(TEnum InValue)
	{
		Value = static_cast<uint8>(InValue);
		return *this;
	}
	bool operator==(TEnum InValue) const { return static_cast<TEnum>(Value) == InValue; }
	bool operator==(TEnumAsByte InValue) const { return Value == InValue.Value; }
	operator TEnum() const { return static_cast<TEnum>(Value); }
	TEnum GetValue() const { return static_cast<TEnum>(Value); }
	uint8 GetIntValue() const { return Value; }

private:
	uint8 Value = 0;
};
