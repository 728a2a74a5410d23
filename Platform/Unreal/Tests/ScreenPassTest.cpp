// The renderer's rectangle draw with the engine's screen shaders: the pixel work samples the
// bound texture at each target pixel's centre with the bound sampler's filter and converts the
// texel to the target's format.
#include "Math/Float16.h"
#include "ScreenPass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace
{
	// A 2 x 1 float texture: red 0 on the left, red 1 on the right.
	FTextureRHIRef ScreenPassTestSource()
	{
		FTextureRHIRef Source = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("Source"), 2, 1, PF_A32B32G32R32F));
		const float Texels[8] = {0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f, 1.0f};
		std::memcpy(Source->GetStandInData(), Texels, sizeof(Texels));
		return Source;
	}

	// The red byte of each BGRA pixel.
	std::vector<int> ScreenPassTestReds(const FRHITexture& Target)
	{
		std::vector<int> Reds;
		for (int32 X = 0; X < Target.GetDesc().Extent.X; ++X) Reds.push_back(Target.GetStandInReadOnlyData()[X * 4 + 2]);
		return Reds;
	}
}

TEST(StandInScreenPass, TheScreenShaderSamplesWithTheBoundFilterAndConvertsToTheTarget)
{
	const FTextureRHIRef Source = ScreenPassTestSource();
	const FTextureRHIRef Target = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("Target"), 4, 1, PF_B8G8R8A8).SetFlags(ETextureCreateFlags::RenderTargetable));
	const int32 DrawsBefore = UE::StandIn::GetRHICounts().Draws;

	// Pixel centres at u = 1/8, 3/8, 5/8, 7/8: texel positions -3/8 (clamped), 1/4, 3/4, 5/4 (clamped).
	ScreenPassTest::DrawScreenPass<SF_Bilinear>(Source, Target, 0.0f, 1.0f, FIntPoint(1, 1));
	EXPECT_EQ(ScreenPassTestReds(*Target), (std::vector<int>{0, 64, 191, 255}));
	EXPECT_EQ(Target->GetStandInReadOnlyData()[1], 128) << "green 0.5 rounds up";
	EXPECT_EQ(Target->GetStandInReadOnlyData()[3], 255);

	ScreenPassTest::DrawScreenPass<SF_Point>(Source, Target, 0.0f, 1.0f, FIntPoint(1, 1));
	EXPECT_EQ(ScreenPassTestReds(*Target), (std::vector<int>{0, 0, 255, 255}));

	// Texture coordinates in texels of a texture of the given size: only the right texel shows.
	ScreenPassTest::DrawScreenPass<SF_Point>(Source, Target, 1.0f, 1.0f, FIntPoint(2, 1));
	EXPECT_EQ(ScreenPassTestReds(*Target), (std::vector<int>{255, 255, 255, 255}));
	EXPECT_EQ(UE::StandIn::GetRHICounts().Draws - DrawsBefore, 3);
}

TEST(StandInScreenPass, AHalfFloatTargetKeepsTheSampledValue)
{
	const FTextureRHIRef Source = ScreenPassTestSource();
	const FTextureRHIRef Target = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("Target"), 4, 1, PF_FloatRGBA).SetFlags(ETextureCreateFlags::RenderTargetable));
	ScreenPassTest::DrawScreenPass<SF_Bilinear>(Source, Target, 0.0f, 1.0f, FIntPoint(1, 1));
	FFloat16 Halves[16];
	std::memcpy(Halves, Target->GetStandInReadOnlyData(), sizeof(Halves));
	const float Reds[4] = {Halves[0], Halves[4], Halves[8], Halves[12]};
	EXPECT_EQ(Reds[0], 0.0f);
	EXPECT_EQ(Reds[1], 0.25f);
	EXPECT_EQ(Reds[2], 0.75f);
	EXPECT_EQ(Reds[3], 1.0f);
}

TEST(StandInScreenPass, AnEightBitTargetTakesFloatsThatAreNotFiniteOrAreHugeClampedWithNaNAsZero)
{
	const float Infinity = std::numeric_limits<float>::infinity();
	const FTextureRHIRef Source = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("Source"), 4, 1, PF_A32B32G32R32F));
	const float Texels[16] = {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 1.0f, Infinity, 0.0f, 0.0f, 1.0f, 1e10f, 0.0f, 0.0f, 1.0f, -Infinity, 0.0f, 0.0f, 1.0f};
	std::memcpy(Source->GetStandInData(), Texels, sizeof(Texels));
	const FTextureRHIRef Target = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("Target"), 4, 1, PF_B8G8R8A8).SetFlags(ETextureCreateFlags::RenderTargetable));
	ScreenPassTest::DrawScreenPass<SF_Point>(Source, Target, 0.0f, 1.0f, FIntPoint(1, 1));
	EXPECT_EQ(ScreenPassTestReds(*Target), (std::vector<int>{0, 255, 255, 0}));
}
