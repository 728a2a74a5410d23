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

	// Two 16-bit weights in one 32-bit lane, Low's in the low half.
	int32 NDIIOWeightPair(int32 Low, int32 High)
	{
		return static_cast<int32>(static_cast<uint16>(Low) | (static_cast<uint32>(static_cast<uint16>(High)) << 16));
	}

	// A pixel's 32 bits split into two pairs of 16-bit words, B and R (every other byte masked)
	// and G and A (the words shifted down a byte), so that two multiply-adds weigh its three
	// channels in its own 32 bits. A pair's chroma weighs the pair's summed channels, U in the
	// first pixel's place and V in the second's: with each pixel's luma in the high half of its
	// place, the words run U, Y0, V, Y1 as the bytes go out.
	struct FNDIIOLaneWeights
	{
		explicit FNDIIOLaneWeights(const FNDIIOFixedWeights& W)
			: LumaBR(_mm_set1_epi32(NDIIOWeightPair(W.Luma[2], W.Luma[0]))), LumaGA(_mm_set1_epi32(NDIIOWeightPair(W.Luma[1], 0))),
			  ChromaBR(_mm_setr_epi32(NDIIOWeightPair(W.U[2], W.U[0]), NDIIOWeightPair(W.V[2], W.V[0]), NDIIOWeightPair(W.U[2], W.U[0]), NDIIOWeightPair(W.V[2], W.V[0]))),
			  ChromaGA(_mm_setr_epi32(NDIIOWeightPair(W.U[1], 0), NDIIOWeightPair(W.V[1], 0), NDIIOWeightPair(W.U[1], 0), NDIIOWeightPair(W.V[1], 0))),
			  LumaBias(_mm_set1_epi32(W.LumaBias)), ChromaBias(_mm_set1_epi32(W.ChromaBias)), Shift(W.Shift)
		{
			for (const int32 (*RGB)[3] : {&W.Luma, &W.U, &W.V})
				for (const int32 Weight : *RGB) checkf(Weight == int16(Weight), TEXT("The byte UYVY weights fit 16 bits"));
		}

		__m128i LumaBR, LumaGA, ChromaBR, ChromaGA, LumaBias, ChromaBias;
		int32 Shift;
	};

	// Four pixel pairs with SSE2.
	class FNDIIOSSE2Lanes
	{
	public:
		static constexpr int32 Pairs = 4;

		explicit FNDIIOSSE2Lanes(const FNDIIOLaneWeights& InW) : W(InW) {}

		// Eight pixels from In, sixteen bytes to Out.
		void Convert(const uint8* In, uint8* Out) const
		{
			const __m128i First = Words(_mm_loadu_si128(reinterpret_cast<const __m128i*>(In)));
			const __m128i Second = Words(_mm_loadu_si128(reinterpret_cast<const __m128i*>(In + 16)));
			_mm_storeu_si128(reinterpret_cast<__m128i*>(Out), _mm_packus_epi16(First, Second));
		}

	private:
		// Four pixels' chroma and luma words.
		__m128i Words(__m128i Pixels) const
		{
			const __m128i BR = _mm_and_si128(Pixels, _mm_set1_epi16(0xFF));
			const __m128i GA = _mm_srli_epi16(Pixels, 8);
			const __m128i Luma = _mm_add_epi32(_mm_madd_epi16(BR, W.LumaBR), _mm_madd_epi16(GA, W.LumaGA));
			const __m128i PairBR = _mm_add_epi16(BR, _mm_shuffle_epi32(BR, _MM_SHUFFLE(2, 3, 0, 1)));
			const __m128i PairGA = _mm_add_epi16(GA, _mm_shuffle_epi32(GA, _MM_SHUFFLE(2, 3, 0, 1)));
			const __m128i Chroma = _mm_add_epi32(_mm_madd_epi16(PairBR, W.ChromaBR), _mm_madd_epi16(PairGA, W.ChromaGA));
			const __m128i LumaLevels = _mm_srai_epi32(_mm_add_epi32(Luma, W.LumaBias), W.Shift);
			const __m128i ChromaLevels = _mm_srai_epi32(_mm_add_epi32(Chroma, W.ChromaBias), W.Shift + 1);
			return _mm_or_si128(ChromaLevels, _mm_slli_epi32(LumaLevels, 16));
		}

		FNDIIOLaneWeights W;
	};

	// Eight pixel pairs with AVX2, the SSE2 lanes' steps on eight pixels a register.
	class FNDIIOAVX2Lanes
	{
	public:
		static constexpr int32 Pairs = 8;

		[[gnu::target("avx2")]] explicit FNDIIOAVX2Lanes(const FNDIIOLaneWeights& W)
			: LumaBR(_mm256_broadcastsi128_si256(W.LumaBR)), LumaGA(_mm256_broadcastsi128_si256(W.LumaGA)), ChromaBR(_mm256_broadcastsi128_si256(W.ChromaBR)),
			  ChromaGA(_mm256_broadcastsi128_si256(W.ChromaGA)), LumaBias(_mm256_broadcastsi128_si256(W.LumaBias)), ChromaBias(_mm256_broadcastsi128_si256(W.ChromaBias)), Shift(W.Shift)
		{
		}

		// Sixteen pixels from In, thirty-two bytes to Out.
		[[gnu::target("avx2")]] void Convert(const uint8* In, uint8* Out) const
		{
			const __m256i First = Words(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(In)));
			const __m256i Second = Words(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(In + 32)));
			// Packing works in 128-bit halves: pixels 0-3, 8-11, 4-7, 12-15, put in order.
			const __m256i Packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(First, Second), _MM_SHUFFLE(3, 1, 2, 0));
			_mm256_storeu_si256(reinterpret_cast<__m256i*>(Out), Packed);
		}

	private:
		[[gnu::target("avx2")]] __m256i Words(__m256i Pixels) const
		{
			const __m256i BR = _mm256_and_si256(Pixels, _mm256_set1_epi16(0xFF));
			const __m256i GA = _mm256_srli_epi16(Pixels, 8);
			const __m256i Luma = _mm256_add_epi32(_mm256_madd_epi16(BR, LumaBR), _mm256_madd_epi16(GA, LumaGA));
			const __m256i PairBR = _mm256_add_epi16(BR, _mm256_shuffle_epi32(BR, _MM_SHUFFLE(2, 3, 0, 1)));
			const __m256i PairGA = _mm256_add_epi16(GA, _mm256_shuffle_epi32(GA, _MM_SHUFFLE(2, 3, 0, 1)));
			const __m256i Chroma = _mm256_add_epi32(_mm256_madd_epi16(PairBR, ChromaBR), _mm256_madd_epi16(PairGA, ChromaGA));
			const __m256i LumaLevels = _mm256_srai_epi32(_mm256_add_epi32(Luma, LumaBias), Shift);
			const __m256i ChromaLevels = _mm256_srai_epi32(_mm256_add_epi32(Chroma, ChromaBias), Shift + 1);
			return _mm256_or_si256(ChromaLevels, _mm256_slli_epi32(LumaLevels, 16));
		}

		__m256i LumaBR, LumaGA, ChromaBR, ChromaGA, LumaBias, ChromaBias;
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
		const FNDIIOLaneWeights Weights(W);
		NDIIOLanesRows(In, InStride, Out, OutStride, Extent, W, FNDIIOAVX2Lanes(Weights), FNDIIOSSE2Lanes(Weights));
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
		NDIIOLanesRows(In, InStride, Out, OutStride, Extent, W, FNDIIOSSE2Lanes(FNDIIOLaneWeights(W)));
		return;
	case ENDIIOUYVYLanes::Scalar:
		NDIIOLanesRows(In, InStride, Out, OutStride, Extent, W);
		return;
	}
}
