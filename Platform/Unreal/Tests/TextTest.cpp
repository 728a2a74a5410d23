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
		FNumberCase{24.0, 3, true, TEXT("24")},
		FNumberCase{7.05, 3, true, TEXT("7.05")},
		FNumberCase{1.001, 3, true, TEXT("1.001")},
		FNumberCase{18446744073709549568.0, 0, true, TEXT("18,446,744,073,709,549,568")},
		FNumberCase{1e20, 0, true, TEXT("100,000,000,000,000,000,000")},
		FNumberCase{-1e300, 0, false, TEXT("-1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160")}));

	TEST(Text, NumbersKeepTheIntegralDigitsTheOptionsAllow)
	{
		const FNumberFormattingOptions Padded = FNumberFormattingOptions().SetMinimumIntegralDigits(5);
		EXPECT_EQ(FText::AsNumber(42, &Padded).ToString(), FString(TEXT("00,042")));
		const FNumberFormattingOptions Cut = FNumberFormattingOptions().SetMaximumIntegralDigits(4).SetUseGrouping(false);
		EXPECT_EQ(FText::AsNumber(1234567.25, &Cut).ToString(), FString(TEXT("4567.25")));
		EXPECT_EQ(FText::AsNumber(uint64(18446744073709551615ull)).ToString(), FString(TEXT("18,446,744,073,709,551,615")));
		EXPECT_EQ(FText::AsNumber(int64(-9223372036854775807ll - 1)).ToString(), FString(TEXT("-9,223,372,036,854,775,808")));
	}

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
