// The pieces of the engine's property text form shared by every property kind.
#pragma once

#include "CoreMinimal.h"

namespace UE::PropertyText
{
	const TCHAR* SkipSpaces(const TCHAR* Buffer);
	// "text" with \" \\ \n \r \t escapes.
	void AppendQuoted(FString& Out, const FString& Text);
	// Reads a quoted string; nullptr when Buffer does not start one or it is not closed.
	const TCHAR* ReadQuoted(const TCHAR* Buffer, FString& Out);
	// Reads up to the next ',' or ')' outside parentheses and quotes, trimmed; at top level
	// (without PPF_Delimited) to the end.
	const TCHAR* ReadToken(const TCHAR* Buffer, FString& Out, bool bDelimited);
	// Reads a quoted string, or a token when unquoted.
	const TCHAR* ReadString(const TCHAR* Buffer, FString& Out, bool bDelimited);
}
