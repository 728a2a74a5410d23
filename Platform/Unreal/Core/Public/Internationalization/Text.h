// FText: display text. Texts made by LOCTEXT/NSLOCTEXT carry their namespace and key; this
// stand-in has one culture (en), so the display string is the source string.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Misc/Optional.h"
#include "UObject/NameTypes.h"

#include <memory>

enum class ERoundingMode : uint8
{
	HalfToEven,
	HalfFromZero,
	HalfToZero,
	FromZero,
	ToZero,
	ToNegativeInfinity,
	ToPositiveInfinity,
};

enum class ETextComparisonLevel : uint8 { Default, Primary, Secondary, Tertiary, Quaternary, Quinary };

struct CORE_API FNumberFormattingOptions
{
	bool AlwaysSign = false;
	bool UseGrouping = true;
	ERoundingMode RoundingMode = ERoundingMode::HalfToEven;
	int32 MinimumIntegralDigits = 1;
	int32 MaximumIntegralDigits = 324;
	int32 MinimumFractionalDigits = 0;
	int32 MaximumFractionalDigits = 3;

	FNumberFormattingOptions& SetAlwaysSign(bool bValue) { AlwaysSign = bValue; return *this; }
	FNumberFormattingOptions& SetUseGrouping(bool bValue) { UseGrouping = bValue; return *this; }
	FNumberFormattingOptions& SetRoundingMode(ERoundingMode Value) { RoundingMode = Value; return *this; }
	FNumberFormattingOptions& SetMinimumIntegralDigits(int32 Value) { MinimumIntegralDigits = Value; return *this; }
	FNumberFormattingOptions& SetMaximumIntegralDigits(int32 Value) { MaximumIntegralDigits = Value; return *this; }
	FNumberFormattingOptions& SetMinimumFractionalDigits(int32 Value) { MinimumFractionalDigits = Value; return *this; }
	FNumberFormattingOptions& SetMaximumFractionalDigits(int32 Value) { MaximumFractionalDigits = Value; return *this; }

	static const FNumberFormattingOptions& DefaultWithGrouping();
	static const FNumberFormattingOptions& DefaultNoGrouping();
};

class FFormatArgumentValue;
using FFormatNamedArguments = TMap<FString, FFormatArgumentValue>;
using FFormatOrderedArguments = TArray<FFormatArgumentValue>;

class CORE_API FText
{
public:
	FText();

	static const FText& GetEmpty();
	static FText FromString(const FString& Source);
	static FText FromString(FString&& Source);
	static FText FromName(const FName& Name) { return FromString(Name.ToString()); }
	static FText AsCultureInvariant(const FString& Source);
	static FText AsCultureInvariant(FString&& Source);
	// What LOCTEXT and NSLOCTEXT make.
	static FText AsLocalizable_Advanced(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* Source);

	// Formats a number with the en culture: "," between groups of three, "." before the
	// fraction, at most three fractional digits rounded half to even unless options say otherwise.
	static FText AsNumber(double Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(float Value, const FNumberFormattingOptions* Options = nullptr) { return AsNumber(double(Value), Options); }
	static FText AsNumber(int64 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(int32 Value, const FNumberFormattingOptions* Options = nullptr) { return AsNumber(int64(Value), Options); }
	static FText AsNumber(uint64 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(uint32 Value, const FNumberFormattingOptions* Options = nullptr) { return AsNumber(uint64(Value), Options); }

	// Replaces each {Name} or {0} of Format with its argument (numbers as AsNumber writes them);
	// one without an argument is left as written. A backtick before {, } or ` makes it literal.
	// Argument names match case-sensitively.
	static FText Format(const FText& Pattern, const FFormatNamedArguments& Arguments);
	static FText Format(const FText& Pattern, const FFormatOrderedArguments& Arguments);
	template <typename... ArgTypes>
	static FText Format(const FText& Pattern, ArgTypes... Arguments);

	const FString& ToString() const;
	bool IsEmpty() const { return ToString().IsEmpty(); }
	bool IsEmptyOrWhitespace() const { return ToString().TrimStartAndEnd().IsEmpty(); }
	bool IsCultureInvariant() const;
	bool EqualTo(const FText& Other, ETextComparisonLevel = ETextComparisonLevel::Default) const
	{
		return ToString().Equals(Other.ToString(), ESearchCase::CaseSensitive);
	}
	bool EqualToCaseIgnored(const FText& Other) const { return ToString().Equals(Other.ToString(), ESearchCase::IgnoreCase); }
	bool IdenticalTo(const FText& Other) const { return Data == Other.Data || (EqualTo(Other) && IdentityMatches(Other)); }

private:
	friend class FTextInspector;
	struct FData;
	explicit FText(std::shared_ptr<const FData> InData) : Data(std::move(InData)) {}
	bool IdentityMatches(const FText& Other) const;

	std::shared_ptr<const FData> Data;
};

// One argument of FText::Format: a number or a text.
class CORE_API FFormatArgumentValue
{
public:
	FFormatArgumentValue(int32 Value) : Type(EType::Int), IntValue(Value) {}
	FFormatArgumentValue(int64 Value) : Type(EType::Int), IntValue(Value) {}
	FFormatArgumentValue(uint32 Value) : Type(EType::UInt), UIntValue(Value) {}
	FFormatArgumentValue(uint64 Value) : Type(EType::UInt), UIntValue(Value) {}
	FFormatArgumentValue(float Value) : Type(EType::Float), FloatValue(Value) {}
	FFormatArgumentValue(double Value) : Type(EType::Double), DoubleValue(Value) {}
	FFormatArgumentValue(const FText& Value) : Type(EType::Text), TextValue(Value) {}

	FString ToFormattedString() const;

private:
	enum class EType : uint8 { Int, UInt, Float, Double, Text };
	EType Type;
	int64 IntValue = 0;
	uint64 UIntValue = 0;
	float FloatValue = 0.0f;
	double DoubleValue = 0.0;
	FText TextValue;
};

template <typename... ArgTypes>
FText FText::Format(const FText& Pattern, ArgTypes... Arguments)
{
	return FText::Format(Pattern, FFormatOrderedArguments{FFormatArgumentValue(Arguments)...});
}

class CORE_API FTextInspector
{
public:
	static TOptional<FString> GetNamespace(const FText& Text);
	static TOptional<FString> GetKey(const FText& Text);
	static const FString* GetSourceString(const FText& Text);
};
