#include "Bindings/FunctionRefEditMerge.h"

#include "VantorEditorConstants.h"

namespace
{
	bool SameFunction(const FFunctionRef& A, const FFunctionRef& B)
	{
		return A.Target == B.Target && A.TargetLibrary == B.TargetLibrary && A.TargetActor == B.TargetActor &&
			A.Function.Equals(B.Function, ESearchCase::CaseSensitive);
	}

	TArray<FString> Arguments(const FFunctionRef& Reference)
	{
		TArray<FString> Pieces;
		Reference.FunctionParams.ParseIntoArray(Pieces, *FunctionArgumentSeparator, false);
		return Pieces;
	}

	template <typename T>
	void TakeChanged(T& Result, const T& Shown, const T& Edited)
	{
		if (!(Edited == Shown)) Result = Edited;
	}

	FString MergeArguments(const FFunctionRef& Stored, const FFunctionRef& Shown, const FFunctionRef& Edited)
	{
		const TArray<FString> ShownArguments = Arguments(Shown);
		const TArray<FString> EditedArguments = Arguments(Edited);
		// A list of another length is a new list: it comes whole.
		if (ShownArguments.Num() != EditedArguments.Num()) return Edited.FunctionParams;
		TArray<FString> Merged = Arguments(Stored);
		for (int32 Index = 0; Index < EditedArguments.Num(); ++Index)
		{
			if (EditedArguments[Index].Equals(ShownArguments[Index], ESearchCase::CaseSensitive)) continue;
			if (Merged.Num() <= Index) Merged.SetNum(Index + 1);
			Merged[Index] = EditedArguments[Index];
		}
		FString Joined;
		for (int32 Index = 0; Index < Merged.Num(); ++Index) Joined += (Index == 0 ? FString() : FunctionArgumentSeparator) + Merged[Index];
		return Joined;
	}
}

FFunctionRef MergeEditedFunctionRef(const FFunctionRef& Stored, const FFunctionRef& Shown, const FFunctionRef& Edited)
{
	FFunctionRef Result = Stored;
	TakeChanged(Result.Target, Shown.Target, Edited.Target);
	TakeChanged(Result.TargetLibrary, Shown.TargetLibrary, Edited.TargetLibrary);
	TakeChanged(Result.TargetActor, Shown.TargetActor, Edited.TargetActor);
	if (!Edited.Function.Equals(Shown.Function, ESearchCase::CaseSensitive)) Result.Function = Edited.Function;
	if (!SameFunction(Edited, Shown)) Result.FunctionParams = Edited.FunctionParams;
	else if (SameFunction(Stored, Shown)) Result.FunctionParams = MergeArguments(Stored, Shown, Edited);
	return Result;
}

bool FunctionRefsEqual(const FFunctionRef& A, const FFunctionRef& B)
{
	return SameFunction(A, B) && A.FunctionParams.Equals(B.FunctionParams, ESearchCase::CaseSensitive);
}
