// INumericTypeInterface: how a numeric widget writes its value as text and reads typed text
// back. The default one writes FText::AsNumber without grouping, at the widget's fractional
// digits for floating types and none for integers. It reads a plain number for floating types;
// for integers an integer of the culture, else an invariant one, else a simple arithmetic
// expression, rounded. Text that reads as none of these gives nothing. TNumericUnitTypeInterface
// adds a unit: its definitions are in NumericUnitTypeInterface.inl, which its users include.
#pragma once

#include "CoreMinimal.h"
#include "Math/UnitConversion.h"

#include <cstdlib>
#include <type_traits>

template <typename NumericType>
struct INumericTypeInterface
{
	virtual ~INumericTypeInterface() = default;

	virtual int32 GetMinFractionalDigits() const = 0;
	virtual int32 GetMaxFractionalDigits() const = 0;
	virtual void SetMinFractionalDigits(const TAttribute<TOptional<int32>>& NewValue) = 0;
	virtual void SetMaxFractionalDigits(const TAttribute<TOptional<int32>>& NewValue) = 0;

	virtual FString ToString(const NumericType& Value) const = 0;
	virtual TOptional<NumericType> FromString(const FString& InString, const NumericType& ExistingValue) = 0;
	virtual bool IsCharacterValid(TCHAR InChar) const = 0;
};

namespace NumericTextDetail
{
	// A whole number: a sign and digits, with the culture's grouping separators when bCulture.
	SLATE_API TOptional<double> ParseInteger(const FString& Text, bool bCulture);
	// A simple arithmetic expression (+ - * / % ^ and brackets) of decimal numbers; unset when
	// the text is not one or divides by zero.
	SLATE_API TOptional<double> EvaluateExpression(const FString& Text);
}

template <typename NumericType>
struct TDefaultNumericTypeInterface : INumericTypeInterface<NumericType>
{
	static constexpr int32 DefaultMinFractionalDigits = 1;
	static constexpr int32 DefaultMaxFractionalDigits = 6;

	int32 GetMinFractionalDigits() const override { return MinFractionalDigits; }
	int32 GetMaxFractionalDigits() const override { return MaxFractionalDigits; }
	void SetMinFractionalDigits(const TAttribute<TOptional<int32>>& NewValue) override
	{
		MinFractionalDigits = FMath::Max(0, NewValue.Get().Get(DefaultMinFractionalDigits));
	}
	void SetMaxFractionalDigits(const TAttribute<TOptional<int32>>& NewValue) override
	{
		MaxFractionalDigits = FMath::Max(0, NewValue.Get().Get(DefaultMaxFractionalDigits));
	}

	FString ToString(const NumericType& Value) const override
	{
		FNumberFormattingOptions Options;
		Options.SetUseGrouping(false);
		if constexpr (std::is_integral_v<NumericType>)
		{
			Options.SetMinimumFractionalDigits(0).SetMaximumFractionalDigits(0);
			if constexpr (std::is_signed_v<NumericType>)
			{
				return FText::AsNumber(int64(Value), &Options).ToString();
			}
			else
			{
				return FText::AsNumber(uint64(Value), &Options).ToString();
			}
		}
		else
		{
			Options.SetMinimumFractionalDigits(MinFractionalDigits).SetMaximumFractionalDigits(FMath::Max(MinFractionalDigits, MaxFractionalDigits));
			return FText::AsNumber(double(Value), &Options).ToString();
		}
	}

	TOptional<NumericType> FromString(const FString& InString, const NumericType&) override
	{
		const FString Trimmed = InString.TrimStartAndEnd();
		if (Trimmed.IsEmpty()) return TOptional<NumericType>();
		if constexpr (std::is_integral_v<NumericType>)
		{
			// As the engine reads: an integer of the culture, else an invariant one, else an expression.
			if (const TOptional<double> Whole = NumericTextDetail::ParseInteger(Trimmed, true)) return ClampToType(*Whole);
			if (const TOptional<double> Whole = NumericTextDetail::ParseInteger(Trimmed, false)) return ClampToType(*Whole);
			if (const TOptional<double> Result = NumericTextDetail::EvaluateExpression(Trimmed))
			{
				return ClampToType(FMath::RoundToDouble(*Result));
			}
			return TOptional<NumericType>();
		}
		else
		{
			for (int32 Index = 0; Index < Trimmed.Len(); ++Index)
			{
				if (!IsCharacterValid(Trimmed[Index])) return TOptional<NumericType>();
			}
			const std::string Narrow(TCHAR_TO_UTF8(*Trimmed));
			char* End = nullptr;
			const double Parsed = std::strtod(Narrow.c_str(), &End);
			if (End != Narrow.c_str() + Narrow.size() || !FMath::IsFinite(Parsed)) return TOptional<NumericType>();
			return NumericType(Parsed);
		}
	}

	bool IsCharacterValid(TCHAR InChar) const override
	{
		if constexpr (std::is_integral_v<NumericType>)
		{
			// The digits, the expression operators and brackets, and the culture's separators.
			static const TCHAR Valid[] = TEXT("1234567890()-+=\\/.,*^%");
			if (InChar == 0) return false;
			for (const TCHAR* Candidate = Valid; *Candidate; ++Candidate)
			{
				if (*Candidate == InChar) return true;
			}
			return false;
		}
		else
		{
			return (InChar >= TEXT('0') && InChar <= TEXT('9')) || InChar == TEXT('.') || InChar == TEXT('-') || InChar == TEXT('+') || InChar == TEXT('e') ||
				InChar == TEXT('E') || InChar == TEXT(' ');
		}
	}

private:
	static TOptional<NumericType> ClampToType(double Value)
	{
		if (!FMath::IsFinite(Value)) return TOptional<NumericType>();
		return NumericType(FMath::Clamp(Value, double(TNumericLimits<NumericType>::Lowest()), double(TNumericLimits<NumericType>::Max())));
	}

	int32 MinFractionalDigits = DefaultMinFractionalDigits;
	int32 MaxFractionalDigits = DefaultMaxFractionalDigits;
};

// A number in a unit: written with the unit's display string, read back from a bare number (in
// the underlying unit) or a number followed by a unit of the same kind, which is converted.
template <typename NumericType>
struct TNumericUnitTypeInterface : TDefaultNumericTypeInterface<NumericType>
{
	// The unit the value is held in.
	const EUnit UnderlyingUnits;
	// The unit the value is shown in, when not the underlying one.
	TOptional<EUnit> UserDisplayUnits;
	TOptional<EUnit> FixedDisplayUnits;

	TNumericUnitTypeInterface(EUnit InUnits);

	FString ToString(const NumericType& Value) const override;
	TOptional<NumericType> FromString(const FString& InString, const NumericType& InExistingValue) override;
	bool IsCharacterValid(TCHAR InChar) const override;
};
