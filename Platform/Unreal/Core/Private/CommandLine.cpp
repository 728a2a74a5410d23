/*
 * Stores one command line for the process and searches lines for switches. FParse::Param looks
 * only at the stream it is given, not at the stored line.
 */
#include "Misc/CommandLine.h"

#include "Misc/Parse.h"

namespace
{
	FString& StoredCommandLine()
	{
		static FString CommandLine;
		return CommandLine;
	}

	bool IsSpace(TCHAR Character) { return Character == u' ' || Character == u'\t'; }
}

const TCHAR* FCommandLine::Get()
{
	// Points into the stored string, so it should not be kept across a Set.
	return *StoredCommandLine();
}

bool FCommandLine::Set(const TCHAR* NewCommandLine)
{
	StoredCommandLine() = NewCommandLine;
	return true;
}

bool FParse::Param(const TCHAR* Stream, const TCHAR* Param)
{
	const FString Wanted(Param);
	const FString Line(Stream);
	int32 Index = 0;
	while (Index < Line.Len())
	{
		while (Index < Line.Len() && IsSpace(Line[Index])) ++Index;
		const int32 Start = Index;
		while (Index < Line.Len() && !IsSpace(Line[Index])) ++Index;
		const FString Word = Line.Mid(Start, Index - Start);
		// The whole word must match: for "log", both "-log" and "/log" are found, but "-log=1" is
		// not.
		if (Word.Len() > 1 && (Word[0] == u'-' || Word[0] == u'/') && Word.Mid(1) == Wanted)
		{
			return true;
		}
	}
	return false;
}
