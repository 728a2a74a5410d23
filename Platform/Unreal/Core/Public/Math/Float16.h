// FFloat16: an IEEE half-precision float in 16 bits, as half-float textures hold their channels;
// made from a float by rounding to the nearest even half, infinities and NaN kept.
#pragma once

#include "CoreTypes.h"

#include <cstring>

class FFloat16
{
public:
	uint16 Encoded = 0;

	FFloat16() = default;
	FFloat16(float FP32Value) { Set(FP32Value); }

	void Set(float FP32Value)
	{
		uint32 Bits;
		std::memcpy(&Bits, &FP32Value, sizeof(Bits));
		const uint16 Sign = static_cast<uint16>((Bits >> 16) & 0x8000u);
		const uint32 Magnitude = Bits & 0x7FFFFFFFu;
		if (Magnitude >= 0x7F800000u)
		{
			// Infinity stays infinity; a NaN stays a (quiet) NaN.
			Encoded = static_cast<uint16>(Sign | 0x7C00u | (Magnitude > 0x7F800000u ? 0x0200u : 0u));
			return;
		}
		if (Magnitude >= 0x477FF000u)
		{
			// Rounds past the largest half.
			Encoded = static_cast<uint16>(Sign | 0x7C00u);
			return;
		}
		if (Magnitude < 0x38800000u)
		{
			// A subnormal half (or zero): the magic-number add rounds to nearest even.
			float Value;
			const uint32 Shifted = Magnitude;
			std::memcpy(&Value, &Shifted, sizeof(Value));
			Value += 0.5f;
			uint32 Rounded;
			std::memcpy(&Rounded, &Value, sizeof(Rounded));
			Encoded = static_cast<uint16>(Sign | (Rounded - 0x3F000000u));
			return;
		}
		const uint32 MantissaOdd = (Magnitude >> 13) & 1u;
		const uint32 Rebiased = Magnitude + 0xC8000FFFu + MantissaOdd;
		Encoded = static_cast<uint16>(Sign | (Rebiased >> 13));
	}

	float GetFloat() const
	{
		const uint32 Sign = static_cast<uint32>(Encoded & 0x8000u) << 16;
		const uint32 Exponent = (Encoded >> 10) & 0x1Fu;
		const uint32 Mantissa = Encoded & 0x3FFu;
		uint32 Bits;
		if (Exponent == 0x1Fu)
		{
			Bits = Sign | 0x7F800000u | (Mantissa << 13);
		}
		else if (Exponent != 0)
		{
			Bits = Sign | ((Exponent + 112u) << 23) | (Mantissa << 13);
		}
		else
		{
			// Zero or subnormal: the mantissa times 2^-24.
			const float Value = static_cast<float>(Mantissa) * (1.0f / 16777216.0f);
			std::memcpy(&Bits, &Value, sizeof(Bits));
			Bits |= Sign;
		}
		float Result;
		std::memcpy(&Result, &Bits, sizeof(Result));
		return Result;
	}

	operator float() const { return GetFloat(); }
};

static_assert(sizeof(FFloat16) == 2, "A half-float channel is two bytes");
