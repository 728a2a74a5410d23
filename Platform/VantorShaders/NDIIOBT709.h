// BT.709 in limited range, the NDI shaders' colour: luma from 16 (black) to 235 (white), chroma
// from 16 to 240 around 128, each a weighted sum of R, G and B in [0, 1]; and the same sums in
// fixed point for whole rows of pixel pairs at the output's own size.
#pragma once

#include "CoreMinimal.h"

#include <cmath>

struct FNDIIOWeights
{
	float R, G, B;
};
constexpr float NDIIOKr = 0.2126f, NDIIOKg = 0.7152f, NDIIOKb = 0.0722f;
constexpr FNDIIOWeights NDIIOLumaWeights{219.0f * NDIIOKr, 219.0f * NDIIOKg, 219.0f * NDIIOKb};
// U = 224 (B - luma) / (2 (1 - Kb)), V = 224 (R - luma) / (2 (1 - Kr)).
constexpr float NDIIOUScale = 224.0f / (2.0f * (1.0f - NDIIOKb));
constexpr float NDIIOVScale = 224.0f / (2.0f * (1.0f - NDIIOKr));
constexpr FNDIIOWeights NDIIOUWeights{-NDIIOKr * NDIIOUScale, -NDIIOKg * NDIIOUScale, (1.0f - NDIIOKb) * NDIIOUScale};
constexpr FNDIIOWeights NDIIOVWeights{(1.0f - NDIIOKr) * NDIIOVScale, -NDIIOKg * NDIIOVScale, -NDIIOKb * NDIIOVScale};

// The UYVY weights in fixed point for levels whose 1.0 is LevelOne, below 1 << LevelBits: seven
// fractional bits past the level's. Chroma sums the pair's levels, so it shifts out one bit
// more; the biases hold the offsets and one half, so that the shifts round half up.
struct FNDIIOFixedWeights
{
	FNDIIOFixedWeights(int32 LevelOne, int32 LevelBits) : Shift(7 + LevelBits)
	{
		const double Unit = double(int64(1) << Shift) / LevelOne;
		const auto Fixed = [Unit](const FNDIIOWeights& Weights, int32 (&Out)[3]) {
			Out[0] = static_cast<int32>(std::lround(Weights.R * Unit));
			Out[1] = static_cast<int32>(std::lround(Weights.G * Unit));
			Out[2] = static_cast<int32>(std::lround(Weights.B * Unit));
		};
		Fixed(NDIIOLumaWeights, Luma);
		Fixed(NDIIOUWeights, U);
		Fixed(NDIIOVWeights, V);
		LumaBias = (16 << Shift) + (1 << (Shift - 1));
		ChromaBias = (128 << (Shift + 1)) + (1 << Shift);
	}

	int32 Shift;
	int32 Luma[3], U[3], V[3];
	int32 LumaBias, ChromaBias;
};

// One row's pixel pairs as U, Y0, V, Y1; Level maps a byte to its level.
template <typename LevelType>
inline void NDIIOFixedUYVYRow(const uint8* In, uint8* Out, int32 Pairs, const FNDIIOFixedWeights& W, LevelType Level)
{
	const int32 YR = W.Luma[0], YG = W.Luma[1], YB = W.Luma[2], UR = W.U[0], UG = W.U[1], UB = W.U[2], VR = W.V[0], VG = W.V[1], VB = W.V[2];
	const int32 Shift = W.Shift, YBias = W.LumaBias, CBias = W.ChromaBias;
	for (int32 X = 0; X < Pairs; ++X)
	{
		const uint8* Pair = In + 8 * X;
		const int32 B0 = Level(Pair[0]), G0 = Level(Pair[1]), R0 = Level(Pair[2]);
		const int32 B1 = Level(Pair[4]), G1 = Level(Pair[5]), R1 = Level(Pair[6]);
		const int32 R = R0 + R1, G = G0 + G1, B = B0 + B1;
		Out[4 * X + 0] = static_cast<uint8>((UR * R + UG * G + UB * B + CBias) >> (Shift + 1));
		Out[4 * X + 1] = static_cast<uint8>((YR * R0 + YG * G0 + YB * B0 + YBias) >> Shift);
		Out[4 * X + 2] = static_cast<uint8>((VR * R + VG * G + VB * B + CBias) >> (Shift + 1));
		Out[4 * X + 3] = static_cast<uint8>((YR * R1 + YG * G1 + YB * B1 + YBias) >> Shift);
	}
}
