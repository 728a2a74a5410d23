// FWidgetPath: the widgets from a window down to one widget in it, each with its geometry on
// the screen. Input is routed along such a path.
#pragma once

#include "CoreMinimal.h"
#include "Layout/ArrangedWidget.h"

class SWidget;
class SWindow;

class FWidgetPath
{
public:
	FWidgetPath() = default;
	FWidgetPath(const TSharedPtr<SWindow>& InTopLevelWindow, const TArray<FArrangedWidget>& InWidgets) : TopLevelWindow(InTopLevelWindow), Widgets(InWidgets) {}

	bool IsValid() const { return Widgets.Num() > 0; }
	const TSharedPtr<SWindow>& GetWindow() const { return TopLevelWindow; }
	const FArrangedWidget& GetLastWidget() const { return Widgets.Last(); }
	bool ContainsWidget(const SWidget* WidgetToFind) const
	{
		for (const FArrangedWidget& Arranged : Widgets)
		{
			if (&Arranged.Widget.Get() == WidgetToFind) return true;
		}
		return false;
	}

	TSharedPtr<SWindow> TopLevelWindow;
	// From the window down.
	TArray<FArrangedWidget> Widgets;
};
