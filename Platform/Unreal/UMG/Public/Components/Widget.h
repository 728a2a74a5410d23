// UWidget: a UMG widget, the object behind a Slate widget that it builds when first taken.
#pragma once

#include "Components/Visual.h"
#include "Templates/SharedPointer.h"

#include "Widget.generated.h"

class SWidget;

UCLASS(Abstract)
class UMG_API UWidget : public UVisual
{
	GENERATED_BODY()

public:
	// The Slate widget, built at the first call and again only once it is gone. A user widget's
	// comes inside a widget that keeps the user widget from collection while it lives.
	TSharedRef<SWidget> TakeWidget();
	// The Slate widget while it lives, else null.
	TSharedPtr<SWidget> GetCachedWidget() const;

protected:
	virtual TSharedRef<SWidget> RebuildWidget();

private:
	TWeakPtr<SWidget> MyWidget;
};
