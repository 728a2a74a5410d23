// SScaleBox: one child scaled to the box. Headless widgets are not scaled, so the child is laid
// out at its desired size times the scale the stretch gives, centred as aligned.
#pragma once

#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

namespace EStretch
{
	enum Type
	{
		None,
		Fill,
		ScaleToFit,
		ScaleToFitX,
		ScaleToFitY,
		ScaleToFill,
		ScaleBySafeZone,
		UserSpecified,
	};
}

namespace EStretchDirection
{
	enum Type
	{
		Both,
		DownOnly,
		UpOnly,
	};
}

class SLATE_API SScaleBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SScaleBox) : _HAlign(HAlign_Center), _VAlign(VAlign_Center), _Stretch(EStretch::None), _StretchDirection(EStretchDirection::Both) {}
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ATTRIBUTE(EStretch::Type, Stretch)
	SLATE_ATTRIBUTE(EStretchDirection::Type, StretchDirection)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	void SetStretch(const TAttribute<EStretch::Type>& InStretch) { Stretch = InStretch; }

protected:
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	void UpdateAttributes() override;

private:
	TAttribute<EStretch::Type> Stretch;
	TAttribute<EStretchDirection::Type> StretchDirection;
	EStretch::Type FrameStretch = EStretch::None;
	EStretchDirection::Type FrameDirection = EStretchDirection::Both;
};
