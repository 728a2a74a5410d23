// SHeader: a heading inside a menu or panel: its content between a short rule on the left and a
// rule that fills the rest of the width.
#pragma once

#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SLATE_API SHeader : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SHeader) : _HAlign(HAlign_Left) {}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
};
