#include "CoreMinimal.h"
#include "EnginePrinters.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
	template <typename K, typename V>
	TArray<K> KeysInOrder(const TMap<K, V>& Map)
	{
		TArray<K> Keys;
		for (const auto& Pair : Map) Keys.Add(Pair.Key);
		return Keys;
	}

	TEST(Map, IteratesInInsertionOrderAndReplacesInPlace)
	{
		TMap<float, FString> Map;
		Map.Add(300.0f, TEXT("far"));
		Map.Add(50.0f, TEXT("near"));
		Map.Add(120.0f, TEXT("mid"));
		Map.Add(50.0f, TEXT("nearer"));
		EXPECT_EQ(KeysInOrder(Map), (TArray<float>{300.0f, 50.0f, 120.0f}));
		EXPECT_EQ(*Map.Find(50.0f), FString(TEXT("nearer")));
		EXPECT_EQ(Map.Num(), 3);
	}

	TEST(Map, ReusesTheMostRecentlyFreedSlot)
	{
		TMap<int32, int32> Map{{1, 10}, {2, 20}, {3, 30}, {4, 40}};
		Map.Remove(2);
		Map.Remove(3);
		Map.Add(5, 50);
		Map.Add(6, 60);
		EXPECT_EQ(KeysInOrder(Map), (TArray<int32>{1, 6, 5, 4}));
	}

	TEST(Map, NeverFindsANaNKeyAndKeepsSignedZerosApart)
	{
		TMap<float, int32> Map;
		Map.Add(NAN, 1);
		Map.Add(NAN, 2);
		EXPECT_EQ(Map.Num(), 2);
		EXPECT_EQ(Map.Find(NAN), nullptr);
		Map.Add(0.0f, 3);
		Map.Add(-0.0f, 4);
		// The hash is the bit pattern, as in the engine.
		EXPECT_EQ(Map.Num(), 4);
	}

	TEST(Map, FindsStringKeysIgnoringCase)
	{
		TMap<FString, int32> Map;
		Map.Add(TEXT("Lens"), 1);
		Map.Add(TEXT("LENS"), 2);
		EXPECT_EQ(Map.Num(), 1);
		EXPECT_EQ(Map.FindRef(TEXT("lens")), 2);
	}

	TEST(Set, KeepsInsertionOrderWithoutDuplicates)
	{
		TSet<FName> Set;
		Set.Add(TEXT("B"));
		Set.Add(TEXT("A"));
		Set.Add(TEXT("b"));
		EXPECT_EQ(Set.Num(), 2);
		EXPECT_EQ(Set.Array(), (TArray<FName>{FName(TEXT("B")), FName(TEXT("A"))}));
	}

	TEST(ArrayDeathTest, RemovingOutOfRangeIsACheckedFailure)
	{
		TArray<int32> Array{1, 2};
		EXPECT_DEATH(Array.RemoveAt(2), "Assertion failed");
		EXPECT_DEATH((void)Array[-1], "Array index out of bounds");
	}
}
