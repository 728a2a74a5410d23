// What the bindings window writes when its function view commits: the operator's changes since
// the view was filled, over the reference as stored now.
#include "Bindings/FunctionRefEditMerge.h"

#include <gtest/gtest.h>

namespace
{
	// Checks a three-way merge of function references built from a name and an argument text.
	// Shown is the common base, Edited is what the operator made of it, and Stored may have moved
	// on meanwhile. Each case gives all three and the reference that must come out.
	FFunctionRef Reference(const TCHAR* Function, const TCHAR* Arguments)
	{
		FFunctionRef Result;
		Result.Function = Function;
		Result.FunctionParams = Arguments;
		return Result;
	}

	TEST(FunctionRefEditMerge, OnlyTheFieldsTheOperatorChangedGoOverTheStoredReference)
	{
		struct FCase
		{
			const char* What;
			FFunctionRef Stored;
			FFunctionRef Shown;
			FFunctionRef Edited;
			FFunctionRef Expected;
		};
		// Arguments merge piece by piece. In the second case 5|2.5 became 6|2.5, so only the first
		// piece was changed: 6 replaces the stored 7, and the stored 9.5 stays. This needs the
		// same function and lists of equal length.
		const FCase Cases[] = {
			{"nothing changed keeps the stored", Reference(TEXT("Alpha"), TEXT("7|9.5")), Reference(TEXT("Alpha"), TEXT("5|2.5")), Reference(TEXT("Alpha"), TEXT("5|2.5")),
				Reference(TEXT("Alpha"), TEXT("7|9.5"))},
			{"one argument over the others stored", Reference(TEXT("Alpha"), TEXT("7|9.5")), Reference(TEXT("Alpha"), TEXT("5|2.5")), Reference(TEXT("Alpha"), TEXT("6|2.5")),
				Reference(TEXT("Alpha"), TEXT("6|9.5"))},
			{"a new function comes with its arguments", Reference(TEXT("Alpha"), TEXT("7|9.5")), Reference(TEXT("Alpha"), TEXT("5|2.5")), Reference(TEXT("Delta"), TEXT("")),
				Reference(TEXT("Delta"), TEXT(""))},
			{"a list of another length comes whole", Reference(TEXT("Alpha"), TEXT("7|9.5")), Reference(TEXT("Alpha"), TEXT("5|2.5")), Reference(TEXT("Alpha"), TEXT("")),
				Reference(TEXT("Alpha"), TEXT(""))},
			{"arguments of a function no longer stored are dropped", Reference(TEXT("gamma"), TEXT("")), Reference(TEXT("Alpha"), TEXT("5|2.5")),
				Reference(TEXT("Alpha"), TEXT("6|2.5")), Reference(TEXT("gamma"), TEXT(""))},
			{"a change of case is a change", Reference(TEXT("Alpha"), TEXT("abc")), Reference(TEXT("Alpha"), TEXT("abc")), Reference(TEXT("Alpha"), TEXT("ABC")),
				Reference(TEXT("Alpha"), TEXT("ABC"))},
		};
		for (const FCase& Case : Cases)
		{
			const FFunctionRef Merged = MergeEditedFunctionRef(Case.Stored, Case.Shown, Case.Edited);
			// FString's own == ignores case, so the last case, abc to ABC, relies on
			// FunctionRefsEqual telling the two apart.
			EXPECT_TRUE(FunctionRefsEqual(Merged, Case.Expected)) << Case.What << ": " << TCHAR_TO_UTF8(*Merged.Function) << " " << TCHAR_TO_UTF8(*Merged.FunctionParams);
		}
	}
}
