// The UYVY rows as the GPU's lanes would form them: groups of pixel pairs in vector registers,
// the same fixed-point sums as NDIIOFixedUYVYRow, whose every weight fits 16 bits, so pmaddwd
// forms them. The wider lanes are chosen when a frame converts, not by per-processor clones:
// those resolvers run while libraries are relocated, before a sanitizer's runtime is up.
#include "NDIIOByteUYVYRows.h"

#include "NDIIOUYVYLanes.h"

#include <algorithm>
#include <atomic>
#include <immintrin.h>

namespace
{
	std::atomic<ENDIIOUYVYLanes> NDIIOLanesLimit{ENDIIOUYVYLanes::AVX2};

	// The weights of a pixel's B, G, R and A in the low half, of the next pixel's in the high one.
	__m128i NDIIOPairWeights(const int32 (&Low)[3], const int32 (&High)[3])
	{
		return _mm_setr_epi16(int16(Low[2]), int16(Low[1]), int16(Low[0]), 0, int16(High[2]), int16(High[1]), int16(High[0]), 0);
	}

	// Four pixel pairs with SSE2.
	class FNDIIOSSE2Lanes
	{
	public:
		static constexpr int32 Pairs = 4;

		explicit FNDIIOSSE2Lanes(const FNDIIOFixedWeights& W)
			: Luma(NDIIOPairWeights(W.Luma, W.Luma)), Chroma(NDIIOPairWeights(W.U, W.V)), LumaBias(_mm_set1_epi32(W.LumaBias)), ChromaBias(_mm_set1_epi32(W.ChromaBias)), Shift(W.Shift)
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

		__m128i Luma, Chroma, LumaBias, ChromaBias;
		int32 Shift;

	private:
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
	};

	// Eight pixel pairs with AVX2: each 128-bit half does what the SSE2 lanes do, on four pairs.
	class FNDIIOAVX2Lanes
	{
	public:
		static constexpr int32 Pairs = 8;

		[[gnu::target("avx2")]] explicit FNDIIOAVX2Lanes(const FNDIIOSSE2Lanes& Narrow)
			: Luma(_mm256_broadcastsi128_si256(Narrow.Luma)), Chroma(_mm256_broadcastsi128_si256(Narrow.Chroma)), LumaBias(_mm256_broadcastsi128_si256(Narrow.LumaBias)), ChromaBias(_mm256_broadcastsi128_si256(Narrow.ChromaBias)), Shift(Narrow.Shift)
		{
		}

