/*
 * Pins down how FString and FName compare, search, edit, format and convert text, by holding each
 * result against a literal or another call. Larger tables run through parameterised tests, where a
 * TEST_P body gets one row at a time from GetParam; smaller ones are checked in plain tests.
 * FString's == ignores ASCII case, so EXPECT_EQ on two strings accepts a difference in casing,
 * while Equals does not by default. Choose between them by whether casing is part of what a test
 * must show.
 */
#include "CoreMinimal.h"
#include "EnginePrinters.h"

#include <gtest/gtest.h>

namespace
{
	// One pair of texts and what the three ways to compare them should answer. "Lens" and "LENS"
	// are equal by ==, unequal by plain Equals, and equal again when Equals is told to ignore
	// case.
	struct FComparisonCase
	{
		const TCHAR* A;
		const TCHAR* B;
		bool bOperatorEqual;
		bool bEqualsDefault;
		bool bEqualsIgnoreCase;
	};

	class StringComparison : public testing::TestWithParam<FComparisonCase> {};

	TEST_P(StringComparison, IgnoresCaseWithOperatorButNotWithEqualsByDefault)
	{
		const FComparisonCase& Case = GetParam();
		EXPECT_EQ(FString(Case.A) == FString(Case.B), Case.bOperatorEqual);
		EXPECT_EQ(FString(Case.A).Equals(Case.B), Case.bEqualsDefault);
		EXPECT_EQ(FString(Case.A).Equals(Case.B, ESearchCase::IgnoreCase), Case.bEqualsIgnoreCase);
		// Texts that compare equal must hash alike, or a hashed container would miss a key spelled
		// in another case. Unequal texts may share a hash, so nothing is asked of them.
		if (Case.bOperatorEqual)
		{
			EXPECT_EQ(GetTypeHash(FString(Case.A)), GetTypeHash(FString(Case.B)));
		}
	}

	INSTANTIATE_TEST_SUITE_P(Cases, StringComparison, testing::Values(
		FComparisonCase{TEXT("Lens"), TEXT("Lens"), true, true, true},
		FComparisonCase{TEXT("Lens"), TEXT("LENS"), true, false, true},
		FComparisonCase{TEXT("Lens"), TEXT("Lens "), false, false, false},
		// Case folding is ASCII only, as the engine's.
		FComparisonCase{TEXT("\u00e9"), TEXT("\u00c9"), false, false, false},
		FComparisonCase{TEXT(""), TEXT(""), true, true, true}));

	// Expected is the index of the match, or INDEX_NONE for no match. A row that leaves out
	// StartPosition searches without a given start.
	struct FFindCase
	{
		const TCHAR* Text;
		const TCHAR* SubStr;
		ESearchCase::Type SearchCase;
		ESearchDir::Type SearchDir;
		int32 Expected;
		int32 StartPosition = INDEX_NONE;
	};

	class StringFind : public testing::TestWithParam<FFindCase> {};

	TEST_P(StringFind, FindsIgnoringCaseUnlessAsked)
	{
		const FFindCase& Case = GetParam();
		EXPECT_EQ(FString(Case.Text).Find(Case.SubStr, Case.SearchCase, Case.SearchDir, Case.StartPosition), Case.Expected);
		// Contains must agree with a plain Find. The row's direction and start are left out, as
		// they do not bear on whether the text occurs at all.
		EXPECT_EQ(FString(Case.Text).Contains(Case.SubStr, Case.SearchCase), FString(Case.Text).Find(Case.SubStr, Case.SearchCase) != INDEX_NONE);
	}

