// Quill::Toggle: the kit's boolean switch, a check box or, given an icon of the kit's style set,
// an icon button showing the icon or its ".On" form. It shows only what IsChecked says and
// reports a click as the requested new state; the window decides whether it changes.
#pragma once

#include "Styling/SlateTypes.h"
#include "Widgets/SQuillRow.h"

namespace Quill
{
	class VANTOR_API Toggle : public Row
	{
	public:
		DECLARE_DELEGATE_OneParam(FOnToggled, bool);

		SLATE_BEGIN_ARGS(Toggle) : _HighlightWhenChecked(true), _ReserveLabelSpace(false) {}
		SLATE_ARGUMENT(FString, Label)
		SLATE_ATTRIBUTE(FString, ToolTip)
		// Empty: the check-box form.
		SLATE_ARGUMENT(FString, Icon)
		SLATE_ARGUMENT(bool, HighlightWhenChecked)
		SLATE_ATTRIBUTE(bool, IsChecked)
		SLATE_EVENT(FOnToggled, OnToggled)
		// Icon form only: keeps an empty label column and puts the tooltip on the button.
		SLATE_ARGUMENT(bool, ReserveLabelSpace)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

	private:
		void ConstructCheckBox(const FArguments& InArgs);
		void ConstructIconButton(const FArguments& InArgs);
		FSlateColor GetCheckedTint(bool bHighlight) const;
		void HandleCheckStateChanged(ECheckBoxState NewState);
		FReply HandleIconClicked();

		FOnToggled OnToggled;
		TAttribute<bool> IsChecked;
		TAttribute<bool> IsEnabledAttribute;
		TAttribute<FString> ToolTip;
	};
}
