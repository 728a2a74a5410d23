/*
 * Fills the {Name} placeholders of a pattern from named or numbered arguments. Both Format
 * overloads pass FormatWith a lookup that returns a pointer to the argument, or null if there is
 * none. FormatWith goes through the pattern once and does not scan inserted values again, so
 * braces within an argument stay as they are.
 */
#include "Internationalization/Text.h"
#include "Templates/UnrealTemplate.h"

#include <string>

namespace
{
	// Writes Pattern with each {Name} replaced by what Lookup gives for Name; a name Lookup
	// knows nothing of stays as written.
	template <typename LookupType>
	FText FormatWith(const FText& Pattern, LookupType&& Lookup)
	{
		const FString& Source = Pattern.ToString();
		const int32 Length = Source.Len();
		FString Result;
		for (int32 Index = 0; Index < Length; ++Index)
		{
			const TCHAR Character = Source[Index];
			// A backtick makes the next brace or backtick literal: "`{0`} {0}" with the argument 5
			// gives "{0} 5". Before any other character it is kept as text.
			if (Character == TEXT('`') && Index + 1 < Length && (Source[Index + 1] == TEXT('{') || Source[Index + 1] == TEXT('}') || Source[Index + 1] == TEXT('`')))
			{
				Result.AppendChar(Source[++Index]);
				continue;
			}
			int32 Close = INDEX_NONE;
			if (Character == TEXT('{'))
			{
				for (int32 Search = Index + 1; Search < Length && Close == INDEX_NONE; ++Search)
				{
					// The first closing brace ends the name, so "{a{b}" looks up "a{b".
					if (Source[Search] == TEXT('}')) Close = Search;
				}
			}
			// Covers ordinary characters and also an opening brace that is never closed.
			if (Close == INDEX_NONE)
			{
				Result.AppendChar(Character);
				continue;
			}
			const FString Name = Source.Mid(Index + 1, Close - Index - 1);
			if (const FFormatArgumentValue* Value = Lookup(Name)) Result += Value->ToFormattedString();
			else Result += Source.Mid(Index, Close - Index + 1);
			// Moves to the closing brace; the loop then steps past it.
			Index = Close;
		}
		return FText::FromString(MoveTemp(Result));
	}
}

FString FFormatArgumentValue::ToFormattedString() const
{
	switch (Type)
	{
	// Numbers are formatted with the default options of AsNumber.
	case EType::Int: return FText::AsNumber(IntValue).ToString();
	case EType::UInt: return FText::AsNumber(UIntValue).ToString();
	case EType::Float: return FText::AsNumber(FloatValue).ToString();
	case EType::Double: return FText::AsNumber(DoubleValue).ToString();
	case EType::Text: return TextValue.ToString();
	}
	return FString();
}

FText FText::Format(const FText& Pattern, const FFormatNamedArguments& Arguments)
{
	return FormatWith(Pattern, [&Arguments](const FString& Name) -> const FFormatArgumentValue* {
		for (const auto& Pair : Arguments)
		{
			if (Pair.Key.Equals(Name, ESearchCase::CaseSensitive)) return &Pair.Value;
		}
		return nullptr;
	});
}

FText FText::Format(const FText& Pattern, const FFormatOrderedArguments& Arguments)
{
	return FormatWith(Pattern, [&Arguments](const FString& Name) -> const FFormatArgumentValue* {
		// Nine digits reach at most 999999999, which fits an int32, so the sum below cannot
		// overflow.
		if (Name.IsEmpty() || Name.Len() > 9) return nullptr;
		int32 Index = 0;
		for (int32 Position = 0; Position < Name.Len(); ++Position)
		{
			if (Name[Position] < TEXT('0') || Name[Position] > TEXT('9')) return nullptr;
			// "12" gives 1, then 1 * 10 + 2 = 12. Leading zeros are accepted, so {00} is argument
			// 0.
			Index = Index * 10 + (Name[Position] - TEXT('0'));
		}
		return Arguments.IsValidIndex(Index) ? &Arguments[Index] : nullptr;
	});
}
