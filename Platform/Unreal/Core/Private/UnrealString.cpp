#include "Containers/UnrealString.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cwchar>

namespace
{
	bool SameChar(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
	{
		return SearchCase == ESearchCase::CaseSensitive ? A == B : UE::String::ToLower(A) == UE::String::ToLower(B);
	}

	bool MatchesAt(const std::u16string& Text, size_t Position, const std::u16string& Part, ESearchCase::Type SearchCase)
	{
		if (Position + Part.size() > Text.size()) return false;
		for (size_t Index = 0; Index < Part.size(); ++Index)
		{
			if (!SameChar(Text[Position + Index], Part[Index], SearchCase)) return false;
		}
		return true;
	}

	bool IsSpace(TCHAR Character)
	{
		return Character == u' ' || Character == u'\t' || Character == u'\n' || Character == u'\r' || Character == u'\v' || Character == u'\f';
	}

	std::u16string Widen(const std::string& Text)
	{
		return std::u16string(Text.begin(), Text.end());
	}

	// Formats one conversion with the C library, given its narrow specification.
	template <typename... Args>
	std::string FormatOne(const std::string& Spec, Args... Values)
	{
		const int Size = std::snprintf(nullptr, 0, Spec.c_str(), Values...);
		std::string Out(Size > 0 ? Size : 0, '\0');
		if (Size > 0) std::snprintf(Out.data(), Out.size() + 1, Spec.c_str(), Values...);
		return Out;
	}

	void AppendInteger(std::u16string& Out, int Value)
	{
		char Digits[16];
		const char* End = std::to_chars(Digits, Digits + sizeof(Digits), Value).ptr;
		Out.append(static_cast<const char*>(Digits), End);
	}

	std::u16string FormatVarArgs(const TCHAR* Format, va_list Args)
	{
		std::u16string Out;
		for (const TCHAR* Cursor = Format; *Cursor; ++Cursor)
		{
			if (*Cursor != u'%')
			{
				Out += *Cursor;
				continue;
			}
			std::string Spec = "%";
			++Cursor;
			if (*Cursor == u'%') { Out += u'%'; continue; }
			bool bLeftAlign = false;
			while (*Cursor == u'-' || *Cursor == u'+' || *Cursor == u' ' || *Cursor == u'0' || *Cursor == u'#')
			{
				bLeftAlign |= *Cursor == u'-';
				Spec += char(*Cursor++);
			}
			int Width = 0;
			if (*Cursor == u'*') { Width = va_arg(Args, int); Spec += std::to_string(Width); ++Cursor; }
			while (*Cursor >= u'0' && *Cursor <= u'9') { Width = Width * 10 + (*Cursor - u'0'); Spec += char(*Cursor++); }
			int Precision = -1;
			if (*Cursor == u'.')
			{
				Spec += char(*Cursor++);
				Precision = 0;
				if (*Cursor == u'*') { Precision = va_arg(Args, int); Spec += std::to_string(Precision); ++Cursor; }
				while (*Cursor >= u'0' && *Cursor <= u'9') { Precision = Precision * 10 + (*Cursor - u'0'); Spec += char(*Cursor++); }
			}
			std::string Length;
			while (*Cursor == u'h' || *Cursor == u'l' || *Cursor == u'z' || *Cursor == u'j' || *Cursor == u't' || *Cursor == u'L')
			{
				Length += char(*Cursor++);
			}
			const TCHAR Conversion = *Cursor;
			if (!Conversion) break;
			switch (Conversion)
			{
			case u'd': case u'i':
				if (Spec.size() == 1 && Length.empty())
				{
					// A plain %d, the common case, skips the C library's parsing of the conversion.
					AppendInteger(Out, va_arg(Args, int));
					break;
				}
				Spec += Length + char(Conversion);
				if (Length == "ll" || Length == "j") Out += Widen(FormatOne(Spec, va_arg(Args, long long)));
				else if (Length == "l" || Length == "z" || Length == "t") Out += Widen(FormatOne(Spec, va_arg(Args, long)));
				else Out += Widen(FormatOne(Spec, va_arg(Args, int)));
				break;
			case u'u': case u'x': case u'X': case u'o':
				Spec += Length + char(Conversion);
				if (Length == "ll" || Length == "j") Out += Widen(FormatOne(Spec, va_arg(Args, unsigned long long)));
				else if (Length == "l" || Length == "z" || Length == "t") Out += Widen(FormatOne(Spec, va_arg(Args, unsigned long)));
				else Out += Widen(FormatOne(Spec, va_arg(Args, unsigned int)));
				break;
			case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': case u'a': case u'A':
				Spec += char(Conversion);
				Out += Widen(FormatOne(Spec, va_arg(Args, double)));
				break;
			case u'c':
			{
				std::u16string Piece(1, TCHAR(va_arg(Args, int)));
				const size_t Pad = Width > 1 ? size_t(Width - 1) : 0;
				Out += bLeftAlign ? Piece + std::u16string(Pad, u' ') : std::u16string(Pad, u' ') + Piece;
				break;
			}
			case u's':
			{
				const TCHAR* Text = va_arg(Args, const TCHAR*);
				std::u16string Piece = Text ? Text : u"(null)";
				if (Precision >= 0 && Piece.size() > size_t(Precision)) Piece.resize(Precision);
				const size_t Pad = Width > int(Piece.size()) ? size_t(Width) - Piece.size() : 0;
				Out += bLeftAlign ? Piece + std::u16string(Pad, u' ') : std::u16string(Pad, u' ') + Piece;
				break;
			}
			case u'p':
				Out += Widen(FormatOne("%p", va_arg(Args, void*)));
				break;
			default:
				Out += u'%';
				Out += Conversion;
				break;
			}
		}
		return Out;
	}
}

FString::FString(const ANSICHAR* Text)
{
	if (!Text) return;
	for (const ANSICHAR* Cursor = Text; *Cursor; ++Cursor) Data += TCHAR(static_cast<unsigned char>(*Cursor));
}

FString FString::operator/(const FString& Other) const
{
	FString Result(*this);
	if (!Result.IsEmpty() && !Result.EndsWith(TEXT("/")) && !Other.StartsWith(TEXT("/"))) Result += TEXT("/");
	Result += Other;
	return Result;
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	return Data.size() == Other.Data.size() && MatchesAt(Data, 0, Other.Data, SearchCase);
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	const size_t Common = std::min(Data.size(), Other.Data.size());
	for (size_t Index = 0; Index < Common; ++Index)
	{
		TCHAR A = Data[Index];
		TCHAR B = Other.Data[Index];
		if (SearchCase == ESearchCase::IgnoreCase)
		{
			A = UE::String::ToLower(A);
			B = UE::String::ToLower(B);
		}
		if (A != B) return A < B ? -1 : 1;
	}
	if (Data.size() == Other.Data.size()) return 0;
	return Data.size() < Other.Data.size() ? -1 : 1;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type SearchCase) const
{
	return !Prefix.IsEmpty() && MatchesAt(Data, 0, Prefix.Data, SearchCase);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type SearchCase) const
{
	return !Suffix.IsEmpty() && Suffix.Data.size() <= Data.size() && MatchesAt(Data, Data.size() - Suffix.Data.size(), Suffix.Data, SearchCase);
}

int32 FString::Find(const FString& SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir, int32 StartPosition) const
{
	// As the engine documents it: an empty text is found at the start position, clamped.
	if (SubStr.IsEmpty())
	{
		if (StartPosition == INDEX_NONE) return SearchDir == ESearchDir::FromStart ? 0 : Len();
		return std::clamp(StartPosition, 0, Len());
	}
	if (SubStr.Data.size() > Data.size()) return INDEX_NONE;
	const int32 LastStart = Len() - SubStr.Len();
	if (SearchDir == ESearchDir::FromStart)
	{
		for (int32 Position = std::max(StartPosition, 0); Position <= LastStart; ++Position)
		{
			if (MatchesAt(Data, Position, SubStr.Data, SearchCase)) return Position;
		}
	}
	else
	{
		const int32 First = StartPosition == INDEX_NONE ? LastStart : std::min(StartPosition - SubStr.Len(), LastStart);
		for (int32 Position = First; Position >= 0; --Position)
		{
			if (MatchesAt(Data, Position, SubStr.Data, SearchCase)) return Position;
		}
	}
	return INDEX_NONE;
}

bool FString::FindChar(TCHAR Character, int32& Index) const
{
	const size_t Found = Data.find(Character);
	Index = Found == std::u16string::npos ? INDEX_NONE : int32(Found);
	return Index != INDEX_NONE;
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
	FString Result(*this);
	Result.ReplaceInline(From, To, SearchCase);
	return Result;
}

int32 FString::ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase)
{
	const std::u16string Needle = From ? From : u"";
	const std::u16string Replacement = To ? To : u"";
	if (Needle.empty()) return 0;
	std::u16string Out;
	int32 Count = 0;
	for (size_t Position = 0; Position < Data.size();)
	{
		if (MatchesAt(Data, Position, Needle, SearchCase))
		{
			Out += Replacement;
			Position += Needle.size();
			++Count;
		}
		else
		{
			Out += Data[Position++];
		}
	}
	Data = std::move(Out);
	return Count;
}

