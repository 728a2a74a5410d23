// What a user does with an open colour picker: drag through colours, each reached colour
// committed as the picker commits it during a drag.
#pragma once

#include "CoreMinimal.h"

class SWidget;

namespace SlateTest
{
	// False, doing nothing, when the widget is not a colour picker.
	bool DragColorPickerThrough(const TSharedRef<SWidget>& Picker, const TArray<FLinearColor>& Colors);
}