	// From the end of "abcABC", a search that ignores case stops at 3, while a case-sensitive one
	// goes on to 0. In "abcabc" a start of 1 passes over the match at 0 and gives 3. For the empty
	// text, a start of 7 in "abc" is clamped to 3.
	INSTANTIATE_TEST_SUITE_P(Cases, StringFind, testing::Values(
		FFindCase{TEXT("/Temp/Untitled"), TEXT("/temp/"), ESearchCase::IgnoreCase, ESearchDir::FromStart, 0},
		FFindCase{TEXT("/Temp/Untitled"), TEXT("/temp/"), ESearchCase::CaseSensitive, ESearchDir::FromStart, INDEX_NONE},
		FFindCase{TEXT("abcABC"), TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, 3},
		FFindCase{TEXT("abcABC"), TEXT("abc"), ESearchCase::CaseSensitive, ESearchDir::FromEnd, 0},
		FFindCase{TEXT("abcabc"), TEXT("ABC"), ESearchCase::IgnoreCase, ESearchDir::FromStart, 3, 1},
		// An empty text is found at the start position, clamped to the string; a search from
		// the end without one starts at the end.
		FFindCase{TEXT("abc"), TEXT(""), ESearchCase::IgnoreCase, ESearchDir::FromStart, 0},
		FFindCase{TEXT("abc"), TEXT(""), ESearchCase::CaseSensitive, ESearchDir::FromStart, 0},
		FFindCase{TEXT("abc"), TEXT(""), ESearchCase::IgnoreCase, ESearchDir::FromEnd, 3},
		FFindCase{TEXT("abc"), TEXT(""), ESearchCase::IgnoreCase, ESearchDir::FromStart, 2, 2},
		FFindCase{TEXT("abc"), TEXT(""), ESearchCase::IgnoreCase, ESearchDir::FromStart, 3, 7},
		FFindCase{TEXT("abc"), TEXT(""), ESearchCase::IgnoreCase, ESearchDir::FromEnd, 1, 1},
		FFindCase{TEXT(""), TEXT(""), ESearchCase::IgnoreCase, ESearchDir::FromStart, 0}));

	TEST(String, ContainsTheEmptyTextAsTheEngineDoes)
	{
		// Empty text is found in any string here, even an empty one, but an empty string contains
		// no other text.
		EXPECT_TRUE(FString(TEXT("Output - Rec.709")).Contains(FString()));
		EXPECT_TRUE(FString().Contains(FString(), ESearchCase::CaseSensitive));
		EXPECT_FALSE(FString().Contains(FString(TEXT("a"))));
	}

	TEST(String, ReplacesIgnoringCaseByDefault)
	{
		// Checked with Equals, so the casing of the untouched part counts too. Both the first and
		// the last letter are replaced, not just the first match.
		EXPECT_TRUE(FString(TEXT("A.b.A")).Replace(TEXT("a"), TEXT("x")).Equals(TEXT("x.b.x")));
		EXPECT_TRUE(FString(TEXT("A.b.a")).Replace(TEXT("a"), TEXT("x"), ESearchCase::CaseSensitive).Equals(TEXT("A.b.x")));
	}

	TEST(String, ReplaceInlineCountsItsReplacements)
	{
		// Each call works on what the one before left. The case-sensitive call changes just the
		// first word; the next matches "View." in spite of its casing and restores "Frame."; so
		// the third finds two matches, one in each casing.
		FString Text(TEXT("Frame.Time frame.Time"));
		EXPECT_EQ(Text.ReplaceInline(TEXT("Frame."), TEXT("View."), ESearchCase::CaseSensitive), 1);
		EXPECT_EQ(Text, FString(TEXT("View.Time frame.Time")));
		EXPECT_EQ(Text.ReplaceInline(TEXT("VIEW."), TEXT("Frame.")), 1);
		EXPECT_EQ(Text.ReplaceInline(TEXT("frame."), TEXT("x")), 2);
		EXPECT_EQ(Text, FString(TEXT("xTime xTime")));
		EXPECT_EQ(Text.ReplaceInline(TEXT("absent"), TEXT("y")), 0);
	}

	TEST(String, StartsAndEndsWithIgnoringCase)
	{
		EXPECT_TRUE(FString(TEXT("/Temp/Map")).StartsWith(TEXT("/temp/")));
		EXPECT_FALSE(FString(TEXT("/Temp/Map")).StartsWith(TEXT("/temp/"), ESearchCase::CaseSensitive));
		EXPECT_TRUE(FString(TEXT("Map.UMAP")).EndsWith(TEXT(".umap")));
	}