bool FString::Split(const FString& Separator, FString* LeftPart, FString* RightPart, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir) const
{
	const int32 Position = Find(Separator, SearchCase, SearchDir);
	if (Position == INDEX_NONE) return false;
	if (LeftPart) *LeftPart = Left(Position);
	if (RightPart) *RightPart = Mid(Position + Separator.Len());
	return true;
}

int32 FString::ParseIntoArray(TArray<FString>& Out, const TCHAR* Delimiter, bool bCullEmpty) const
{
	Out.Reset();
	const std::u16string Separator = Delimiter ? Delimiter : u"";
	if (Separator.empty())
	{
		if (!IsEmpty()) Out.Add(*this);
		return Out.Num();
	}
	size_t Start = 0;
	while (true)
	{
		const size_t Found = Data.find(Separator, Start);
		const std::u16string Piece = Data.substr(Start, Found == std::u16string::npos ? std::u16string::npos : Found - Start);
		if (!bCullEmpty || !Piece.empty()) Out.Add(FString(Piece));
		if (Found == std::u16string::npos) break;
		Start = Found + Separator.size();
	}
	return Out.Num();
}

FString FString::Left(int32 Count) const
{
	return FString(Data.substr(0, size_t(std::clamp(Count, 0, Len()))));
}

FString FString::Right(int32 Count) const
{
	const int32 Kept = std::clamp(Count, 0, Len());
	return FString(Data.substr(size_t(Len() - Kept)));
}