		// Sixteen pixels from In, thirty-two bytes to Out.
		[[gnu::target("avx2")]] void Convert(const uint8* In, uint8* Out) const
		{
			const __m256i Zero = _mm256_setzero_si256();
			// Pixels 0-3 and 8-11, then 4-7 and 12-15, so that each half holds eight in order.
			const __m256i First = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(In))), _mm_loadu_si128(reinterpret_cast<const __m128i*>(In + 32)), 1);
			const __m256i Second = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(In + 16))), _mm_loadu_si128(reinterpret_cast<const __m128i*>(In + 48)), 1);
			const __m256i Pixels[4] = {_mm256_unpacklo_epi8(First, Zero), _mm256_unpackhi_epi8(First, Zero), _mm256_unpacklo_epi8(Second, Zero), _mm256_unpackhi_epi8(Second, Zero)};
			const __m256i LumaLow = Levels(Sums(Pixels[0], Pixels[1], Luma), LumaBias, Shift);
			const __m256i LumaHigh = Levels(Sums(Pixels[2], Pixels[3], Luma), LumaBias, Shift);
			const __m256i ChromaLow = Levels(Sums(PairSum(Pixels[0]), PairSum(Pixels[1]), Chroma), ChromaBias, Shift + 1);
			const __m256i ChromaHigh = Levels(Sums(PairSum(Pixels[2]), PairSum(Pixels[3]), Chroma), ChromaBias, Shift + 1);
			const __m256i Lumas = _mm256_packs_epi32(LumaLow, LumaHigh);
			const __m256i Chromas = _mm256_packs_epi32(ChromaLow, ChromaHigh);
			const __m256i Packed = _mm256_packus_epi16(_mm256_unpacklo_epi16(Chromas, Lumas), _mm256_unpackhi_epi16(Chromas, Lumas));
			_mm256_storeu_si256(reinterpret_cast<__m256i*>(Out), Packed);
		}

	private:
		[[gnu::target("avx2")]] static __m256i Sums(__m256i A, __m256i B, __m256i Weights)
		{
			const __m256 PartsA = _mm256_castsi256_ps(_mm256_madd_epi16(A, Weights));
			const __m256 PartsB = _mm256_castsi256_ps(_mm256_madd_epi16(B, Weights));
			return _mm256_add_epi32(_mm256_castps_si256(_mm256_shuffle_ps(PartsA, PartsB, _MM_SHUFFLE(2, 0, 2, 0))), _mm256_castps_si256(_mm256_shuffle_ps(PartsA, PartsB, _MM_SHUFFLE(3, 1, 3, 1))));
		}

		[[gnu::target("avx2")]] static __m256i Levels(__m256i Sums, __m256i Bias, int32 Shift)
		{
			return _mm256_srai_epi32(_mm256_add_epi32(Sums, Bias), Shift);
		}

		[[gnu::target("avx2")]] static __m256i PairSum(__m256i TwoPixelsAHalf)
		{
			return _mm256_add_epi16(TwoPixelsAHalf, _mm256_shuffle_epi32(TwoPixelsAHalf, _MM_SHUFFLE(1, 0, 3, 2)));
		}

		__m256i Luma, Chroma, LumaBias, ChromaBias;
		int32 Shift;
	};

	// From pair X on, as many whole groups of the lanes' pairs as the row holds.
	template <typename LanesType>
	FORCEINLINE void NDIIOGroups(const LanesType& Lanes, const uint8* Row, uint8* RowOut, int32 Pairs, int32& X)
	{
		for (; X + Lanes.Pairs <= Pairs; X += Lanes.Pairs) Lanes.Convert(Row + 8 * X, RowOut + 4 * X);
	}

	// Each row in groups of the first lanes' pairs, what is left in groups of the next lanes'
	// and the last pairs one at a time. Inlined into its caller, so the lanes compile for the
	// caller's processor.
	template <typename... LanesTypes>
	FORCEINLINE void NDIIOLanesRows(const uint8* In, int32 InStride, uint8* Out, int32 OutStride, FIntPoint Extent, const FNDIIOFixedWeights& W, const LanesTypes&... Lanes)
	{
		for (int32 Y = 0; Y < Extent.Y; ++Y)
		{
			const uint8* Row = In + Y * InStride;
			uint8* RowOut = Out + Y * OutStride;
			int32 X = 0;
			(NDIIOGroups(Lanes, Row, RowOut, Extent.X, X), ...);
			NDIIOFixedUYVYRow(Row + 8 * X, RowOut + 4 * X, Extent.X - X, W, [](uint8 Byte) { return static_cast<int32>(Byte); });
		}
	}

	[[gnu::target("avx2")]] void NDIIOAVX2Rows(const uint8* In, int32 InStride, uint8* Out, int32 OutStride, FIntPoint Extent, const FNDIIOFixedWeights& W)
	{
		const FNDIIOSSE2Lanes Narrow(W);
		NDIIOLanesRows(In, InStride, Out, OutStride, Extent, W, FNDIIOAVX2Lanes(Narrow), Narrow);
	}
}

ENDIIOUYVYLanes NDIIOWidestUYVYLanes()
{
	static const ENDIIOUYVYLanes Widest = __builtin_cpu_supports("avx2") ? ENDIIOUYVYLanes::AVX2 : ENDIIOUYVYLanes::SSE2;
	return Widest;
}

ENDIIOUYVYLanes NDIIOUYVYLanesInUse()
{
	return std::min(NDIIOWidestUYVYLanes(), NDIIOLanesLimit.load(std::memory_order_relaxed));
}

void NDIIOLimitUYVYLanes(ENDIIOUYVYLanes Limit)
{
	NDIIOLanesLimit.store(Limit, std::memory_order_relaxed);
}

void NDIIOByteUYVYRows(const uint8* In, int32 InStride, uint8* Out, int32 OutStride, FIntPoint Extent, const FNDIIOFixedWeights& W)
{
	switch (NDIIOUYVYLanesInUse())
	{
	case ENDIIOUYVYLanes::AVX2:
		NDIIOAVX2Rows(In, InStride, Out, OutStride, Extent, W);
		return;
	case ENDIIOUYVYLanes::SSE2:
		NDIIOLanesRows(In, InStride, Out, OutStride, Extent, W, FNDIIOSSE2Lanes(W));
		return;
	case ENDIIOUYVYLanes::Scalar:
		NDIIOLanesRows(In, InStride, Out, OutStride, Extent, W);
		return;
	}
}
