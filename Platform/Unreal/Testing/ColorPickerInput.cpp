#include "ColorPickerInput.h"

#include "Widgets/Colors/SColorPicker.h"

struct FColorPickerTestSeam
{
	static void Reach(SColorPicker& Picker, const FLinearColor& Color) { Picker.SetNewColor(Color); }
};

bool SlateTest::DragColorPickerThrough(const TSharedRef<SWidget>& Picker, const TArray<FLinearColor>& Colors)
{
	if (Picker->GetType() != TEXT("SColorPicker")) return false;
	SColorPicker& ColorPicker = static_cast<SColorPicker&>(Picker.Get());
	for (const FLinearColor& Color : Colors) FColorPickerTestSeam::Reach(ColorPicker, Color);
	return true;
}
