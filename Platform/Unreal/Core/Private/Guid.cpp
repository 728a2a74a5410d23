#include "Misc/Guid.h"

#include <random>

FGuid FGuid::NewGuid()
{
	static thread_local std::mt19937_64 Generator{std::random_device{}()};
	FGuid Guid;
	while (!Guid.IsValid())
	{
		const uint64 First = Generator();
		const uint64 Second = Generator();
		Guid = FGuid(uint32(First >> 32), uint32(First), uint32(Second >> 32), uint32(Second));
	}
	return Guid;
}

bool FGuid::Parse(const FString& Text, FGuid& OutGuid)
{
	FString Digits = Text.TrimStartAndEnd();
	if (Digits.StartsWith(TEXT("{")) && Digits.EndsWith(TEXT("}"))) Digits = Digits.Mid(1, Digits.Len() - 2);
	if (Digits.Len() == 36)
	{
		if (Digits[8] != u'-' || Digits[13] != u'-' || Digits[18] != u'-' || Digits[23] != u'-') return false;
		Digits = Digits.Replace(TEXT("-"), TEXT(""));
	}
	if (Digits.Len() != 32) return false;
	uint32 Words[4] = {};
	for (int32 Index = 0; Index < 32; ++Index)
	{
		const TCHAR Character = UE::String::ToUpper(Digits[Index]);
		uint32 Value;
		if (Character >= u'0' && Character <= u'9') Value = Character - u'0';
		else if (Character >= u'A' && Character <= u'F') Value = Character - u'A' + 10;
		else return false;
		Words[Index / 8] = (Words[Index / 8] << 4) | Value;
	}
	OutGuid = FGuid(Words[0], Words[1], Words[2], Words[3]);
	return true;
}

FString FGuid::ToString(EGuidFormats Format) const
{
	FString Result;
	switch (Format)
	{
	case EGuidFormats::Digits:
	case EGuidFormats::DigitsLower:
		Result = FString::Printf(TEXT("%08X%08X%08X%08X"), A, B, C, D);
		break;
	default:
		Result = FString::Printf(TEXT("%08X-%04X-%04X-%04X-%04X%08X"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
		break;
	}
	if (Format == EGuidFormats::DigitsLower || Format == EGuidFormats::DigitsWithHyphensLower) Result = Result.ToLower();
	if (Format == EGuidFormats::DigitsWithHyphensInBraces) Result = TEXT("{") + Result + TEXT("}");
	return Result;
}
