// IToolTip: what a widget shows as its tooltip while the pointer is over it.
#pragma once

#include "CoreMinimal.h"

class SWidget;

class IToolTip
{
public:
	virtual ~IToolTip() = default;

	// The widget the application shows at the pointer.
	virtual TSharedRef<SWidget> AsWidget() = 0;
	virtual TSharedRef<SWidget> GetContentWidget() = 0;
	virtual void SetContentWidget(const TSharedRef<SWidget>& InContentWidget) = 0;
	// An empty tooltip is never shown.
	virtual bool IsEmpty() const = 0;
	virtual bool IsInteractive() const = 0;
	virtual void OnOpening() = 0;
	virtual void OnClosed() = 0;
};
