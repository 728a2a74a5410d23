/*
 * Sets up an editable text box with search styling, leaving all editing to the base class.
 */
#include "Widgets/Input/SSearchBox.h"

#include "Styling/AppStyle.h"

const FSearchBoxStyle& SSearchBox::GetDefaultSearchStyle()
{
	return FAppStyle::Get().GetWidgetStyle<FSearchBoxStyle>(TEXT("SearchBox"));
}

void SSearchBox::Construct(const FArguments& InArgs)
{
	// The text box gets a pointer into this style, so a caller's style should stay alive.
	const FSearchBoxStyle* SearchStyle = InArgs._Style ? InArgs._Style : &GetDefaultSearchStyle();
	SEditableTextBox::Construct(SEditableTextBox::FArguments()
		.Style(&SearchStyle->TextBoxStyle)
		.Text(InArgs._InitialText)
		.HintText(InArgs._HintText)
		.SelectAllTextWhenFocused(false)
		.OnTextChanged(InArgs._OnTextChanged)
		.OnTextCommitted(InArgs._OnTextCommitted));
}
