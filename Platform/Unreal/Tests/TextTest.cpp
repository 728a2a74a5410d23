#include "CoreMinimal.h"
#include "EnginePrinters.h"

#include <gtest/gtest.h>

#define LOCTEXT_NAMESPACE "StandInTests"

namespace
{
	struct FNumberCase
	{
		double Value;
		int32 MaxFractional;
		bool bGrouping;
		const TCHAR* Expected;
	};

	class TextAsNumber : public testing::TestWithParam<FNumberCase> {};

	TEST_P(TextAsNumber, FormatsWithTheEnCultureAndRoundsHalfToEven)
	{
		const FNumberCase& Case = GetParam();
		const FNumberFormattingOptions Options = FNumberFormattingOptions().SetMaximumFractionalDigits(Case.MaxFractional).SetUseGrouping(Case.bGrouping);
		EXPECT_EQ(FText::AsNumber(Case.Value, &Options).ToString(), FString(Case.Expected));
	}

	INSTANTIATE_TEST_SUITE_P(Cases, TextAsNumber, testing::Values(
		FNumberCase{1234567.891, 3, true, TEXT("1,234,567.891")},
		FNumberCase{1234.5678, 3, true, TEXT("1,234.568")},
		FNumberCase{1234.5678, 3, false, TEXT("1234.568")},
		FNumberCase{2.5, 0, true, TEXT("2")},
		FNumberCase{3.5, 0, true, TEXT("4")},
		FNumberCase{0.125, 2, true, TEXT("0.12")},
		FNumberCase{0.375, 2, true, TEXT("0.38")},
		FNumberCase{0.9995, 3, true, TEXT("1")},
		FNumberCase{-1234.5, 1, true, TEXT("-1,234.5")},
		FNumberCase{-0.0001, 2, true, TEXT("0")},
		FNumberCase{24.0, 3, true, TEXT("24")}));

	TEST(Text, FormatsIntegersWithGroupingAndFloatsAsDoubles)
	{
		EXPECT_EQ(FText::AsNumber(1000000).ToString(), FString(TEXT("1,000,000")));
		EXPECT_EQ(FText::AsNumber(-42).ToString(), FString(TEXT("-42")));
		EXPECT_EQ(FText::AsNumber(0.1f).ToString(), FString(TEXT("0.1")));
		const FNumberFormattingOptions TwoDigits = FNumberFormattingOptions().SetMinimumFractionalDigits(2).SetMaximumFractionalDigits(2);
		EXPECT_EQ(FText::AsNumber(23.976f, &TwoDigits).ToString(), FString(TEXT("23.98")));
		EXPECT_EQ(FText::AsNumber(30, &TwoDigits).ToString(), FString(TEXT("30.00")));
	}

	TEST(Text, LocalizedTextsKeepTheirNamespaceAndKey)
	{
		const FText Text = LOCTEXT("Key", "Hello");
		EXPECT_EQ(Text.ToString(), FString(TEXT("Hello")));
		EXPECT_EQ(FTextInspector::GetNamespace(Text).GetValue(), FString(TEXT("StandInTests")));
		EXPECT_EQ(FTextInspector::GetKey(NSLOCTEXT("Ns", "K", "v")).GetValue(), FString(TEXT("K")));
		EXPECT_FALSE(FTextInspector::GetKey(FText::FromString(TEXT("v"))).IsSet());
	}

	TEST(Text, EqualToComparesTheShownText)
	{
		EXPECT_TRUE(LOCTEXT("A", "Same").EqualTo(FText::FromString(TEXT("Same"))));
		EXPECT_FALSE(FText::FromString(TEXT("same")).EqualTo(FText::FromString(TEXT("Same"))));
		EXPECT_TRUE(FText::FromString(TEXT("same")).EqualToCaseIgnored(FText::FromString(TEXT("Same"))));
		EXPECT_TRUE(FText().IsEmpty());
	}
}

#undef LOCTEXT_NAMESPACE
