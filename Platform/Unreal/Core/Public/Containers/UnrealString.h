// FString: UTF-16 text. As in the engine, ==, <, Find, Replace, StartsWith, EndsWith, Contains and
// the hash ignore case by default; Equals and Compare are case-sensitive unless told otherwise.
// Case folding is ASCII-only, as the engine's.
#pragma once

#include "Containers/Array.h"
#include "Containers/StringConv.h"

#include <cstdarg>
#include <string>

namespace ESearchCase
{
	enum Type { CaseSensitive, IgnoreCase };
}

namespace ESearchDir
{
	enum Type { FromStart, FromEnd };
}

class CORE_API FString
{
public:
	FString() = default;
	FString(const TCHAR* Text) : Data(Text ? Text : u"") {}
	FString(const ANSICHAR* Text);
	FString(int32 Count, const TCHAR* Text) : Data(Text, Count) {}
	explicit FString(std::u16string Text) : Data(std::move(Text)) {}

	const TCHAR* operator*() const { return Data.c_str(); }
	int32 Len() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	void Empty() { Data.clear(); }
	void Reset() { Data.clear(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }
	TCHAR& operator[](int32 Index) { check(IsValidIndex(Index)); return Data[Index]; }
	const TCHAR& operator[](int32 Index) const { check(IsValidIndex(Index)); return Data[Index]; }
	const std::u16string& ToStdString() const { return Data; }

	FString& Append(const FString& Text) { Data += Text.Data; return *this; }
	FString& Append(const TCHAR* Text) { Data += Text; return *this; }
	FString& AppendChar(TCHAR Character) { Data += Character; return *this; }
	FString& operator+=(const FString& Text) { return Append(Text); }
	FString& operator+=(const TCHAR* Text) { return Append(Text); }
	FString& operator+=(TCHAR Character) { return AppendChar(Character); }
	// Joins two path parts with one "/".
	FString operator/(const FString& Other) const;

	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return Find(SubStr, SearchCase) != INDEX_NONE;
	}
	bool FindChar(TCHAR Character, int32& Index) const;
	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	int32 ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool Split(const FString& Separator, FString* Left, FString* Right, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart) const;
	int32 ParseIntoArray(TArray<FString>& Out, const TCHAR* Delimiter, bool bCullEmpty = true) const;

	// Appends a path part, with a "/" between only where neither side has one.
	void PathAppend(const TCHAR* Str, int32 StrLength);

	FString Left(int32 Count) const;
	FString Right(int32 Count) const;
	FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
	FString LeftChop(int32 Count) const { return Left(Len() - Count); }
	void LeftInline(int32 Count) { *this = Left(Count); }
	// Count characters from Index, as many as there are.
	void RemoveAt(int32 Index, int32 Count = 1) { *this = Left(Index) + Mid(Index + Count); }
	FString RightChop(int32 Count) const { return Right(Len() - Count); }
	FString ToUpper() const;
	FString ToLower() const;
	FString TrimStartAndEnd() const;
	FString TrimStart() const;
	FString TrimEnd() const;
	bool IsNumeric() const;

	// printf with TCHAR formats: %s takes a const TCHAR*, the rest as in C.
	static FString Printf(const TCHAR* Format, ...);
	static FString FromInt(int32 Value);
	// Fixed six decimals, trailing zeros dropped down to MinFractionalDigits.
	static FString SanitizeFloat(double Value, int32 MinFractionalDigits = 1);

	friend bool operator==(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
	friend bool operator!=(const FString& A, const FString& B) { return !(A == B); }
	friend bool operator<(const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; }
	friend bool operator==(const FString& A, const TCHAR* B) { return A == FString(B); }
	friend bool operator!=(const FString& A, const TCHAR* B) { return !(A == FString(B)); }
	friend FString operator+(const FString& A, const FString& B) { FString Result(A); Result += B; return Result; }
	friend FString operator+(const FString& A, const TCHAR* B) { FString Result(A); Result += B; return Result; }
	friend FString operator+(const TCHAR* A, const FString& B) { FString Result(A); Result += B; return Result; }

private:
	std::u16string Data;
};

CORE_API uint32 GetTypeHash(const FString& Text);
// Two upper-case hexadecimal digits per byte, in order, without a prefix.
CORE_API FString BytesToHex(const uint8* In, int32 Count);

namespace UE::String
{
	// FString::Printf with the arguments in a va_list.
	CORE_API FString VPrintf(const TCHAR* Format, va_list Args);

	// ASCII-only case folding, as the engine's character functions.
	constexpr TCHAR ToUpper(TCHAR Character) { return Character >= u'a' && Character <= u'z' ? TCHAR(Character - 32) : Character; }
	constexpr TCHAR ToLower(TCHAR Character) { return Character >= u'A' && Character <= u'Z' ? TCHAR(Character + 32) : Character; }
}
