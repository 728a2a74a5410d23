// FSlateWidgetStyle: the base of the structs that style one kind of widget. A style set keeps
// its own copy of each, found by name and checked by type name.
#pragma once

#include "CoreMinimal.h"

struct SLATECORE_API FSlateWidgetStyle
{
	virtual ~FSlateWidgetStyle() = default;
	virtual const FName GetTypeName() const = 0;
};

// The members of a widget-style struct that are its type's: its name and its default.
#define SLATE_WIDGET_STYLE_TYPE(StyleType) \
	static const FName TypeName; \
	const FName GetTypeName() const override { return TypeName; } \
	static const StyleType& GetDefault();
