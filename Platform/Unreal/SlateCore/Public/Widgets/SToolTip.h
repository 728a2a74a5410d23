// SToolTip: a tooltip made of a widget, shown by the application at the pointer
// while the widget that owns it is hovered.
#pragma once

#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/IToolTip.h"
#include "Widgets/SCompoundWidget.h"

class SLATECORE_API SToolTip : public SCompoundWidget, public IToolTip
{
public:
	SLATE_BEGIN_ARGS(SToolTip) {}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	TSharedRef<SWidget> AsWidget() override { return AsShared(); }
	TSharedRef<SWidget> GetContentWidget() override { return ChildSlot.GetWidget(); }
	void SetContentWidget(const TSharedRef<SWidget>& InContentWidget) override { ChildSlot[InContentWidget]; }
	bool IsEmpty() const override;
	bool IsInteractive() const override { return false; }
	void OnOpening() override {}
	void OnClosed() override {}
};
