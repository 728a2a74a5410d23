// SEditableText: one line of text the user edits. A press focuses it with the caret at the
// end (or everything selected when told). While unfocused it shows its Text attribute, read
// each frame; while focused it shows what is being typed. A typed character goes to
// OnKeyCharHandler first and a handled one is swallowed; Ctrl+V pastes the clipboard past that
// handler; each change is told through OnTextChanged. Enter commits once (OnEnter) and, with
// ClearKeyboardFocusOnCommit, drops the focus without a second commit; losing the focus
// otherwise commits, OnUserMovedFocus when the user moved it and OnCleared when code did. After a
// commit a bound Text is shown again; a plain one keeps the committed text.
#pragma once

#include "Fonts/SlateFontInfo.h"
#include "Framework/SlateDelegates.h"
#include "Styling/CoreStyle.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

class SLATE_API SEditableText : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SEditableText)
		: _Font(FCoreStyle::GetDefaultFont()), _ColorAndOpacity(FSlateColor::UseForeground()), _IsReadOnly(false), _ClearKeyboardFocusOnCommit(true),
		  _SelectAllTextOnCommit(false), _SelectAllTextWhenFocused(false), _MinDesiredWidth(0.0f)
	{
	}
	SLATE_ATTRIBUTE(FText, Text)
	SLATE_ATTRIBUTE(FText, HintText)
	SLATE_ATTRIBUTE(FSlateFontInfo, Font)
	SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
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

	// The text shown now: the one being edited while focused.
	FText GetText() const { return FText::FromString(EditText); }
	void SetText(const TAttribute<FText>& InNewText);
	bool AnyTextSelected() const { return SelectionAnchor != CaretPosition; }
	void SelectAllText();
	// The hint shown while the text is empty, read now.
	FText GetHintText() const { return HintText.Get(); }

	bool SupportsKeyboardFocus() const override { return true; }
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent) override;
	void OnFocusLost(const FFocusEvent& InFocusEvent) override;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;
	void UpdateAttributes() override;

private:
	// Puts the text where the caret is, in place of the selection.
	void InsertAtCaret(const FString& Inserted);
	void DeleteSelectionOrCharacter(bool bBeforeCaret);
	void Commit(ETextCommit::Type CommitType);
	void LoadText();
	void NoteTextChanged();

	TAttribute<FText> BoundText;
	TAttribute<FText> HintText;
	TAttribute<FSlateFontInfo> Font;
	TAttribute<FSlateColor> ColorAndOpacity;
	TAttribute<bool> IsReadOnly;
	TAttribute<bool> ClearKeyboardFocusOnCommit;
	TAttribute<bool> SelectAllTextOnCommit;
	TAttribute<bool> SelectAllTextWhenFocused;
	TAttribute<float> MinDesiredWidth;
	FOnTextChanged OnTextChanged;
	FOnTextCommitted OnTextCommitted;
	FOnKeyChar OnKeyCharHandler;

	FString EditText;
	int32 CaretPosition = 0;
	int32 SelectionAnchor = 0;
	// Set while the focus goes because Enter committed already.
	bool bDroppingFocusAfterCommit = false;

	FString FrameHintText;
	FSlateFontInfo FrameFont;
	FSlateColor FrameColor;
	float FrameMinDesiredWidth = 0.0f;
};
