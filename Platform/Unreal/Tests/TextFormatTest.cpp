/*
 * Checks how FText::Format fills a pattern from direct arguments, a named set or an ordered list.
 * Results are compared as std::u16string, so casing counts, which FString's == would ignore.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
	struct FFormatCase
	{
		const TCHAR* Pattern;
		const TCHAR* Expected;
	};

	TEST(TextFormat, ReplacesOrderedArgumentsAndLeavesTheRestAsWritten)
	{
		// The arguments are 3, 12345 and "Take", and numbers get thousands separators:
		// "{2}{1}{0}{1}" joins Take, 12,345, 3 and 12,345. A backtick makes the brace or backtick
		// after it literal, so "``{0}" gives one backtick and then 3. A placeholder with no
		// matching argument, or with no closing brace, stays as written.
		const FFormatCase Cases[] = {
			{TEXT("{0} of {1}"), TEXT("3 of 12,345")},
			{TEXT("{2}{1}{0}{1}"), TEXT("Take12,345312,345")},
			{TEXT("{0} and {3}"), TEXT("3 and {3}")},
			{TEXT("{Name} {-1} {}"), TEXT("{Name} {-1} {}")},
			{TEXT("`{0`} is ``{0}"), TEXT("{0} is `3")},
			{TEXT("open {0"), TEXT("open {0")},
			{TEXT("no arguments"), TEXT("no arguments")},
		};
		for (const FFormatCase& Case : Cases)
		{
			const FText Result = FText::Format(FText::FromString(Case.Pattern), 3, 12345, FText::FromString(TEXT("Take")));
			EXPECT_EQ(Result.ToString().ToStdString(), std::u16string(Case.Expected)) << TCHAR_TO_UTF8(Case.Pattern);
		}
	}

	TEST(TextFormat, ReplacesNamedArgumentsMatchedByCase)
	{
		FFormatNamedArguments Arguments;
		Arguments.Add(TEXT("Name"), FText::FromString(TEXT("Shot")));
		Arguments.Add(TEXT("Seconds"), 2.5f);
		Arguments.Add(TEXT("Frames"), uint64(1500));
		// "{name}" stays as written because the argument is called "Name", and "{0}" because named
		// arguments have no positions.
		const FFormatCase Cases[] = {
			{TEXT("{Name}: {Frames} frames in {Seconds} s"), TEXT("Shot: 1,500 frames in 2.5 s")},
			{TEXT("{name} {Missing} {0}"), TEXT("{name} {Missing} {0}")},
		};
		for (const FFormatCase& Case : Cases)
		{
			EXPECT_EQ(FText::Format(FText::FromString(Case.Pattern), Arguments).ToString().ToStdString(), std::u16string(Case.Expected))
				<< TCHAR_TO_UTF8(Case.Pattern);
		}
	}

	TEST(TextFormat, TakesAnOrderedArgumentListAndALocalizedPattern)
	{
		FFormatOrderedArguments Arguments;
		Arguments.Add(-1234.5678);
		Arguments.Add(FText::AsNumber(7));
		const FText Pattern = NSLOCTEXT("Tests", "Ordered", "{0} / {1}");
		// Rounded to three decimals, -1234.5678 becomes -1,234.568, while the 7 arrives already
		// turned into text.
		EXPECT_EQ(FText::Format(Pattern, Arguments).ToString().ToStdString(), std::u16string(u"-1,234.568 / 7"));
	}
}
