// FUMGCoreStyle: the style UMG's widgets start from, with its "NormalEditableTextBox".
#pragma once

#include "Styling/ISlateStyle.h"

class UMG_API FUMGCoreStyle
{
public:
	static const ISlateStyle& Get();
};
