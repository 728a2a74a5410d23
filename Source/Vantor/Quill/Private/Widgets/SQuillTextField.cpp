/*
 * Edits one line of text in a kit row, with an optional length limit and optional cleaning. While
 * cleaning is on, a forbidden key is swallowed as it is typed, and whatever arrives another way,
 * such as by pasting, is repaired at commit. Both steps set bIsValid, which turns the background
 * red.
 */
#include "Widgets/SQuillTextField.h"

#include "Styles/QuillStyles.h"
#include "Widgets/Input/SEditableTextBox.h"

namespace
{
	// The "Quill.TextInput" style's own background.
	const FLinearColor QuillTextFieldValidColor(0.2f, 0.2f, 0.2f, 1.0f);
	const TCHAR* const QuillTextFieldReplacement = TEXT("_");
}

void Quill::TextField::Construct(const FArguments& InArgs)
{
	OnTextCommitted = InArgs._OnTextCommitted;
	Text = InArgs._Text;
	ToolTip = InArgs._ToolTip;
	IsEnabledAttribute = InArgs._IsEnabled;
	Sanitize = InArgs._Sanitize;
	MaxLength = InArgs._MaxLength;

	// Row blanks its label when space is reserved, so the request is passed on only if there is no
	// label to lose.
	Row::FArguments RowArguments;
	RowArguments.Label(InArgs._Label)
		.ToolTip_Lambda([this]() { return ToolTip.Get(); })
		.ReserveLabelSpace(InArgs._ReserveLabelSpace && InArgs._Label.IsEmpty());

	SHorizontalBox::FSlot::FSlotArguments Slot = Row::FillSlot();
	Slot[SNew(SEditableTextBox)
			.Style(&QuillStyles::Get().GetWidgetStyle<FEditableTextBoxStyle>(TEXT("Quill.TextInput")))
			.BackgroundColor_Lambda([this]() { return GetBackgroundColor(); })
			.OnKeyCharHandler(this, &TextField::OnKeyCharFilter)
			.ClearKeyboardFocusOnCommit(true)
			.IsEnabled_Lambda([this]() { return IsEnabledAttribute.Get(); })
			.SelectAllTextOnCommit(false)
			.Text_Lambda([this]() { return GetShownText(); })
			.OnTextCommitted_Lambda([this](const FText& InText, ETextCommit::Type CommitType) { HandleTextCommitted(InText, CommitType); })];
	Row::Construct(MoveTemp(RowArguments) + MoveTemp(Slot));
}

FString Quill::TextField::GetForbiddenCharacters()
{
	return FString(TEXT("!@#$%^&*()=`~<>,./?;'\"\\:[]{}| "));
}

// Replaces each forbidden character with an underscore in place and returns whether nothing had to
// change: "my file.txt" becomes "my_file_txt" and yields false.
bool Quill::TextField::IsValidString(FString& InOutText)
{
	const FString Original = InOutText;
	const FString Forbidden = GetForbiddenCharacters();
	for (int32 Index = 0; Index < Forbidden.Len(); ++Index)
	{
		const TCHAR From[] = {Forbidden[Index], TEXT('\0')};
		InOutText.ReplaceInline(From, QuillTextFieldReplacement, ESearchCase::CaseSensitive);
	}
	return InOutText == Original;
}

// Handled stops the character from reaching the text box. Validity is judged anew per key, so the
// next allowed one clears the red.
FReply Quill::TextField::OnKeyCharFilter(const FGeometry&, const FCharacterEvent& InCharacterEvent)
{
	if (!Sanitize.Get())
	{
		bIsValid = true;
		return FReply::Unhandled();
	}
	int32 Unused = INDEX_NONE;
	bIsValid = !GetForbiddenCharacters().FindChar(InCharacterEvent.GetCharacter(), Unused);
	return bIsValid ? FReply::Unhandled() : FReply::Handled();
}

FString Quill::TextField::CutToMaxLength(const FString& InText) const
{
	// Zero or less means no limit. With a limit of 4, three letters followed by a surrogate pair
	// make 5 units; the cut would fall inside the pair, so 3 are kept.
	if (MaxLength <= 0 || InText.Len() <= MaxLength) return InText;
	// A character beyond 16 bits is a pair of units: a cut between them drops it whole.
	const bool bSplitsPair = (InText[MaxLength - 1] & 0xFC00) == 0xD800 && (InText[MaxLength] & 0xFC00) == 0xDC00;
	return InText.Left(bSplitsPair ? MaxLength - 1 : MaxLength);
}

FText Quill::TextField::GetShownText() const
{
	// Cutting only what is shown keeps a bound getter in charge of the text.
	return FText::FromString(CutToMaxLength(Text.Get()));
}

void Quill::TextField::HandleTextCommitted(const FText& InText, ETextCommit::Type)
{
	// Cutting first is enough, because cleaning swaps one character for one and cannot lengthen
	// the text.
	FString Committed = CutToMaxLength(InText.ToString());
	if (Sanitize.Get())
	{
		bIsValid = IsValidString(Committed);
	}
	OnTextCommitted.ExecuteIfBound(Committed);
}

FSlateColor Quill::TextField::GetBackgroundColor() const
{
	return FSlateColor(bIsValid ? QuillTextFieldValidColor : FLinearColor::Red);
}
