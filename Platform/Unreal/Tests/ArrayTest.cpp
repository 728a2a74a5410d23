/*
 * Tests how arrays grow and copy: which calls zero new elements of a trivial type, that
 * non-trivial elements are constructed even by the uninitialized call, and that bulk operations
 * keep the contents.
 */
#include "CoreMinimal.h"
#include "EnginePrinters.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
	struct FWithDefaults
	{
		int32 Value = 5;
		FString Name = TEXT("named");
	};

	// An array whose capacity beyond its end holds bytes other than zero.
	TArray<uint32> WithDirtyCapacity()
	{
		// Reset drops the count to zero but keeps the allocation, so the old bytes remain where
		// new elements will be placed.
		TArray<uint32> Array;
		Array.Init(0xABABABABu, 64);
		Array.Reset();
		return Array;
	}

	TEST(Array, SetNumUninitializedKeepsItsElementsAndGrowsOrShrinksToTheCount)
	{
		TArray<uint8> Bytes{1, 2, 3};
		// Growing this far forces a reallocation that must carry the first three bytes over. The
		// rest have unspecified values and are not compared.
		Bytes.SetNumUninitialized(1 << 20);
		ASSERT_EQ(Bytes.Num(), 1 << 20);
		EXPECT_EQ((TArray<uint8>(Bytes.GetData(), 3)), (TArray<uint8>{1, 2, 3}));
		Bytes.SetNumUninitialized(2);
		EXPECT_EQ(Bytes, (TArray<uint8>{1, 2}));
		Bytes.SetNumUninitialized(0);
		EXPECT_TRUE(Bytes.IsEmpty());

		// Elements that are not trivially constructible come constructed, as with SetNum.
		TArray<FWithDefaults> Structs;
		Structs.SetNumUninitialized(3);
		ASSERT_EQ(Structs.Num(), 3);
		for (const FWithDefaults& Element : Structs) EXPECT_TRUE(Element.Value == 5 && Element.Name == TEXT("named"));
		TArray<FString> Strings{TEXT("kept")};
		Strings.SetNumUninitialized(2);
		EXPECT_EQ(Strings, (TArray<FString>{TEXT("kept"), FString()}));
	}

	TEST(Array, EveryOtherWayToAddElementsOfATrivialTypeStillZeroesThem)
	{
		const std::pair<const char*, std::function<void(TArray<uint32>&)>> Cases[] = {
			{"SetNum", [](TArray<uint32>& Array) { Array.SetNum(64); }},
			{"SetNumZeroed", [](TArray<uint32>& Array) { Array.SetNumZeroed(64); }},
			{"AddDefaulted", [](TArray<uint32>& Array) { Array.AddDefaulted(64); }},
			{"AddZeroed", [](TArray<uint32>& Array) { Array.AddZeroed(64); }},
			{"Init", [](TArray<uint32>& Array) { Array.Init(0u, 64); }},
			{"Emplace", [](TArray<uint32>& Array) { for (int32 Index = 0; Index < 64; ++Index) Array.Emplace(); }},
			{"Emplace_GetRef", [](TArray<uint32>& Array) { for (int32 Index = 0; Index < 64; ++Index) Array.Emplace_GetRef(); }},
		};
		for (const auto& [Name, Grow] : Cases)
		{
			TArray<uint32> Array = WithDirtyCapacity();
			// If 64 elements did not fit, growing would move to fresh memory that might be zero by
			// chance, and the case would prove nothing.
			ASSERT_GE(Array.Max(), 64) << Name;
			Grow(Array);
			ASSERT_EQ(Array.Num(), 64) << Name;
			TArray<uint32> Zeroes;
			Zeroes.Init(0u, 64);
			EXPECT_EQ(Array, Zeroes) << Name;
		}
	}

	TEST(Array, CopiesAppendsAndInsertsOfATrivialTypeKeepEveryElement)
	{
		TArray<uint8> Bytes;
		for (int32 Index = 0; Index < 100000; ++Index) Bytes.Add(uint8(Index * 7));
		TArray<uint8> Copy = Bytes;
		Copy.Append(Bytes);
		Copy.Insert(uint8(1), 0);
		ASSERT_EQ(Copy.Num(), 200001);
		EXPECT_EQ(Copy[0], 1);
		// The inserted element shifts the rest by one, and the remainder maps both halves to the
		// same source. Index 100037 gives 37 * 7 = 259, which wraps to 3.
		for (int32 Index = 0; Index < 200000; ++Index) ASSERT_EQ(Copy[Index + 1], uint8(Index % 100000 * 7)) << Index;
	}
}
