#include "Math/Color.h"

namespace
{
	// Every comparison with NaN is false: it falls to 0 before any cast could see it.
	uint8 QuantizeChannel(float Value)
	{
		if (!(Value > 0.0f)) return 0;
		if (Value >= 1.0f) return 255;
		return static_cast<uint8>(Value * 255.0f + 0.5f);
	}
}

FColor FLinearColor::QuantizeRound() const
{
	return FColor(QuantizeChannel(R), QuantizeChannel(G), QuantizeChannel(B), QuantizeChannel(A));
}
