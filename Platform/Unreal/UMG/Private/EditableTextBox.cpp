#include "Components/EditableTextBox.h"

#include "Widgets/Input/SEditableTextBox.h"

TSharedRef<SWidget> UEditableTextBox::RebuildWidget()
{
	// The Slate box may outlive its object only as long as the user widget that shows it.
	return SNew(SEditableTextBox)
		.Style(&WidgetStyle)
		.Text_Lambda([this]() { return Text; })
		.OnTextChanged_Lambda([this](const FText& Changed) { Text = Changed; })
		.OnTextCommitted_Lambda([this](const FText& Committed, ETextCommit::Type) { Text = Committed; });
}
