#include "UObject/NameTypes.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace
{
	// Index 0 is "None" in both tables. The comparison table is keyed by the folded text, the
	// display table by the exact text.
	class FNameTable
	{
	public:
		FNameTable()
		{
			Entries.emplace_back(u"None");
			Folded.emplace(u"none", 0);
			Exact.emplace(u"None", 0);
		}

		// Never destroyed: names are made and read by static destructors too.
		static FNameTable& Get()
		{
			static FNameTable* Table = new FNameTable;
			return *Table;
		}

		void Find(const std::u16string& Text, uint32& OutComparison, uint32& OutDisplay)
		{
			std::lock_guard Lock(Mutex);
			std::u16string Key = Text;
			for (TCHAR& Character : Key) Character = UE::String::ToLower(Character);
			auto [FoldedIt, bNewComparison] = Folded.emplace(Key, 0);
			auto [ExactIt, bNewDisplay] = Exact.emplace(Text, 0);
			if (bNewDisplay)
			{
				ExactIt->second = uint32(Entries.size());
				Entries.push_back(Text);
			}
			if (bNewComparison) FoldedIt->second = ExactIt->second;
			OutComparison = FoldedIt->second;
			OutDisplay = ExactIt->second;
		}

		std::u16string Text(uint32 Index)
		{
			std::lock_guard Lock(Mutex);
			return Entries[Index];
		}

	private:
		std::mutex Mutex;
		std::deque<std::u16string> Entries;
		std::unordered_map<std::u16string, uint32> Folded;
		std::unordered_map<std::u16string, uint32> Exact;
	};

	// Splits "Base_12" into "Base" and 13; a suffix with a leading zero or out of range is text.
	void SplitNumber(std::u16string& Text, int32& OutNumber)
	{
		OutNumber = NAME_NO_NUMBER_INTERNAL;
		const size_t Underscore = Text.rfind(u'_');
		if (Underscore == std::u16string::npos || Underscore == 0 || Underscore + 1 == Text.size()) return;
		const size_t Digits = Text.size() - Underscore - 1;
		if (Digits > 10 || (Digits > 1 && Text[Underscore + 1] == u'0')) return;
		int64 Value = 0;
		for (size_t Index = Underscore + 1; Index < Text.size(); ++Index)
		{
			if (Text[Index] < u'0' || Text[Index] > u'9') return;
			Value = Value * 10 + (Text[Index] - u'0');
		}
		if (Value >= 0x7fffffff) return;
		OutNumber = NAME_EXTERNAL_TO_INTERNAL(int32(Value));
		Text.resize(Underscore);
	}
}

FName::FName(const TCHAR* Name)
{
	std::u16string Text = Name ? Name : u"";
	if (Text.empty()) return;
	SplitNumber(Text, Number);
	FNameTable::Get().Find(Text, ComparisonIndex, DisplayIndex);
}

FName::FName(const TCHAR* Name, int32 InNumber) : Number(InNumber)
{
	const std::u16string Text = Name ? Name : u"";
	if (!Text.empty()) FNameTable::Get().Find(Text, ComparisonIndex, DisplayIndex);
}

FString FName::GetPlainNameString() const
{
	return FString(FNameTable::Get().Text(DisplayIndex));
}

FString FName::ToString() const
{
	FString Result = GetPlainNameString();
	if (Number != NAME_NO_NUMBER_INTERNAL) Result += FString::Printf(TEXT("_%d"), NAME_INTERNAL_TO_EXTERNAL(Number));
	return Result;
}

bool FName::LexicalLess(const FName& Other) const
{
	const int32 Order = GetPlainNameString().Compare(Other.GetPlainNameString(), ESearchCase::IgnoreCase);
	return Order != 0 ? Order < 0 : Number < Other.Number;
}

FString FName::NameToDisplayString(const FString& Name, bool bIsBool)
{
	const std::u16string& Text = Name.ToStdString();
	auto IsUpper = [](TCHAR C) { return C >= u'A' && C <= u'Z'; };
	auto IsLower = [](TCHAR C) { return C >= u'a' && C <= u'z'; };
	auto IsDigit = [](TCHAR C) { return C >= u'0' && C <= u'9'; };
	// A space goes before each run of capitals and digits; a lower-case letter ends a run.
	std::u16string Out;
	bool bInARun = false;
	bool bWasSpace = false;
	bool bWasNumber = false;
	for (size_t Index = 0; Index < Text.size(); ++Index)
	{
		TCHAR Character = Text[Index];
		const bool bDigit = IsDigit(Character);
		if (Index == 0 && bIsBool && Character == u'b' && Text.size() > 1 && IsUpper(Text[1])) continue;
		if ((IsUpper(Character) || bDigit) && !bInARun && !bWasNumber)
		{
			if (!bWasSpace && !Out.empty())
			{
				Out += u' ';
				bWasSpace = true;
			}
			bInARun = true;
		}
		if (IsLower(Character)) bInARun = false;
		if (Character == u'_')
		{
			Character = u' ';
			bInARun = true;
		}
		if (Out.empty() || (!bDigit && bWasSpace)) Character = UE::String::ToUpper(Character);
		bWasSpace = Character == u' ';
		bWasNumber = bDigit;
		Out += Character;
	}
	return FString(Out);
}
