// The definitions of TNumericUnitTypeInterface.
#pragma once

#include "Widgets/Input/NumericTypeInterface.h"

template <typename NumericType>
TNumericUnitTypeInterface<NumericType>::TNumericUnitTypeInterface(EUnit InUnits) : UnderlyingUnits(InUnits)
{
}

template <typename NumericType>
FString TNumericUnitTypeInterface<NumericType>::ToString(const NumericType& Value) const
{
	if (UnderlyingUnits == EUnit::Unspecified) return TDefaultNumericTypeInterface<NumericType>::ToString(Value);
	const EUnit Shown = FixedDisplayUnits.IsSet() ? FixedDisplayUnits.GetValue() : UserDisplayUnits.IsSet() ? UserDisplayUnits.GetValue() : UnderlyingUnits;
	const NumericType Converted = FUnitConversion::Convert(Value, UnderlyingUnits, Shown);
	return TDefaultNumericTypeInterface<NumericType>::ToString(Converted) + TEXT(" ") + FUnitConversion::GetUnitDisplayString(Shown);
}

template <typename NumericType>
TOptional<NumericType> TNumericUnitTypeInterface<NumericType>::FromString(const FString& InString, const NumericType& InExistingValue)
{
	const FString Trimmed = InString.TrimStartAndEnd();
	// The number (sign, digits, point, exponent) runs up to the unit's name.
	const auto IsDigitAt = [&Trimmed](int32 Index) { return Index < Trimmed.Len() && Trimmed[Index] >= TEXT('0') && Trimmed[Index] <= TEXT('9'); };
	int32 NumberEnd = 0;
	if (NumberEnd < Trimmed.Len() && (Trimmed[NumberEnd] == TEXT('-') || Trimmed[NumberEnd] == TEXT('+'))) ++NumberEnd;
	while (IsDigitAt(NumberEnd) || (NumberEnd < Trimmed.Len() && Trimmed[NumberEnd] == TEXT('.'))) ++NumberEnd;
	if (NumberEnd < Trimmed.Len() && (Trimmed[NumberEnd] == TEXT('e') || Trimmed[NumberEnd] == TEXT('E')))
	{
		const int32 Sign = NumberEnd + 1 < Trimmed.Len() && (Trimmed[NumberEnd + 1] == TEXT('-') || Trimmed[NumberEnd + 1] == TEXT('+')) ? 1 : 0;
		if (IsDigitAt(NumberEnd + 1 + Sign))
		{
			NumberEnd += 1 + Sign;
			while (IsDigitAt(NumberEnd)) ++NumberEnd;
		}
	}
	const FString UnitText = Trimmed.RightChop(NumberEnd).TrimStartAndEnd();
	if (UnitText.IsEmpty() || UnderlyingUnits == EUnit::Unspecified)
	{
		return TDefaultNumericTypeInterface<NumericType>::FromString(UnitText.IsEmpty() ? Trimmed.Left(NumberEnd) : Trimmed, InExistingValue);
	}
	const TOptional<EUnit> Unit = FUnitConversion::UnitFromString(*UnitText);
	if (!Unit.IsSet() || !FUnitConversion::AreUnitsCompatible(Unit.GetValue(), UnderlyingUnits)) return TOptional<NumericType>();
	const TOptional<double> Number = TDefaultNumericTypeInterface<double>().FromString(Trimmed.Left(NumberEnd), double(InExistingValue));
	if (!Number.IsSet()) return TOptional<NumericType>();
	const double Converted = FUnitConversion::Convert(Number.GetValue(), Unit.GetValue(), UnderlyingUnits);
	if constexpr (std::is_integral_v<NumericType>)
	{
		return NumericType(FMath::Clamp(FMath::RoundToDouble(Converted), double(TNumericLimits<NumericType>::Lowest()), double(TNumericLimits<NumericType>::Max())));
	}
	else
	{
		return NumericType(Converted);
	}
}

template <typename NumericType>
bool TNumericUnitTypeInterface<NumericType>::IsCharacterValid(TCHAR InChar) const
{
	// Unit names are letters and signs as well as digits.
	return InChar >= TEXT(' ') && InChar != 0x7F;
}
