/*
 * A single-line text field with its own editing buffer. EditText holds what is shown and typed,
 * BoundText is the source it is loaded from, and Commit carries the buffer back and reloads it.
 * Without keyboard focus the buffer follows the source on every update; with focus it belongs to
 * the user. Edits go through InsertAtCaret or DeleteSelectionOrCharacter, which keep caret and
 * anchor inside the text and report the change.
 */
#include "Widgets/Input/SEditableText.h"

#include "Fonts/FontMeasure.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformApplicationMisc.h"

void SEditableText::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	HintText = InArgs._HintText;
	Font = InArgs._Font;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	IsReadOnly = InArgs._IsReadOnly;
	ClearKeyboardFocusOnCommit = InArgs._ClearKeyboardFocusOnCommit;
	SelectAllTextOnCommit = InArgs._SelectAllTextOnCommit;
	SelectAllTextWhenFocused = InArgs._SelectAllTextWhenFocused;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	OnTextChanged = InArgs._OnTextChanged;
	OnTextCommitted = InArgs._OnTextCommitted;
	OnKeyCharHandler = InArgs._OnKeyCharHandler;
	LoadText();
}

void SEditableText::SetText(const TAttribute<FText>& InNewText)
{
	BoundText = InNewText;
	// Loads at once, even while the user is typing, and does not run OnTextChanged.
	LoadText();
}

void SEditableText::LoadText()
{
	EditText = BoundText.Get().ToString();
	// Caret and anchor at the same place mean that nothing is selected.
	CaretPosition = SelectionAnchor = EditText.Len();
}

void SEditableText::SelectAllText()
{
	SelectionAnchor = 0;
	CaretPosition = EditText.Len();
}

void SEditableText::UpdateAttributes()
{
	// What is being typed wins over the source until it is committed.
	if (!HasKeyboardFocus())
	{
		EditText = BoundText.Get().ToString();
		// The source may have become shorter: a caret at 8 moves to 3 when the text is now "abc".
		CaretPosition = FMath::Min(CaretPosition, EditText.Len());
		SelectionAnchor = FMath::Min(SelectionAnchor, EditText.Len());
	}
	FrameHintText = HintText.Get().ToString();
	FrameFont = Font.Get();
	FrameColor = ColorAndOpacity.Get();
	FrameMinDesiredWidth = MinDesiredWidth.Get();
}

FVector2D SEditableText::ComputeDesiredSize(float) const
{
	const TSharedRef<FSlateFontMeasure>& Measure = FSlateFontMeasure::Get();
	// While the field is empty the hint sets the width, so it fits; the height comes from the font
	// and stays the same as text comes and goes.
	const FString& Shown = EditText.IsEmpty() ? FrameHintText : EditText;
	const double Width = FMath::Max(double(FrameMinDesiredWidth), Measure->Measure(Shown, FrameFont).X);
	return FVector2D(Width, Measure->GetMaxCharacterHeight(FrameFont));
}

int32 SEditableText::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const bool bShowHint = EditText.IsEmpty();
	const FString& Shown = bShowHint ? FrameHintText : EditText;
	FLinearColor Tint = FrameColor.GetColor(InWidgetStyle) * InWidgetStyle.GetColorAndOpacityTint();
	// The hint is drawn faded, as the engine draws it.
	if (bShowHint) Tint.A *= 0.35f;
	const FVector2D Size(FSlateFontMeasure::Get()->Measure(Shown, FrameFont).X, AllottedGeometry.GetLocalSize().Y);
	FSlateDrawElement::MakeText(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(FVector2D::ZeroVector, Size), Shown, FrameFont,
		DrawEffectFor(ShouldBeEnabled(bParentEnabled)), Tint);
	return LayerId;
}

FReply SEditableText::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	return FReply::Handled().SetUserFocus(AsShared(), EFocusCause::Mouse);
}

FReply SEditableText::OnFocusReceived(const FGeometry&, const FFocusEvent&)
{
	// The default is a caret at the end without selection; SelectAllText then moves the anchor to
	// the start if wanted.
	CaretPosition = SelectionAnchor = EditText.Len();
	if (SelectAllTextWhenFocused.Get()) SelectAllText();
	return FReply::Handled();
}

void SEditableText::OnFocusLost(const FFocusEvent& InFocusEvent)
{
	// Enter has already committed by the time it drops the focus; without this check the same text
	// would be committed twice.
	if (bDroppingFocusAfterCommit) return;
	const EFocusCause Cause = InFocusEvent.GetCause();
	// The commit type tells the handler whether the focus was cleared or set by code, or moved by
	// the user.
	Commit(Cause == EFocusCause::Cleared || Cause == EFocusCause::SetDirectly ? ETextCommit::OnCleared : ETextCommit::OnUserMovedFocus);
}