FString FString::Mid(int32 Start, int32 Count) const
{
	const int32 First = std::clamp(Start, 0, Len());
	const int32 Kept = std::clamp(Count, 0, Len() - First);
	return FString(Data.substr(size_t(First), size_t(Kept)));
}

FString FString::ToUpper() const
{
	FString Result(*this);
	for (TCHAR& Character : Result.Data) Character = UE::String::ToUpper(Character);
	return Result;
}

FString FString::ToLower() const
{
	FString Result(*this);
	for (TCHAR& Character : Result.Data) Character = UE::String::ToLower(Character);
	return Result;
}

FString FString::TrimStart() const
{
	size_t First = 0;
	while (First < Data.size() && IsSpace(Data[First])) ++First;
	return FString(Data.substr(First));
}

FString FString::TrimEnd() const
{
	size_t End = Data.size();
	while (End > 0 && IsSpace(Data[End - 1])) --End;
	return FString(Data.substr(0, End));
}

FString FString::TrimStartAndEnd() const
{
	return TrimStart().TrimEnd();
}

bool FString::IsNumeric() const
{
	if (Data.empty()) return false;
	size_t Index = Data[0] == u'-' || Data[0] == u'+' ? 1 : 0;
	bool bDigit = false;
	bool bDot = false;
	for (; Index < Data.size(); ++Index)
	{
		if (Data[Index] == u'.' && !bDot) bDot = true;
		else if (Data[Index] >= u'0' && Data[Index] <= u'9') bDigit = true;
		else return false;
	}
	return bDigit;
}

void FString::PathAppend(const TCHAR* Str, int32 StrLength)
{
	if (StrLength <= 0)
	{
		return;
	}
	const bool bThisEndsWithSeparator = !Data.empty() && (Data.back() == u'/' || Data.back() == u'\\');
	if (!Data.empty() && !bThisEndsWithSeparator && Str[0] != u'/')
	{
		Data.push_back(u'/');
	}
	Data.append(Str, StrLength);
}

FString FString::Printf(const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	FString Result(FormatVarArgs(Format, Args));
	va_end(Args);
	return Result;
}

FString FString::FromInt(int32 Value)
{
	return FString(Widen(std::to_string(Value)));
}

FString FString::SanitizeFloat(double Value, int32 MinFractionalDigits)
{
	std::string Text = FormatOne("%f", Value);
	const size_t Dot = Text.find('.');
	if (Dot != std::string::npos)
	{
		size_t Keep = Text.size();
		while (Keep > Dot + 1 + size_t(std::max(MinFractionalDigits, 0)) && Text[Keep - 1] == '0') --Keep;
		Text.resize(Keep);
		if (Text.back() == '.') Text.pop_back();
	}
	return FString(Widen(Text));
}

FString UE::String::VPrintf(const TCHAR* Format, va_list Args)
{
	return FString(FormatVarArgs(Format, Args));
}

uint32 GetTypeHash(const FString& Text)
{
	// FNV-1a over the folded text, so that strings equal under == hash equal.
	uint32 Hash = 2166136261u;
	for (const TCHAR Character : Text.ToStdString())
	{
		Hash = (Hash ^ UE::String::ToLower(Character)) * 16777619u;
	}
	return Hash;
}

FString BytesToHex(const uint8* In, int32 Count)
{
	static const TCHAR Digits[] = TEXT("0123456789ABCDEF");
	FString Result;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Result.AppendChar(Digits[In[Index] >> 4]);
		Result.AppendChar(Digits[In[Index] & 0x0F]);
	}
	return Result;
}
