#include "Algo/Sort.h"
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
	// A key to sort by and a tag that tells equal keys apart, so a test can see that equal
	// elements are kept without asking for their order.
	struct FSortItem
	{
		int32 Key;
		int32 Tag;
		bool operator==(const FSortItem& Other) const { return Key == Other.Key && Tag == Other.Tag; }
	};

	std::vector<int32> SortKeys(const std::string& Shape, int32 Num)
	{
		std::mt19937 Random(uint32(Num) * 31u + uint32(Shape.size()));
		std::vector<int32> Keys(Num);
		for (int32 Index = 0; Index < Num; ++Index)
		{
			if (Shape == "random") Keys[Index] = int32(Random() % 1000);
			else if (Shape == "few distinct") Keys[Index] = int32(Random() % 3);
			else if (Shape == "ascending") Keys[Index] = Index;
			else if (Shape == "descending") Keys[Index] = Num - Index;
			else if (Shape == "all equal") Keys[Index] = 7;
			else Keys[Index] = std::min(Index, Num - Index);  // organ pipe
		}
		return Keys;
	}

	TArray<FSortItem> SortItems(const std::vector<int32>& Keys)
	{
		TArray<FSortItem> Items;
		for (int32 Index = 0; Index < int32(Keys.size()); ++Index) Items.Add({Keys[Index], Index});
		return Items;
	}

	// Sorted by key, and holding the same items as before.
	void ExpectSortedByKey(const TArray<FSortItem>& Before, const TArray<FSortItem>& After, const std::string& Case)
	{
		ASSERT_EQ(After.Num(), Before.Num()) << Case;
		for (int32 Index = 1; Index < After.Num(); ++Index)
		{
			ASSERT_LE(After[Index - 1].Key, After[Index].Key) << Case << " at " << Index;
		}
		std::vector<std::pair<int32, int32>> Expected, Actual;
		for (const FSortItem& Item : Before) Expected.emplace_back(Item.Key, Item.Tag);
		for (const FSortItem& Item : After) Actual.emplace_back(Item.Key, Item.Tag);
		std::sort(Expected.begin(), Expected.end());
		std::sort(Actual.begin(), Actual.end());
		EXPECT_EQ(Actual, Expected) << Case;
	}

	TEST(Sort, OrdersEveryShapeAndSizeUnderAStrictAndANonStrictPredicate)
	{
		const auto Less = [](const FSortItem& A, const FSortItem& B) { return A.Key < B.Key; };
		// As a predicate that also holds for equal elements, which the sort copes with.
		const auto LessOrEqual = [](const FSortItem& A, const FSortItem& B) { return A.Key <= B.Key; };
		for (const std::string Shape : {"random", "few distinct", "ascending", "descending", "all equal", "organ pipe"})
		{
			for (const int32 Num : {0, 1, 2, 7, 8, 9, 16, 100, 1000})
			{
				const TArray<FSortItem> Before = SortItems(SortKeys(Shape, Num));
				const std::string Case = Shape + " of " + std::to_string(Num);
				TArray<FSortItem> ByAlgo = Before;
				Algo::Sort(ByAlgo, Less);
				ExpectSortedByKey(Before, ByAlgo, Case + ", Algo::Sort <");
				TArray<FSortItem> ByArray = Before;
				ByArray.Sort(LessOrEqual);
				ExpectSortedByKey(Before, ByArray, Case + ", TArray::Sort <=");
			}
		}
	}

	// Answers each comparison so that partitioning around any pivot goes as badly as it can
	// (values are fixed only once compared), so the sort must fall back to heap sort to stay
	// within n log n comparisons; the answers stay consistent with one final order.
	struct FQuicksortAdversary
	{
		explicit FQuicksortAdversary(int32 Num) : Values(Num, Num) {}
		bool Less(int32 A, int32 B)
		{
			++Comparisons;
			const int32 Gas = int32(Values.size());
			if (Values[A] == Gas && Values[B] == Gas) Values[A == Candidate ? A : B] = NextSolid++;
			if (Values[A] == Gas) Candidate = A;
			else if (Values[B] == Gas) Candidate = B;
			return Values[A] < Values[B];
		}
		std::vector<int32> Values;
		int32 NextSolid = 0;
		int32 Candidate = -1;
		int64 Comparisons = 0;
	};

	TEST(Sort, FallsBackToHeapSortWhenPartitionsGoBadly)
	{
		constexpr int32 Num = 4000;
		FQuicksortAdversary Adversary(Num);
		TArray<int32> Items;
		for (int32 Index = 0; Index < Num; ++Index) Items.Add(Index);
		Algo::Sort(Items, [&Adversary](int32 A, int32 B) { return Adversary.Less(A, B); });
		for (int32 Index = 1; Index < Num; ++Index)
		{
			ASSERT_LE(Adversary.Values[Items[Index - 1]], Adversary.Values[Items[Index]]) << "at " << Index;
		}
		// A quicksort without the fallback needs about Num * Num / 4 comparisons here.
		EXPECT_LT(Adversary.Comparisons, int64(8 * Num * std::log2(double(Num))));
	}

	TEST(Sort, AnArrayOfPointersSortsByWhatTheyPointTo)
	{
		int32 Values[] = {30, 10, 20};
		TArray<int32*> Pointers = {&Values[0], &Values[1], &Values[2]};
		Pointers.Sort([](const int32& A, const int32& B) { return A < B; });
		EXPECT_EQ(Pointers, (TArray<int32*>{&Values[1], &Values[2], &Values[0]}));
		Pointers.StableSort([](const int32& A, const int32& B) { return A > B; });
		EXPECT_EQ(Pointers, (TArray<int32*>{&Values[0], &Values[2], &Values[1]}));
	}
}
