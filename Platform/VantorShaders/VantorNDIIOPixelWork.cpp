// What the GPU runs for the pixel entry points of VantorNDIIOShaders.usf, registered with the
// RHI for each entry point. The input is box-filtered to the output size: each output pixel is
// the area-weighted mean of the input pixels it covers. At the input's own size, the usual case,
// the UYVY conversion reads the pixels directly in fixed point instead.
#include "RHIResources.h"
#include "Shader.h"

#include <algorithm>
#include <emmintrin.h>
#include <cmath>
#include <vector>

namespace
{
	constexpr const TCHAR* NDIIOShaderFile = TEXT("/Plugin/Vantor/Private/VantorNDIIOShaders.usf");

	// The input pixels each output pixel covers along an axis, with their weights: output pixel
	// Out reads Counts[Out] inputs from Firsts[Out], their weights from Offsets[Out] on.
	struct FNDIIOBoxSpans
	{
		std::vector<int32> Firsts, Counts, Offsets;
		std::vector<float> Weights;
		bool bIdentity = false;
	};

	FNDIIOBoxSpans NDIIOBoxSpans(int32 InputSize, int32 OutputSize)
	{
		FNDIIOBoxSpans Spans;
		Spans.bIdentity = InputSize == OutputSize;
		const double Scale = static_cast<double>(InputSize) / OutputSize;
		for (int32 Out = 0; Out < OutputSize; ++Out)
		{
			const double Begin = Out * Scale;
			const double End = (Out + 1) * Scale;
			const int32 First = std::min(static_cast<int32>(Begin), InputSize - 1);
			Spans.Firsts.push_back(First);
			Spans.Offsets.push_back(static_cast<int32>(Spans.Weights.size()));
			for (int32 In = First; In < InputSize && In < End; ++In)
			{
				const double Covered = std::min<double>(End, In + 1) - std::max<double>(Begin, In);
				if (Covered > 0.0) Spans.Weights.push_back(static_cast<float>(Covered / Scale));
			}
			if (Spans.Weights.size() == static_cast<size_t>(Spans.Offsets.back())) Spans.Weights.push_back(1.0f);
			Spans.Counts.push_back(static_cast<int32>(Spans.Weights.size()) - Spans.Offsets.back());
		}
		return Spans;
	}

	float NDIIOSRGBToLinear(float Value)
	{
		return Value <= 0.04045f ? Value / 12.92f : std::pow((Value + 0.055f) / 1.055f, 2.4f);
	}

	struct FNDIIORGB
	{
		float R = 0.0f, G = 0.0f, B = 0.0f;
	};

	// The input scaled to the output size, one row at a time, RGB in [0, 1]. An 8-bit value
	// becomes a float through a table, so the sRGB-to-linear step costs nothing more.
	class FNDIIOScaledInput
	{
	public:
		FNDIIOScaledInput(const FRHIPixelWorkContext& Context, FIntPoint InOutputSize)
			: Input(Context.GetTexture(TEXT("InputTexture"))), OutputSize(InOutputSize)
		{
			checkf(Input && Input->GetDesc().Format == PF_B8G8R8A8, TEXT("The NDI shaders read an 8-bit BGRA input texture"));
			const bool bToLinear = Context.GetValue<uint32>(TEXT("PerformsRGBToLinear")) != 0;
			for (int32 Value = 0; Value < 256; ++Value) ByteToFloat[Value] = bToLinear ? NDIIOSRGBToLinear(Value / 255.0f) : Value / 255.0f;
			Columns = NDIIOBoxSpans(Input->GetDesc().Extent.X, OutputSize.X);
			Rows = NDIIOBoxSpans(Input->GetDesc().Extent.Y, OutputSize.Y);
			Row.resize(OutputSize.X);
		}

