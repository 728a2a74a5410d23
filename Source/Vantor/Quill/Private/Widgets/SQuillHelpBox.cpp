/*
 * Shows a message with an icon for its type, or nothing while IsShown is false. Type, text and
 * visibility are read through lambdas, so the box changes without being rebuilt.
 */
#include "Widgets/SQuillHelpBox.h"

#include "Styles/QuillStyles.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/Text/STextBlock.h"

void Quill::HelpBox::Construct(const FArguments& InArgs)
{
	MessageType = InArgs._MessageType;
	Message = InArgs._Message;
	IsShown = InArgs._IsShown;

	SHorizontalBox::FSlot::FSlotArguments Slot = Row::FillSlot();
	// Index 0 is the message box and index 1 an empty slot. The switcher takes its size from the
	// active slot, so a hidden box asks for no space of its own.
	Slot[SNew(SWidgetSwitcher)
			.WidgetIndex_Lambda([this]() { return IsShown.Get() ? 0 : 1; })
		+ SWidgetSwitcher::Slot()
		[
			SNew(SBorder)
			.Padding(5.0f)
			.BorderBackgroundColor(FLinearColor::Black)
			[
				SNew(SHorizontalBox)
				+ SHorizontalBox::Slot().VAlign(VAlign_Center).HAlign(HAlign_Left).Padding(5.0f).AutoWidth()
				[
					SNew(SImage).Image_Lambda([this]() { return GetIconBrush(); })
				]
				+ SHorizontalBox::Slot().Padding(1.0f).VAlign(VAlign_Center)
				[
					SNew(STextBlock)
					.Margin(5.0f)
					.Justification(ETextJustify::Left)
					.AutoWrapText(true)
					.ColorAndOpacity(FLinearColor::White)
					.Text_Lambda([this]() { return FText::FromString(Message.Get()); })
				]
			]
		]
		+ SWidgetSwitcher::Slot()[SNullWidget::NullWidget]];
	Row::Construct(Row::FArguments() + MoveTemp(Slot));
}

const FSlateBrush* Quill::HelpBox::GetIconBrush() const
{
	switch (MessageType.Get())
	{
		case EHelpboxMessageType::Warning:
			return QuillStyles::Get().GetBrush(TEXT("Quill.Helpbox.Warning"));
		case EHelpboxMessageType::Error:
			return QuillStyles::Get().GetBrush(TEXT("Quill.Helpbox.Error"));
		// Info is also the fallback, so a type without a case of its own still gets an icon.
		default:
			return QuillStyles::Get().GetBrush(TEXT("Quill.Helpbox.Info"));
	}
}
