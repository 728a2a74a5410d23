/*
 * Lays out a label, an editable path and a browse button in one kit row. The picker holds no path
 * of its own: the box shows what Path yields, a typed path goes out through OnPathCommitted and a
 * click through OnBrowse. In both cases the owner has to store the result where Path reads it, or
 * the box returns to the old text.
 */
#include "Widgets/SQuillPathPicker.h"

#include "Brushes/SlateColorBrush.h"
#include "Styles/QuillStyles.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// These live at file scope because the border's lambda hands out their addresses at paint
	// time, so they must outlast the widgets.
	const FSlateColorBrush PickerHoverBrush(FLinearColor::White);
	const FSlateColorBrush PickerIdleBrush(FLinearColor::Transparent);
	const FLinearColor PickerButtonColor(0.2f, 0.2f, 0.2f, 1.0f);
}

void Quill::PathPicker::Construct(const FArguments& InArgs)
{
	OnBrowse = InArgs._OnBrowse;
	OnPathCommitted = InArgs._OnPathCommitted;
	Path = InArgs._Path;
	ButtonText = InArgs._ButtonText;
	ToolTip = InArgs._ToolTip;
	IsEnabledAttribute = InArgs._IsEnabled;

	Row::FArguments RowArguments;
	RowArguments.Label(InArgs._Label).ToolTip_Lambda([this]() { return ToolTip.Get(); });

	SHorizontalBox::FSlot::FSlotArguments TextSlot = Row::FillSlot();
	TextSlot[SNew(SEditableTextBox)
			.Style(&QuillStyles::Get().GetWidgetStyle<FEditableTextBoxStyle>(TEXT("Quill.TextInput")))
			.ClearKeyboardFocusOnCommit(true)
			.SelectAllTextOnCommit(false)
			.Text_Lambda([this]() { return FText::FromString(Path.Get()); })
			.IsEnabled(true)
			.OnTextCommitted_Lambda([this](const FText& InText, ETextCommit::Type CommitType) { HandleTextCommitted(InText, CommitType); })];

	// The whole picker's hover, label and text box included, lights the button.
	SHorizontalBox::FSlot::FSlotArguments ButtonSlot = Row::RightSlot();
	// Two layers swap on hover. Idle, the button is tinted 0.2 grey and the border brush is
	// transparent. Hovered, the button turns transparent and the white brush is multiplied by the
	// border colour, 1.0 * 0.2, which leaves a flat 0.2 grey.
	ButtonSlot[SNew(SButton)
			.ButtonColorAndOpacity_Lambda([this]() { return FSlateColor(IsHovered() ? FLinearColor::Transparent : PickerButtonColor); })
			.ButtonStyle(&QuillStyles::Get().GetWidgetStyle<FButtonStyle>(TEXT("Quill.Button")))
			.OnClicked_Lambda([this]() { return HandleBrowseClicked(); })
			.IsEnabled_Lambda([this]() { return IsEnabledAttribute.Get(); })
			.ContentPadding(FMargin(0.0f))
			[
				SNew(SBorder)
				.HAlign(HAlign_Center)
				.VAlign(VAlign_Center)
				.BorderBackgroundColor(PickerButtonColor)
				.BorderImage_Lambda([this]() -> const FSlateBrush* { return IsHovered() ? &PickerHoverBrush : &PickerIdleBrush; })
				[
					SNew(STextBlock)
					.Text_Lambda([this]() { return FText::FromString(ButtonText.Get()); })
					.ColorAndOpacity(FLinearColor::White)
				]
			]];
	Row::Construct(MoveTemp(RowArguments) + MoveTemp(TextSlot) + MoveTemp(ButtonSlot));
}

// The commit type is passed on because a commit also comes from losing focus, and the owner may
// want to treat that differently from Enter.
void Quill::PathPicker::HandleTextCommitted(const FText& InText, ETextCommit::Type CommitType)
{
	OnPathCommitted.ExecuteIfBound(InText.ToString(), CommitType);
}

FReply Quill::PathPicker::HandleBrowseClicked()
{
	OnBrowse.ExecuteIfBound();
	return FReply::Handled();
}
