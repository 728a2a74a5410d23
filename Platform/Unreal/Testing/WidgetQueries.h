// What a test reads of the widget trees: widgets by type or by the text they showed in the
// last frame, and what a widget last painted.
#pragma once

#include "CoreMinimal.h"
#include "Rendering/DrawElements.h"
#include "Widgets/SWidget.h"

class SWindow;

namespace SlateTest
{
	// Every widget of the type SNew named, below and including Root, in tree order.
	TArray<TSharedRef<SWidget>> FindWidgetsOfType(const TSharedRef<SWidget>& Root, const FString& Type);
	// The widget that drew this text in the last frame of any window; null when none did.
	TSharedPtr<SWidget> FindWidgetShowingText(const FString& Text);
	// The first widget of the type below the one that drew this text in the last frame, or below
	// its nearest parent that holds one: a labelled field's input by its label. Null when none.
	TSharedPtr<SWidget> FindWidgetOfTypeNearText(const FString& Text, const FString& Type);
	// The widget of the type below Root whose tooltip starts with the text; null when none.
	TSharedPtr<SWidget> FindWidgetWithToolTip(const TSharedRef<SWidget>& Root, const FString& Type, const FString& ToolTipStart);
	// What the widget itself drew in the last frame, in drawing order.
	TArray<const FSlateDrawElement*> LastPaintedElements(const SWidget& Widget);
	// The window's elements of the last frame; null when it was not painted.
	const FSlateWindowElementList* LastPaintedWindow(const SWindow& Window);
}