void SEditableText::NoteTextChanged()
{
	OnTextChanged.ExecuteIfBound(FText::FromString(EditText));
}

void SEditableText::InsertAtCaret(const FString& Inserted)
{
	// The caret can be on either side of the anchor, so the range is put in order first. In
	// "hello" with anchor 1 and caret 4, inserting "X" joins "h", "X" and "o" to "hXo" and leaves
	// the caret at 2.
	const int32 Start = FMath::Min(CaretPosition, SelectionAnchor);
	const int32 End = FMath::Max(CaretPosition, SelectionAnchor);
	EditText = EditText.Left(Start) + Inserted + EditText.Mid(End);
	CaretPosition = SelectionAnchor = Start + Inserted.Len();
	NoteTextChanged();
}

void SEditableText::DeleteSelectionOrCharacter(bool bBeforeCaret)
{
	if (AnyTextSelected())
	{
		// Replacing the selection with nothing deletes it, and InsertAtCaret already reports the
		// change.
		InsertAtCaret(FString());
		return;
	}
	// With the caret at 3, deleting backwards removes index 2 and deleting forwards index 3. At
	// either end of the text the index falls outside, and nothing is changed or reported.
	const int32 Index = bBeforeCaret ? CaretPosition - 1 : CaretPosition;
	if (Index < 0 || Index >= EditText.Len()) return;
	EditText.RemoveAt(Index);
	CaretPosition = SelectionAnchor = Index;
	NoteTextChanged();
}

FReply SEditableText::OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent)
{
	// The handler comes before the read-only test, so it sees characters even in a field that
	// cannot be edited.
	if (OnKeyCharHandler.IsBound() && OnKeyCharHandler.Execute(MyGeometry, InCharacterEvent).IsEventHandled())
	{
		return FReply::Handled();
	}
	const TCHAR Character = InCharacterEvent.GetCharacter();
	if (IsReadOnly.Get()) return FReply::Unhandled();
	// Backspace is handled as a character and must be tested before the control characters are
	// turned away below. Delete is handled in OnKeyDown.
	if (Character == TEXT('\b'))
	{
		DeleteSelectionOrCharacter(true);
		return FReply::Handled();
	}
	// Enter commits as a key; tabs and other control characters are not text.
	if (Character < TEXT(' ')) return FReply::Unhandled();
	FString Typed;
	InsertAtCaret(Typed.AppendChar(Character));
	return FReply::Handled();
}

FReply SEditableText::OnKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	const FKey& Key = InKeyEvent.GetKey();
	if (Key == EKeys::Enter)
	{
		Commit(ETextCommit::OnEnter);
		// Focus is checked again after the commit, because a commit handler may have moved it
		// already.
		if (ClearKeyboardFocusOnCommit.Get() && HasKeyboardFocus())
		{
			// The flag is raised just around the call, so OnFocusLost skips this one loss and
			// commits as usual on later ones.
			bDroppingFocusAfterCommit = true;
			FSlateApplication::Get().ClearKeyboardFocus(EFocusCause::Cleared);
			bDroppingFocusAfterCommit = false;
		}
		return FReply::Handled();
	}
	if (Key == EKeys::V && InKeyEvent.IsControlDown())
	{
		if (IsReadOnly.Get()) return FReply::Unhandled();
		FString Pasted;
		FPlatformApplicationMisc::ClipboardPaste(Pasted);
		// Pasting replaces a selection, as typing does, and counts as a single change.
		InsertAtCaret(Pasted);
		return FReply::Handled();
	}
	if (Key == EKeys::Delete && !IsReadOnly.Get())
	{
		DeleteSelectionOrCharacter(false);
		return FReply::Handled();
	}
	return FReply::Unhandled();
}

void SEditableText::Commit(ETextCommit::Type CommitType)
{
	// Copied first, so the handler gets the typed text whatever it does to the field.
	const FText Committed = FText::FromString(EditText);
	// A plain text keeps what was committed; a bound one shows its source again.
	if (!BoundText.IsBound()) BoundText.Set(Committed);
	OnTextCommitted.ExecuteIfBound(Committed, CommitType);
	// Runs after the delegate, so a handler has the chance to write the text to a bound source; if
	// the source still returns "old" after "new" was typed, the field shows "old" again.
	LoadText();
	// Has to follow LoadText, which drops any selection.
	if (SelectAllTextOnCommit.Get()) SelectAllText();
}