		const std::vector<FNDIIORGB>& ScaleRow(int32 Y)
		{
			std::fill(Row.begin(), Row.end(), FNDIIORGB());
			for (int32 Step = 0; Step < Rows.Counts[Y]; ++Step)
			{
				const uint8* Source = Input->GetStandInData() + (Rows.Firsts[Y] + Step) * Input->GetStandInStride();
				const float RowWeight = Rows.Weights[Rows.Offsets[Y] + Step];
				if (Columns.bIdentity)
				{
					for (int32 X = 0; X < OutputSize.X; ++X, Source += 4) Accumulate(Row[X], Source, RowWeight);
					continue;
				}
				for (int32 X = 0; X < OutputSize.X; ++X)
				{
					const uint8* Pixel = Source + Columns.Firsts[X] * 4;
					const float* Weight = &Columns.Weights[Columns.Offsets[X]];
					for (int32 Count = Columns.Counts[X]; Count > 0; --Count, Pixel += 4) Accumulate(Row[X], Pixel, RowWeight * *Weight++);
				}
			}
			return Row;
		}

	private:
		void Accumulate(FNDIIORGB& Out, const uint8* Pixel, float Weight) const
		{
			Out.B += ByteToFloat[Pixel[0]] * Weight;
			Out.G += ByteToFloat[Pixel[1]] * Weight;
			Out.R += ByteToFloat[Pixel[2]] * Weight;
		}

		const FRHITexture* Input;
		FIntPoint OutputSize;
		float ByteToFloat[256];
		FNDIIOBoxSpans Columns;
		FNDIIOBoxSpans Rows;
		std::vector<FNDIIORGB> Row;
	};

	// Rounded half up; truncation rounds so once the value is not negative.
	uint8 NDIIOByte(float Value)
	{
		return static_cast<uint8>(std::clamp(Value, 0.0f, 255.0f) + 0.5f);
	}

	// BT.709 in limited range: luma from 16 (black) to 235 (white), chroma from 16 to 240 around
	// 128. Each byte is a weighted sum of R, G and B in [0, 1].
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

	float NDIIOWeighted(const FNDIIOWeights& Weights, const FNDIIORGB& Pixel)
	{
		return Weights.R * Pixel.R + Weights.G * Pixel.G + Weights.B * Pixel.B;
	}

	void NDIIOScaledBGRAPS(const FRHIPixelWorkContext& Context)
	{
		FRHITexture& Target = Context.Target;
		const FIntPoint Extent = Target.GetDesc().Extent;
		FNDIIOScaledInput Input(Context, Extent);
		for (int32 Y = 0; Y < Extent.Y; ++Y)
		{
			const std::vector<FNDIIORGB>& Row = Input.ScaleRow(Y);
			uint8* Out = Target.GetStandInData() + Y * Target.GetStandInStride();
			for (const FNDIIORGB& Pixel : Row)
			{
				*Out++ = NDIIOByte(Pixel.B * 255.0f);
				*Out++ = NDIIOByte(Pixel.G * 255.0f);
				*Out++ = NDIIOByte(Pixel.R * 255.0f);
				*Out++ = 255;
			}
		}
	}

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

	// Four pixel pairs of 8-bit BGRA as UYVY with SSE2, the x86-64 baseline (no per-processor
	// clones: their resolvers run while libraries are relocated, before a sanitizer's runtime is
	// up). The same sums as NDIIOFixedUYVYRow: each weight fits 16 bits, so pmaddwd forms them.
	class FNDIIOByteUYVYLanes
	{
	public:
		explicit FNDIIOByteUYVYLanes(const FNDIIOFixedWeights& W)
			: Luma(Weights(W.Luma, W.Luma)), Chroma(Weights(W.U, W.V)), LumaBias(_mm_set1_epi32(W.LumaBias)), ChromaBias(_mm_set1_epi32(W.ChromaBias)), Shift(W.Shift)
		{
			for (const int32 (*RGB)[3] : {&W.Luma, &W.U, &W.V})
				for (const int32 Weight : *RGB) checkf(Weight == int16(Weight), TEXT("The byte UYVY weights fit 16 bits"));
		}

