// FSlateStyleRegistry: the style sets other code finds by name. It holds a plain reference to
// each set, never a share of it: whoever registers a set owns it and unregisters it before
// destroying it.
#pragma once

#include "Styling/ISlateStyle.h"

class SLATECORE_API FSlateStyleRegistry
{
public:
	// A second set under a registered name is refused with a warning.
	static void RegisterSlateStyle(const ISlateStyle& InSlateStyle);
	static void UnRegisterSlateStyle(const ISlateStyle& InSlateStyle);
	static void UnRegisterSlateStyle(const FName StyleSetName);
	static const ISlateStyle* FindSlateStyle(const FName& InSlateStyleName);
	// Calls Iter for each registered set until it returns false; true when it never did.
	static bool IterateAllStyles(TFunctionRef<bool(const ISlateStyle& Style)> Iter);
};
