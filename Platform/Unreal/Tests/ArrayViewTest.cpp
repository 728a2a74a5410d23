/*
 * Checks that array views share the array's storage, can be made from several kinds of source, and
 * enforce their own bounds.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
	int32 SumOfView(TConstArrayView<int32> Numbers)
	{
		int32 Sum = 0;
		for (const int32 Number : Numbers) Sum += Number;
		return Sum;
	}

	TEST(ArrayView, ViewsTheArrayItsElementsInPlace)
	{
		TArray<int32> Numbers = {1, 2, 3, 4};
		const TArrayView<int32> View = Numbers;
		View[0] = 10;
		EXPECT_EQ(Numbers[0], 10);
		EXPECT_EQ(View.GetData(), Numbers.GetData());
		EXPECT_EQ(View.Num(), 4);

		// Slice takes a start and a count, so this views {2, 3}. Indices count from the slice's
		// start, which is why 3 is found at 1.
		const TArrayView<int32> Middle = View.Slice(1, 2);
		EXPECT_EQ(Middle.Num(), 2);
		EXPECT_EQ(Middle[0], 2);
		EXPECT_EQ(Middle.Last(), 3);
		EXPECT_EQ(Middle.Find(3), 1);
		EXPECT_FALSE(Middle.Contains(4));
		EXPECT_FALSE(Middle.IsValidIndex(2));
	}

	TEST(ArrayView, AConstViewTakesAnArrayACArrayOrAListInACall)
	{
		const TArray<int32> Array = {1, 2, 3};
		const int32 Plain[] = {4, 5};
		EXPECT_EQ(SumOfView(Array), 6);
		EXPECT_EQ(SumOfView(Plain), 9);
		EXPECT_EQ(SumOfView({6, 7, 8}), 21);
		EXPECT_EQ(SumOfView(MakeArrayView(Array.GetData() + 1, 2)), 5);
		EXPECT_EQ(SumOfView({}), 0);
	}

	TEST(ArrayViewDeathTest, AnIndexOutsideTheViewIsACheckedFailure)
	{
		TArray<int32> Numbers = {1, 2, 3};
		// The array does have an element at index 2, so the failure must come from the view's own
		// count of 2.
		const TArrayView<int32> View = MakeArrayView(Numbers).Slice(0, 2);
		EXPECT_DEATH((void)View[2], "out of bounds");
	}
}
