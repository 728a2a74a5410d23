// FSlateColor: a colour a widget draws with: one it names, or its parent's foreground.
#pragma once

#include "CoreMinimal.h"
#include "Styling/WidgetStyle.h"

struct FSlateColor
{
	FSlateColor() = default;
	FSlateColor(const FLinearColor& InColor) : SpecifiedColor(InColor), bUseForeground(false) {}

	static FSlateColor UseForeground() { return FSlateColor(); }

	bool IsColorSpecified() const { return !bUseForeground; }
	const FLinearColor& GetSpecifiedColor() const { return SpecifiedColor; }
	FLinearColor GetColor(const FWidgetStyle& InWidgetStyle) const { return bUseForeground ? InWidgetStyle.GetForegroundColor() : SpecifiedColor; }

	bool operator==(const FSlateColor& Other) const
	{
		return bUseForeground == Other.bUseForeground && (bUseForeground || SpecifiedColor == Other.SpecifiedColor);
	}

private:
	FLinearColor SpecifiedColor = FLinearColor::White;
	bool bUseForeground = true;
};
