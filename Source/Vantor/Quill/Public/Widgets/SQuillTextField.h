// Quill::TextField: the kit's single-line text input, a row holding one engine text box. It
// hands every commit to the window, can cut the text to a length, and with Sanitize refuses the
// characters names of takes, bindings and presets may not hold, showing a refusal in red.
#pragma once

#include "Widgets/SQuillRow.h"

namespace Quill
{
	class VANTOR_API TextField : public Row
	{
	public:
		DECLARE_DELEGATE_OneParam(FOnTextCommitted, const FString&);

		SLATE_BEGIN_ARGS(TextField) : _Sanitize(false), _MaxLength(0), _ReserveLabelSpace(true) {}
		SLATE_ARGUMENT(FString, Label)
		SLATE_ATTRIBUTE(FString, ToolTip)
		SLATE_ARGUMENT(bool, Sanitize)
		SLATE_ATTRIBUTE(FString, Text)
		// 0 or less keeps every character.
		SLATE_ARGUMENT(int32, MaxLength)
		SLATE_EVENT(FOnTextCommitted, OnTextCommitted)
		SLATE_ARGUMENT(bool, ReserveLabelSpace)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

		// The characters Sanitize refuses, in a fixed order.
		static FString GetForbiddenCharacters();
		// True when the text holds none of them; every one in it is replaced by '_' either way.
		static bool IsValidString(FString& InOutText);
		// Runs before the text box inserts a typed character.
		FReply OnKeyCharFilter(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent);

	private:
		FString CutToMaxLength(const FString& InText) const;
		FText GetShownText() const;
		void HandleTextCommitted(const FText& InText, ETextCommit::Type CommitType);
		FSlateColor GetBackgroundColor() const;

		FOnTextCommitted OnTextCommitted;
		bool bIsValid = true;
		TAttribute<FString> ToolTip;
		TAttribute<FString> Text;
		TAttribute<bool> IsEnabledAttribute;
		TAttribute<bool> Sanitize;
		int32 MaxLength = 0;
	};
}
