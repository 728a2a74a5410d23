// Colours between linear RGB and hue, saturation and value, and bytes as hexadecimal text.
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
	struct FHsvCase
	{
		FLinearColor Rgb;
		// Hue is held in R as degrees, saturation in G and value in B, both from 0 to 1; A is
		// still alpha.
		FLinearColor Hsv;
	};

	void ExpectNear(const FLinearColor& Actual, const FLinearColor& Expected)
	{
		// R may hold a hue, and floats near 330 are about 0.00003 apart, so it needs a wider
		// tolerance than the channels that stay within 1.
		EXPECT_NEAR(Actual.R, Expected.R, 1e-4f);
		EXPECT_NEAR(Actual.G, Expected.G, 1e-5f);
		EXPECT_NEAR(Actual.B, Expected.B, 1e-5f);
		EXPECT_EQ(Actual.A, Expected.A);
	}
}

TEST(LinearColorHSV, HueInDegreesSaturationAndValueWithAlphaKept)
{
	const FHsvCase Cases[] = {
		{FLinearColor(0.0f, 0.0f, 0.0f, 0.3f), FLinearColor(0.0f, 0.0f, 0.0f, 0.3f)},
		{FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), FLinearColor(0.0f, 0.0f, 1.0f, 1.0f)},
		{FLinearColor(1.0f, 0.0f, 0.0f, 1.0f), FLinearColor(0.0f, 1.0f, 1.0f, 1.0f)},
		{FLinearColor(0.0f, 0.5f, 0.0f, 1.0f), FLinearColor(120.0f, 1.0f, 0.5f, 1.0f)},
		{FLinearColor(0.0f, 0.0f, 1.0f, 0.5f), FLinearColor(240.0f, 1.0f, 1.0f, 0.5f)},
		{FLinearColor(1.0f, 0.0f, 0.5f, 1.0f), FLinearColor(330.0f, 1.0f, 1.0f, 1.0f)},
		{FLinearColor(0.25f, 0.5f, 1.0f, 1.0f), FLinearColor(220.0f, 0.75f, 1.0f, 1.0f)},
	};
	// Each case is checked both ways. For (0.25, 0.5, 1) the range is 0.75, so the hue is 240 + 60
	// * (0.25 - 0.5) / 0.75 = 220.
	for (const FHsvCase& Case : Cases)
	{
		ExpectNear(Case.Rgb.LinearRGBToHSV(), Case.Hsv);
		ExpectNear(Case.Hsv.HSVToLinearRGB(), Case.Rgb);
	}
	// A full turn of hue is red again.
	ExpectNear(FLinearColor(360.0f, 1.0f, 1.0f, 1.0f).HSVToLinearRGB(), FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST(BytesToHex, TwoUpperCaseDigitsPerByteWithoutPrefix)
{
	const uint8 Bytes[] = {0x00, 0x7F, 0xFF, 0x0A};
	EXPECT_EQ(BytesToHex(Bytes, 4), TEXT("007FFF0A"));
	EXPECT_EQ(BytesToHex(Bytes, 0), TEXT(""));
}