		// Eight pixels from In, sixteen bytes to Out.
		void Convert(const uint8* In, uint8* Out) const
		{
			const __m128i Zero = _mm_setzero_si128();
			const __m128i First = _mm_loadu_si128(reinterpret_cast<const __m128i*>(In));
			const __m128i Second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(In + 16));
			// Two pixels a register, as 16-bit B, G, R, A.
			const __m128i Pixels[4] = {_mm_unpacklo_epi8(First, Zero), _mm_unpackhi_epi8(First, Zero), _mm_unpacklo_epi8(Second, Zero), _mm_unpackhi_epi8(Second, Zero)};
			const __m128i LumaLow = Levels(Sums(Pixels[0], Pixels[1], Luma), LumaBias, Shift);
			const __m128i LumaHigh = Levels(Sums(Pixels[2], Pixels[3], Luma), LumaBias, Shift);
			// Each pair's channels summed, weighted for U in one half and V in the other: U0, V0,
			// U1, V1, then pairs 2 and 3.
			const __m128i ChromaLow = Levels(Sums(PairSum(Pixels[0]), PairSum(Pixels[1]), Chroma), ChromaBias, Shift + 1);
			const __m128i ChromaHigh = Levels(Sums(PairSum(Pixels[2]), PairSum(Pixels[3]), Chroma), ChromaBias, Shift + 1);
			const __m128i Lumas = _mm_packs_epi32(LumaLow, LumaHigh);
			const __m128i Chromas = _mm_packs_epi32(ChromaLow, ChromaHigh);
			const __m128i Packed = _mm_packus_epi16(_mm_unpacklo_epi16(Chromas, Lumas), _mm_unpackhi_epi16(Chromas, Lumas));
			_mm_storeu_si128(reinterpret_cast<__m128i*>(Out), Packed);
		}

	private:
		// The weights of a pixel's B, G, R and A in the low half, of the next pixel's in the high one.
		static __m128i Weights(const int32 (&Low)[3], const int32 (&High)[3])
		{
			return _mm_setr_epi16(int16(Low[2]), int16(Low[1]), int16(Low[0]), 0, int16(High[2]), int16(High[1]), int16(High[0]), 0);
		}