	TEST(String, RemovesAndKeepsInPlaceWithinItsLength)
	{
		FString Path = TEXT("/Game/UEDPIE_0_Stage.Stage");
		// Index 6 is just after "/Game/", and "UEDPIE_0_" is 9 characters long.
		Path.RemoveAt(6, 9);
		EXPECT_EQ(Path, FString(TEXT("/Game/Stage.Stage")));
		// Index 11 is the dot. The count of 100 runs past the end and is cut to the 6 characters
		// that are left.
		Path.RemoveAt(11, 100);
		EXPECT_EQ(Path, FString(TEXT("/Game/Stage")));
		Path.LeftInline(5);
		EXPECT_EQ(Path, FString(TEXT("/Game")));
		// A length beyond the string leaves it as it is.
		Path.LeftInline(50);
		EXPECT_EQ(Path, FString(TEXT("/Game")));
	}

	TEST(String, PrintfTakesTcharStrings)
	{
		const FString Name(TEXT("Lens"));
		// 1.005 prints as 1.00 because the nearest double lies just below it. A width of 5 pads
		// "ab" with three spaces on the left, and -3 pads "c" with two on the right.
		EXPECT_TRUE(FString::Printf(TEXT("%s=%d %u %.2f %5s|%-3s|"), *Name, -3, 7u, 1.005, TEXT("ab"), TEXT("c")).Equals(TEXT("Lens=-3 7 1.00    ab|c  |")));
		// The first number needs more than 32 bits, so it shows that %lld reads a full 64-bit
		// argument.
		EXPECT_TRUE(FString::Printf(TEXT("%lld %08X %%"), 1234567890123ll, 0xBEEFu).Equals(TEXT("1234567890123 0000BEEF %")));
	}

	TEST(String, PathAppendPutsOneSeparatorOnlyWhereNeitherSideHasOne)
	{
		struct FAppendCase
		{
			const TCHAR* Base;
			const TCHAR* Appended;
			const TCHAR* Expected;
		};
		// Slashes are added but never merged: when both sides bring one, the result keeps both. An
		// empty side gets no separator, so "Source" does not turn into an absolute path.
		const FAppendCase Cases[] = {
			{TEXT("/plugins/Vantor"), TEXT("/Source/Vantor"), TEXT("/plugins/Vantor/Source/Vantor")},
			{TEXT("/plugins/Vantor"), TEXT("Source"), TEXT("/plugins/Vantor/Source")},
			{TEXT("/plugins/Vantor/"), TEXT("Source"), TEXT("/plugins/Vantor/Source")},
			{TEXT("/plugins/Vantor/"), TEXT("/Source"), TEXT("/plugins/Vantor//Source")},
			{TEXT(""), TEXT("Source"), TEXT("Source")},
			{TEXT("/plugins"), TEXT(""), TEXT("/plugins")},
		};
		for (const FAppendCase& Case : Cases)
		{
			FString Path(Case.Base);
			const FString Appended(Case.Appended);
			Path.PathAppend(*Appended, Appended.Len());
			EXPECT_TRUE(Path.Equals(Case.Expected)) << TCHAR_TO_UTF8(*Path);
		}
	}

	TEST(String, SanitizesFloatsToShortDecimals)
	{
		EXPECT_TRUE(FString::SanitizeFloat(1.0).Equals(TEXT("1.0")));
		// 0.1f is really about 0.1000000015, and the text must not show those extra digits.
		EXPECT_TRUE(FString::SanitizeFloat(0.1f).Equals(TEXT("0.1")));
		EXPECT_TRUE(FString::SanitizeFloat(30.000002f).Equals(TEXT("30.000002")));
		// The second argument is the least number of decimals; 0 drops the ".0" that the first
		// check expects by default.
		EXPECT_TRUE(FString::SanitizeFloat(2.0, 0).Equals(TEXT("2")));
	}

	TEST(String, NarrowsEveryCodeUnitAbove127ToQuestionMark)
	{
		// U+00E9, then U+1F600 as a surrogate pair.
		const FString Text(TEXT("caf\u00e9 \U0001F600"));
		// The pair's two code units are narrowed one by one, giving two question marks for one
		// character.
		EXPECT_STREQ(TCHAR_TO_ANSI(*Text), "caf? ??");
		EXPECT_TRUE(FString(ANSI_TO_TCHAR("caf\xe9")).Equals(TEXT("caf\u00e9")));
		// UTF-8 joins the surrogate pair into one sequence of four bytes, which is why the way
		// back below restores the text in full.
		EXPECT_STREQ(TCHAR_TO_UTF8(*Text), "caf\xc3\xa9 \xf0\x9f\x98\x80");
		EXPECT_TRUE(FString(UTF8_TO_TCHAR(TCHAR_TO_UTF8(*Text))).Equals(Text));
	}

