#include "Math/Color.h"

#include <algorithm>
#include <cmath>

FLinearColor FLinearColor::LinearRGBToHSV() const
{
	const float Min = std::min({R, G, B});
	const float Max = std::max({R, G, B});
	const float Range = Max - Min;
	float Hue = 0.0f;
	if (Max != Min)
	{
		if (Max == R) Hue = std::fmod((G - B) / Range * 60.0f + 360.0f, 360.0f);
		else if (Max == G) Hue = (B - R) / Range * 60.0f + 120.0f;
		else Hue = (R - G) / Range * 60.0f + 240.0f;
	}
	const float Saturation = Max == 0.0f ? 0.0f : Range / Max;
	return FLinearColor(Hue, Saturation, Max, A);
}

FLinearColor FLinearColor::HSVToLinearRGB() const
{
	const float Hue = R;
	const float Saturation = G;
	const float Value = B;
	const float Sector = Hue / 60.0f;
	const float SectorFloor = std::floor(Sector);
	const float Fraction = Sector - SectorFloor;
	// Full, lowest, falling and rising values of the six sectors of the hue circle.
	const float Values[4] = {Value, Value * (1.0f - Saturation), Value * (1.0f - Fraction * Saturation), Value * (1.0f - (1.0f - Fraction) * Saturation)};
	static const uint32 Swizzle[6][3] = {{0, 3, 1}, {2, 0, 1}, {1, 0, 3}, {1, 2, 0}, {3, 1, 0}, {0, 1, 2}};
	const uint32 Index = uint32(SectorFloor) % 6;
	return FLinearColor(Values[Swizzle[Index][0]], Values[Swizzle[Index][1]], Values[Swizzle[Index][2]], A);
}
