// SLeafWidget: a widget without children that paints itself.
#pragma once

#include "Widgets/SWidget.h"

class SLATECORE_API SLeafWidget : public SWidget
{
public:
	FChildren* GetChildren() override;

protected:
	void OnArrangeChildren(const FGeometry&, FArrangedChildren&) const override {}
};
