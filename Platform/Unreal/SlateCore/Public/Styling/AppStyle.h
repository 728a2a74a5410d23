// FAppStyle: the application's style, which engine widgets and tools start their looks from.
// Headless it is a set of plain colour brushes and default-built widget styles of our own.
#pragma once

#include "Styling/ISlateStyle.h"

class SLATECORE_API FAppStyle
{
public:
	static const ISlateStyle& Get();
	static const FName& GetAppStyleSetName();

	static const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetBrush(PropertyName, Specifier); }
	static FSlateFontInfo GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetFontStyle(PropertyName, Specifier); }
	static const FMargin& GetMargin(const FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetMargin(PropertyName, Specifier); }
	static float GetFloat(const FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetFloat(PropertyName, Specifier); }
	template <typename WidgetStyleType>
	static const WidgetStyleType& GetWidgetStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr)
	{
		return Get().GetWidgetStyle<WidgetStyleType>(PropertyName, Specifier);
	}
};
