// Quill::PathPicker: the kit's path input, a row with a text box showing the window's path and a
// browse button. It opens no dialog: a click is handed to the window, which stores the chosen
// path; a typed path is handed over on commit, unchecked.
#pragma once

#include "Widgets/SQuillRow.h"

namespace Quill
{
	class VANTOR_API PathPicker : public Row
	{
	public:
		DECLARE_DELEGATE_TwoParams(FOnPathCommitted, const FString&, ETextCommit::Type);

		SLATE_BEGIN_ARGS(PathPicker) : _ButtonText(TEXT("Pick Path")) {}
		SLATE_ARGUMENT(FString, Label)
		SLATE_ATTRIBUTE(FString, ToolTip)
		SLATE_ATTRIBUTE(FString, Path)
		SLATE_ARGUMENT(FString, ButtonText)
		SLATE_EVENT(FSimpleDelegate, OnBrowse)
		SLATE_EVENT(FOnPathCommitted, OnPathCommitted)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

	private:
		void HandleTextCommitted(const FText& InText, ETextCommit::Type CommitType);
		FReply HandleBrowseClicked();

		FSimpleDelegate OnBrowse;
		FOnPathCommitted OnPathCommitted;
		TAttribute<FString> ToolTip;
		TAttribute<FString> Path;
		TAttribute<FString> ButtonText;
		TAttribute<bool> IsEnabledAttribute;
	};
}
