/*
 * Presents a bool either as a check box or, when an icon name is given, as a picture button. Both
 * forms read IsChecked while drawing and send the wanted value through OnToggled without storing
 * it, so the look changes once the owner's value does.
 */
#include "Widgets/SQuillToggle.h"

#include "Styles/QuillStyles.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"

namespace
{
	// The kit's active colour: 255, 123, 64 over 255, without gamma conversion.
	const FLinearColor QuillToggleActiveColor(1.0f, 0.48235294f, 0.25098041f, 1.0f);
	constexpr float QuillToggleCheckBoxMaxWidth = 16.0f;
}

void Quill::Toggle::Construct(const FArguments& InArgs)
{
	OnToggled = InArgs._OnToggled;
	IsChecked = InArgs._IsChecked;
	IsEnabledAttribute = InArgs._IsEnabled;
	ToolTip = InArgs._ToolTip;

	if (InArgs._Icon.IsEmpty())
	{
		ConstructCheckBox(InArgs);
	}
	else
	{
		ConstructIconButton(InArgs);
	}
}

void Quill::Toggle::ConstructCheckBox(const FArguments& InArgs)
{
	Row::FArguments RowArguments;
	RowArguments.ToolTip_Lambda([this]() { return ToolTip.Get(); }).Label(InArgs._Label);

	SHorizontalBox::FSlot::FSlotArguments Slot = Row::FillSlot();
	// Caps the fill slot at 16, so the box sits right after the label instead of stretching across
	// the row.
	Slot.MaxWidth(QuillToggleCheckBoxMaxWidth).VAlign(VAlign_Center).HAlign(HAlign_Left);
	Slot[SNew(SCheckBox)
			.ForegroundColor_Lambda([this]() { return GetCheckedTint(true); })
			.IsChecked_Lambda([this]() { return IsChecked.Get() ? ECheckBoxState::Checked : ECheckBoxState::Unchecked; })
			.IsEnabled_Lambda([this]() { return IsEnabledAttribute.Get(); })
			.OnCheckStateChanged_Lambda([this](ECheckBoxState NewState) { HandleCheckStateChanged(NewState); })];
	Row::Construct(MoveTemp(RowArguments) + MoveTemp(Slot));
}

void Quill::Toggle::ConstructIconButton(const FArguments& InArgs)
{
	// Looked up once: a later change of the style set is not picked up.
	const FName IconName(*InArgs._Icon);
	const FSlateBrush* OffBrush = QuillStyles::Get().GetBrush(IconName);
	// The checked picture is the style entry with the suffix added, so an icon named "Grid" also
	// needs "Grid.On".
	const FSlateBrush* OnBrush = QuillStyles::Get().GetBrush(IconName, ".On");
	const float IconWidth = OffBrush->GetImageSize().X;
	// The tooltip belongs to either the label or the button, and the two lambdas below return
	// empty text on the opposite side. A plain label carries it; with an empty label or reserved
	// space the button does, as there may be no text to hover.
	const bool bTooltipOnButton = InArgs._ReserveLabelSpace || InArgs._Label.IsEmpty();
	const bool bHighlightWhenChecked = InArgs._HighlightWhenChecked;

	// Space is reserved only for an empty label, since Row would otherwise blank the given text.
	Row::FArguments RowArguments;
	RowArguments.Label(InArgs._Label)
		.ToolTip_Lambda([this, bTooltipOnButton]() { return bTooltipOnButton ? FString() : ToolTip.Get(); })
		.ReserveLabelSpace(InArgs._ReserveLabelSpace && InArgs._Label.IsEmpty());

	SHorizontalBox::FSlot::FSlotArguments Slot = Row::RightSlot();
	// The button may grow no wider than its unchecked picture, whose width is read once at
	// construction.
	Slot.MaxWidth(IconWidth);
	Slot[SNew(SButton)
			.ToolTipText_Lambda([this, bTooltipOnButton]() { return bTooltipOnButton ? FText::FromString(ToolTip.Get()) : FText::GetEmpty(); })
			.ButtonStyle(&QuillStyles::Get().GetWidgetStyle<FButtonStyle>(TEXT("Quill.Button")))
			.ContentPadding(FMargin(0.0f))
			.IsEnabled_Lambda([this]() { return IsEnabledAttribute.Get(); })
			.HAlign(HAlign_Center)
			.ButtonColorAndOpacity(FLinearColor::Transparent)
			.OnClicked_Lambda([this]() { return HandleIconClicked(); })
			[
				SNew(SImage)
				.Image_Lambda([this, OffBrush, OnBrush]() { return IsChecked.Get() ? OnBrush : OffBrush; })
				.ColorAndOpacity_Lambda([this, bHighlightWhenChecked]() { return GetCheckedTint(bHighlightWhenChecked); })
			]];
	Row::Construct(MoveTemp(RowArguments) + MoveTemp(Slot));
}

// Used by both forms: the check box asks for the highlight unconditionally, while the icon follows
// HighlightWhenChecked and otherwise stays white, leaving the picture to show the state.
FSlateColor Quill::Toggle::GetCheckedTint(bool bHighlight) const
{
	return FSlateColor(IsChecked.Get() && bHighlight ? QuillToggleActiveColor : FLinearColor::White);
}

void Quill::Toggle::HandleCheckStateChanged(ECheckBoxState NewState)
{
	OnToggled.ExecuteIfBound(NewState == ECheckBoxState::Checked);
}

// Asks for the opposite of the current value. If IsChecked is a fixed false, each click therefore
// reports true again.
FReply Quill::Toggle::HandleIconClicked()
{
	OnToggled.ExecuteIfBound(!IsChecked.Get());
	return FReply::Handled();
}
