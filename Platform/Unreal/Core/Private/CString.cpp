/*
 * Turns TCHAR text into numbers and formats text into a caller's buffer, reporting bad input
 * through the return value.
 */
#include "Misc/CString.h"

#include "Containers/UnrealString.h"

#include <algorithm>
#include <charconv>
#include <string>

int32 FCString::Atoi(const TCHAR* String)
{
	int64 Value = 0;
	bool bNegative = false;
	const TCHAR* Char = String;
	while (Char && (*Char == ' ' || *Char == '\t')) ++Char;
	if (Char && (*Char == '-' || *Char == '+')) bNegative = *Char++ == '-';
	// Stopping once Value passes INT32_MAX keeps the int64 from overflowing on long input:
	// 99999999999 stops at 9999999999 and is clamped below.
	for (; Char && *Char >= '0' && *Char <= '9' && Value <= INT32_MAX; ++Char) Value = Value * 10 + (*Char - '0');
	// The negative limit is one larger, so that -2147483648 comes out exactly.
	if (Value > INT32_MAX) Value = bNegative ? int64(INT32_MAX) + 1 : INT32_MAX;
	return static_cast<int32>(bNegative ? -Value : Value);
}

float FCString::Atof(const TCHAR* String)
{
	std::string Narrow;
	for (const TCHAR* Char = String; Char && *Char; ++Char)
	{
		Narrow.push_back(*Char < 128 ? char(*Char) : '?');
	}
	const size_t Start = Narrow.find_first_not_of(" \t");
	if (Start == std::string::npos) return 0.0f;
	const char* First = Narrow.data() + Start;
	// from_chars takes a leading minus but no plus.
	if (*First == '+') ++First;
	float Value = 0.0f;
	const std::from_chars_result Result = std::from_chars(First, Narrow.data() + Narrow.size(), Value);
	return Result.ec == std::errc() ? Value : 0.0f;
}

int32 FCString::GetVarArgs(TCHAR* Dest, SIZE_T DestSize, const TCHAR*& Fmt, va_list ArgPtr)
{
	// DestSize - 1 below would wrap around for zero.
	if (DestSize == 0) return -1;
	const FString Text = UE::String::VPrintf(Fmt, ArgPtr);
	const SIZE_T Length = std::min<SIZE_T>(SIZE_T(Text.Len()), DestSize - 1);
	for (SIZE_T Index = 0; Index < Length; ++Index) Dest[Index] = Text[int32(Index)];
	Dest[Length] = 0;
	// A cut text is still terminated but returns -1: "abcdef" into 4 characters leaves "abc".
	return Length == SIZE_T(Text.Len()) ? int32(Length) : -1;
}
