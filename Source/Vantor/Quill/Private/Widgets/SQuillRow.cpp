/*
 * Arranges an optional label and the caller's slots, in that order, on one horizontal line. The
 * kit's fields build their slots with the helpers below, add them to the row arguments and hand
 * both to Construct, which consumes the slots.
 */
#include "Widgets/SQuillRow.h"

#include "Widgets/Text/STextBlock.h"

namespace
{
	constexpr float QuillRowLabelMaxWidth = 500.0f;
	constexpr float QuillRowLabelMinWidth = 120.0f;
}

void Quill::Row::Construct(const FArguments& InArgs)
{
	Enabled = InArgs._Enabled;
	ToolTip = InArgs._ToolTip;
	// Replaces the common IsEnabled applied before construction: for a row only Enabled decides.
	SetEnabled(Enabled);

	// Reserving space wins over the text: the label slot is added but left blank, still at least
	// 120 wide, so the contents line up with labelled rows.
	if (!InArgs._Label.IsEmpty() || InArgs._ReserveLabelSpace)
	{
		const FText LabelText = InArgs._ReserveLabelSpace ? FText::GetEmpty() : FText::FromString(InArgs._Label);
		AddSlot()
			.AutoWidth()
			.MaxWidth(QuillRowLabelMaxWidth)
			.HAlign(HAlign_Left)
			.VAlign(VAlign_Center)
			.Padding(4.0f, 0.0f, 0.0f, 0.0f)
			[
				SNew(STextBlock)
				.Text(LabelText)
				.ToolTipText_Lambda([this]() { return FText::FromString(ToolTip.Get()); })
				.ColorAndOpacity_Lambda([this]() { return FSlateColor(Enabled.Get() ? FLinearColor::White : FLinearColor::Gray); })
				.Clipping(EWidgetClipping::ClipToBoundsAlways)
				.MinDesiredWidth(QuillRowLabelMinWidth)
			];
	}
	// Slot arguments can be moved but not copied, hence the cast on the const arguments; their
	// slots are spent afterwards.
	AddSlots<FSlot>(MoveTemp(const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots)));
}

SHorizontalBox::FSlot::FSlotArguments Quill::Row::FillSlot()
{
	SHorizontalBox::FSlot::FSlotArguments SlotArguments = SHorizontalBox::Slot();
	SlotArguments.FillWidth(1.0f).VAlign(VAlign_Center).Padding(2.0f, 0.0f, 0.0f, 0.0f);
	return SlotArguments;
}

// Sized to its content, so it reaches the right edge when a fill slot before it takes the
// remaining width, as in the path picker.
SHorizontalBox::FSlot::FSlotArguments Quill::Row::RightSlot()
{
	SHorizontalBox::FSlot::FSlotArguments SlotArguments = SHorizontalBox::Slot();
	SlotArguments.AutoWidth().HAlign(HAlign_Right).Padding(4.0f, 0.0f, 0.0f, 0.0f);
	return SlotArguments;
}

SHorizontalBox::FSlot::FSlotArguments Quill::Row::IconSlot()
{
	SHorizontalBox::FSlot::FSlotArguments SlotArguments = SHorizontalBox::Slot();
	SlotArguments.MaxWidth(30.0f).VAlign(VAlign_Center).Padding(2.0f, 0.0f, 0.0f, 0.0f);
	return SlotArguments;
}
