// The pieces of the "Composition Overlays" menu that the overlay kinds and the overlay set share:
// a numeric field and a colour swatch that edit an overlay's field in place, and the percent
// format of the safe frames' fields.
#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Widgets/Input/NumericTypeInterface.h"

class SWidget;

// Shows an int32 as a percentage ("95%") and reads it back with or without the sign.
class FPercentTypeInterface : public TDefaultNumericTypeInterface<int32>
{
public:
	FString ToString(const int32& Value) const override;
	TOptional<int32> FromString(const FString& InString, const int32& ExistingValue) override;
	bool IsCharacterValid(TCHAR InChar) const override;
};

// A spin box on *Value between the limits; each change the spin box reports is stored, then
// handed to OnChanged as a float.
template <typename NumericType>
TSharedRef<SWidget> MakeSpinBox(NumericType* Value, NumericType MinValue, NumericType MaxValue, FOnFloatValueChanged OnChanged,
	TSharedPtr<INumericTypeInterface<NumericType>> TypeInterface);

// A swatch of *Color that opens a colour picker; each committed colour is stored, then handed on.
TSharedRef<SWidget> MakeColorSwatch(FLinearColor* Color, FOnLinearColorValueChanged OnChanged);