	struct FNameCase
	{
		const TCHAR* A;
		const TCHAR* B;
		bool bEqual;
	};

	class NameComparison : public testing::TestWithParam<FNameCase> {};

	TEST_P(NameComparison, IgnoresCaseButNotTheNumber)
	{
		const FNameCase& Case = GetParam();
		EXPECT_EQ(FName(Case.A) == FName(Case.B), Case.bEqual);
		if (Case.bEqual)
		{
			EXPECT_EQ(GetTypeHash(FName(Case.A)), GetTypeHash(FName(Case.B)));
		}
	}

	// A numeric suffix is split off and compared as a number beside the text, so "Actor_2" differs
	// from both "Actor_3" and "Actor". "None" in any casing is the same name as the empty one.
	INSTANTIATE_TEST_SUITE_P(Cases, NameComparison, testing::Values(
		FNameCase{TEXT("SceneComponent"), TEXT("scenecomponent"), true},
		FNameCase{TEXT("Actor_2"), TEXT("ACTOR_2"), true},
		FNameCase{TEXT("Actor_2"), TEXT("Actor_3"), false},
		FNameCase{TEXT("Actor_2"), TEXT("Actor"), false},
		// A suffix with a leading zero is part of the text.
		FNameCase{TEXT("Actor_02"), TEXT("Actor_2"), false},
		FNameCase{TEXT("None"), TEXT(""), true},
		FNameCase{TEXT("none"), TEXT(""), true}));

	TEST(Name, SplitsTheNumberSuffixAndKeepsItsCasing)
	{
		const FName Name(TEXT("Socket_7"));
		// The stored number is one more than the written one, as 0 stands for no suffix. That is
		// how "Socket_0" below can keep its suffix.
		EXPECT_EQ(Name.GetNumber(), NAME_EXTERNAL_TO_INTERNAL(7));
		EXPECT_TRUE(Name.GetPlainNameString().Equals(TEXT("Socket")));
		// This name equals the one above except for casing, yet each prints the casing it was made
		// with.
		EXPECT_TRUE(FName(TEXT("SOCKET_7")).ToString().Equals(TEXT("SOCKET_7")));
		EXPECT_TRUE(Name.ToString().Equals(TEXT("Socket_7")));
		EXPECT_TRUE(FName(TEXT("Socket_0")).ToString().Equals(TEXT("Socket_0")));
		EXPECT_TRUE(FName().IsNone());
		EXPECT_TRUE(FName().ToString().Equals(TEXT("None")));
	}

	// bIsBool tells the function that the name is a bool's, whose leading "b" is left out of the
	// display text.
	struct FDisplayCase
	{
		const TCHAR* Name;
		bool bIsBool;
		const TCHAR* Expected;
	};

	class NameDisplay : public testing::TestWithParam<FDisplayCase> {};

	TEST_P(NameDisplay, SpellsFieldNamesAsTheEditorShowsThem)
	{
		const FDisplayCase& Case = GetParam();
		EXPECT_EQ(FName::NameToDisplayString(Case.Name, Case.bIsBool), FString(Case.Expected));
	}

	// A space goes in where a lower-case letter meets a capital, so "STMapPath" splits once,
	// before "Path", and the "FS" in "MinFStop" stays together. A digit before a capital makes no
	// split, and an underscore turns into a space.
	INSTANTIATE_TEST_SUITE_P(Cases, NameDisplay, testing::Values(
		FDisplayCase{TEXT("bUseAdvanced"), true, TEXT("Use Advanced")},
		FDisplayCase{TEXT("SqueezeRatio"), false, TEXT("Squeeze Ratio")},
		FDisplayCase{TEXT("CxCy"), false, TEXT("Cx Cy")},
		FDisplayCase{TEXT("STMapPath"), false, TEXT("STMap Path")},
		FDisplayCase{TEXT("K1Curve"), false, TEXT("K1Curve")},
		FDisplayCase{TEXT("MinFStop"), false, TEXT("Min FStop")},
		FDisplayCase{TEXT("Tracking_Source"), false, TEXT("Tracking Source")}));
}
