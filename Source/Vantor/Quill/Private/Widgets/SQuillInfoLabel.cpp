/*
 * Shows a read-only text in a row, with text, colour and tooltip read through lambdas so that they
 * follow their attributes.
 */
#include "Widgets/SQuillInfoLabel.h"

#include "Brushes/SlateColorBrush.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	const FSlateColorBrush InfoLabelBorderBrush(FLinearColor::Transparent);
}

void Quill::InfoLabel::Construct(const FArguments& InArgs)
{
	Text = InArgs._Text;
	ToolTip = InArgs._ToolTip;
	TextColor = InArgs._TextColor;

	Row::FArguments RowArguments;
	// Space is reserved only when there is no label to fill it: a request for it together with a
	// non-empty label passes false.
	RowArguments.ReserveLabelSpace(InArgs._ReserveLabelSpace && InArgs._Label.IsEmpty()).Label(InArgs._Label);

	SHorizontalBox::FSlot::FSlotArguments Slot = Row::FillSlot();
	Slot[SNew(SBorder)
			.BorderBackgroundColor(FLinearColor::Transparent)
			.BorderImage(&InfoLabelBorderBrush)
			[
				SNew(STextBlock)
				.Justification(ETextJustify::Left)
				.ColorAndOpacity_Lambda([this]() { return FSlateColor(TextColor.Get()); })
				.Text_Lambda([this]() { return FText::FromString(Text.Get()); })
				.ToolTipText_Lambda([this]() { return FText::FromString(ToolTip.Get()); })
			]];
	Row::Construct(MoveTemp(RowArguments) + MoveTemp(Slot));
}