		// The four weighted sums of the halves of A and B, in order.
		static __m128i Sums(__m128i A, __m128i B, __m128i Weights)
		{
			const __m128 PartsA = _mm_castsi128_ps(_mm_madd_epi16(A, Weights));
			const __m128 PartsB = _mm_castsi128_ps(_mm_madd_epi16(B, Weights));
			return _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(PartsA, PartsB, _MM_SHUFFLE(2, 0, 2, 0))), _mm_castps_si128(_mm_shuffle_ps(PartsA, PartsB, _MM_SHUFFLE(3, 1, 3, 1))));
		}

		static __m128i Levels(__m128i Sums, __m128i Bias, int32 Shift)
		{
			return _mm_srai_epi32(_mm_add_epi32(Sums, Bias), Shift);
		}

		// The two pixels' channels added, in both halves.
		static __m128i PairSum(__m128i TwoPixels)
		{
			return _mm_add_epi16(TwoPixels, _mm_shuffle_epi32(TwoPixels, _MM_SHUFFLE(1, 0, 3, 2)));
		}

		__m128i Luma, Chroma, LumaBias, ChromaBias;
		int32 Shift;
	};

	void NDIIOByteUYVYRows(const uint8* In, int32 InStride, uint8* Out, int32 OutStride, FIntPoint Extent, const FNDIIOFixedWeights& W)
	{
		const FNDIIOByteUYVYLanes Lanes(W);
		const int32 LanePairs = Extent.X / 4 * 4;
		for (int32 Y = 0; Y < Extent.Y; ++Y)
		{
			const uint8* Row = In + Y * InStride;
			uint8* RowOut = Out + Y * OutStride;
			for (int32 X = 0; X < LanePairs; X += 4) Lanes.Convert(Row + 8 * X, RowOut + 4 * X);
			NDIIOFixedUYVYRow(Row + 8 * LanePairs, RowOut + 4 * LanePairs, Extent.X - LanePairs, W, [](uint8 Byte) { return static_cast<int32>(Byte); });
		}
	}

	void NDIIOLinearUYVYRows(const uint8* In, int32 InStride, uint8* Out, int32 OutStride, FIntPoint Extent, const FNDIIOFixedWeights& W, const int32 (&Linear)[256])
	{
		for (int32 Y = 0; Y < Extent.Y; ++Y) NDIIOFixedUYVYRow(In + Y * InStride, Out + Y * OutStride, Extent.X, W, [&Linear](uint8 Byte) { return Linear[Byte]; });
	}

	// True, having converted, when the input has the output's size.
	bool NDIIOIdentityBGRAtoUYVY(const FRHIPixelWorkContext& Context, FIntPoint OutputSize)
	{
		const FRHITexture* Input = Context.GetTexture(TEXT("InputTexture"));
		if (!Input || Input->GetDesc().Format != PF_B8G8R8A8 || Input->GetDesc().Extent != OutputSize) return false;
		FRHITexture& Target = Context.Target;
		const FIntPoint Extent = Target.GetDesc().Extent;
		if (Context.GetValue<uint32>(TEXT("PerformsRGBToLinear")) == 0)
		{
			NDIIOByteUYVYRows(Input->GetStandInData(), Input->GetStandInStride(), Target.GetStandInData(), Target.GetStandInStride(), Extent, FNDIIOFixedWeights(255, 8));
			return true;
		}
		constexpr int32 LinearBits = 14;
		int32 Linear[256];
		for (int32 Value = 0; Value < 256; ++Value) Linear[Value] = static_cast<int32>(std::lround(NDIIOSRGBToLinear(Value / 255.0f) * (1 << LinearBits)));
		NDIIOLinearUYVYRows(Input->GetStandInData(), Input->GetStandInStride(), Target.GetStandInData(), Target.GetStandInStride(), Extent, FNDIIOFixedWeights(1 << LinearBits, LinearBits), Linear);
		return true;
	}

	// Each target texel is a pair of output pixels: U, Y0, V, Y1 in its B, G, R, A bytes, the
	// chroma from the pair's mean colour.
	void NDIIOBGRAtoUYVYPS(const FRHIPixelWorkContext& Context)
	{
		FRHITexture& Target = Context.Target;
		const FIntPoint Extent = Target.GetDesc().Extent;
		const FIntPoint OutputSize = Context.GetValue<FIntPoint>(TEXT("OutputSize"));
		checkf(OutputSize.X >= 2 * Extent.X && OutputSize.Y >= Extent.Y, TEXT("The UYVY target holds two output pixels a texel"));
		if (NDIIOIdentityBGRAtoUYVY(Context, OutputSize)) return;
		FNDIIOScaledInput Input(Context, OutputSize);
		for (int32 Y = 0; Y < Extent.Y; ++Y)
		{
			const std::vector<FNDIIORGB>& Row = Input.ScaleRow(Y);
			uint8* Out = Target.GetStandInData() + Y * Target.GetStandInStride();
			for (int32 X = 0; X < Extent.X; ++X)
			{
				const FNDIIORGB& First = Row[2 * X];
				const FNDIIORGB& Second = Row[2 * X + 1];
				const FNDIIORGB Mean{(First.R + Second.R) * 0.5f, (First.G + Second.G) * 0.5f, (First.B + Second.B) * 0.5f};
				*Out++ = NDIIOByte(128.0f + NDIIOWeighted(NDIIOUWeights, Mean));
				*Out++ = NDIIOByte(16.0f + NDIIOWeighted(NDIIOLumaWeights, First));
				*Out++ = NDIIOByte(128.0f + NDIIOWeighted(NDIIOVWeights, Mean));
				*Out++ = NDIIOByte(16.0f + NDIIOWeighted(NDIIOLumaWeights, Second));
			}
		}
	}

	const UE::StandIn::FPixelShaderWorkRegistration NDIIOScaledBGRAWork(NDIIOShaderFile, TEXT("NDIIOScaledBGRAPS"), &NDIIOScaledBGRAPS);
	const UE::StandIn::FPixelShaderWorkRegistration NDIIOBGRAtoUYVYWork(NDIIOShaderFile, TEXT("NDIIOBGRAtoUYVYPS"), &NDIIOBGRAtoUYVYPS);
}
