/*
 * Puts a styled border around an SEditableText, which does the editing and receives the text
 * arguments and delegates unchanged. The border's image and colours come from getters that look at
 * hover, at the inner text's keyboard focus and at the overrides, so they follow the state without
 * being set again.
 */
#include "Widgets/Input/SEditableTextBox.h"

#include "Styling/AppStyle.h"

const FEditableTextBoxStyle& SEditableTextBox::GetDefaultStyle()
{
	return FAppStyle::Get().GetWidgetStyle<FEditableTextBoxStyle>(TEXT("NormalEditableTextBox"));
}

void SEditableTextBox::Construct(const FArguments& InArgs)
{
	// Held by address: a style given by the caller must outlive the box.
	Style = InArgs._Style ? InArgs._Style : &GetDefaultStyle();
	BackgroundColorOverride = InArgs._BackgroundColor;
	ForegroundColorOverride = InArgs._ForegroundColor;
	// An unset font or padding is filled from the style here, once, so the inner widgets get a
	// definite value.
	const TAttribute<FSlateFontInfo> Font = InArgs._Font.IsSet() ? InArgs._Font : TAttribute<FSlateFontInfo>(Style->TextStyle.Font);
	const TAttribute<FMargin> Padding = InArgs._Padding.IsSet() ? InArgs._Padding : TAttribute<FMargin>(Style->Padding);

	SBorder::Construct(SBorder::FArguments()
		.VAlign(VAlign_Center)
		.Padding(Padding)
		.BorderImage(this, &SEditableTextBox::GetBackgroundImage)
		.BorderBackgroundColor(this, &SEditableTextBox::GetBackgroundColor)
		.ForegroundColor(this, &SEditableTextBox::GetForegroundColor)
		[SAssignNew(EditableText, SEditableText)
			.Text(InArgs._Text)
			.HintText(InArgs._HintText)
			.Font(Font)
			.IsReadOnly(InArgs._IsReadOnly)
			.ClearKeyboardFocusOnCommit(InArgs._ClearKeyboardFocusOnCommit)
			.SelectAllTextOnCommit(InArgs._SelectAllTextOnCommit)
			.SelectAllTextWhenFocused(InArgs._SelectAllTextWhenFocused)
			.MinDesiredWidth(InArgs._MinDesiredWidth)
			.OnTextChanged(InArgs._OnTextChanged)
			.OnTextCommitted(InArgs._OnTextCommitted)
			.OnKeyCharHandler(InArgs._OnKeyCharHandler)]);
}

const FSlateBrush* SEditableTextBox::GetBackgroundImage() const
{
	// Focus wins over hover. It is asked of the inner text because that is the widget that takes
	// the focus on a click.
	if (EditableText && EditableText->HasKeyboardFocus()) return &Style->BackgroundImageFocused;
	return IsHovered() ? &Style->BackgroundImageHovered : &Style->BackgroundImageNormal;
}

FSlateColor SEditableTextBox::GetBackgroundColor() const
{
	// An override that is set is read on each call, so a bound colour can change over time.
	return BackgroundColorOverride.IsSet() ? BackgroundColorOverride.Get() : Style->BackgroundColor;
}

FSlateColor SEditableTextBox::GetForegroundColor() const
{
	if (ForegroundColorOverride.IsSet()) return ForegroundColorOverride.Get();
	// The focused colour counts only if the style specifies one; otherwise the normal colour stays
	// in use with focus too. An override has already won over both.
	return EditableText && EditableText->HasKeyboardFocus() && Style->FocusedForegroundColor.IsColorSpecified() ? Style->FocusedForegroundColor
																											   : Style->ForegroundColor;
}
