// SPreArrangedBox: a box that tells its owner the geometry it is given before it arranges its
// content, at every arrangement.
#pragma once

#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SNullWidget.h"

DECLARE_DELEGATE_OneParam(FOnPreArrange, const FGeometry&);

class SPreArrangedBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SPreArrangedBox) {}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_EVENT(FOnPreArrange, OnPreArrange)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		OnPreArrange = InArgs._OnPreArrange;
		ChildSlot[InArgs._Content.Widget];
	}

protected:
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override
	{
		OnPreArrange.ExecuteIfBound(AllottedGeometry);
		SCompoundWidget::OnArrangeChildren(AllottedGeometry, ArrangedChildren);
	}

private:
	FOnPreArrange OnPreArrange;
};
