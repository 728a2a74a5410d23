// SEditableTextBox: an SEditableText on a background of its style, normal, hovered or focused;
// the box passes its text arguments and events to the text inside it.
#pragma once

#include "Styling/SlateTypes.h"
#include "Widgets/Input/SEditableText.h"
#include "Widgets/Layout/SBorder.h"

class SLATE_API SEditableTextBox : public SBorder
{
public:
	SLATE_BEGIN_ARGS(SEditableTextBox)
		: _Style(&GetDefaultStyle()), _IsReadOnly(false), _ClearKeyboardFocusOnCommit(true), _SelectAllTextOnCommit(false),
		  _SelectAllTextWhenFocused(false), _MinDesiredWidth(0.0f)
	{
	}
	SLATE_ARGUMENT(const FEditableTextBoxStyle*, Style)
	SLATE_ATTRIBUTE(FText, Text)
	SLATE_ATTRIBUTE(FText, HintText)
	// Unset: the style's.
	SLATE_ATTRIBUTE(FSlateFontInfo, Font)
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_ATTRIBUTE(FSlateColor, BackgroundColor)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ATTRIBUTE(bool, IsReadOnly)
	SLATE_ATTRIBUTE(bool, ClearKeyboardFocusOnCommit)
	SLATE_ATTRIBUTE(bool, SelectAllTextOnCommit)
	SLATE_ATTRIBUTE(bool, SelectAllTextWhenFocused)
	SLATE_ATTRIBUTE(float, MinDesiredWidth)
	SLATE_EVENT(FOnTextChanged, OnTextChanged)
	SLATE_EVENT(FOnTextCommitted, OnTextCommitted)
	SLATE_EVENT(FOnKeyChar, OnKeyCharHandler)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	FText GetText() const { return EditableText->GetText(); }
	void SetText(const TAttribute<FText>& InNewText) { EditableText->SetText(InNewText); }
	bool AnyTextSelected() const { return EditableText->AnyTextSelected(); }
	void SelectAllText() { EditableText->SelectAllText(); }
	// The text inside, which takes the keyboard focus.
	TSharedRef<SEditableText> GetEditableText() const { return EditableText.ToSharedRef(); }

	// The application style's "NormalEditableTextBox".
	static const FEditableTextBoxStyle& GetDefaultStyle();

private:
	const FSlateBrush* GetBackgroundImage() const;
	FSlateColor GetBackgroundColor() const;
	FSlateColor GetForegroundColor() const;

	const FEditableTextBoxStyle* Style = nullptr;
	TAttribute<FSlateColor> BackgroundColorOverride;
	TAttribute<FSlateColor> ForegroundColorOverride;
	TSharedPtr<SEditableText> EditableText;
};
