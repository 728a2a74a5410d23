// Quill::ConfirmPopup: the kit's yes/no question, a menu-styled panel with a message above two
// buttons, opened as a menu at the mouse cursor. A completed click on a button runs its action
// and closes the popup; a press elsewhere closes it and runs neither.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class IMenu;

namespace Quill
{
	class VANTOR_API ConfirmPopup : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(ConfirmPopup) {}
		SLATE_ARGUMENT(FString, Message)
		SLATE_ARGUMENT(FString, ConfirmText)
		SLATE_ARGUMENT(FString, CancelText)
		SLATE_EVENT(FSimpleDelegate, OnConfirm)
		SLATE_EVENT(FSimpleDelegate, OnCancel)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

		// Opens the popup as a menu of the parent at the cursor; the menu keeps it alive.
		void Show(const TSharedRef<SWidget>& Parent);

	private:
		FReply HandleAnswer(const FSimpleDelegate& Action);

		TWeakPtr<IMenu> Menu;
		FSimpleDelegate OnConfirm;
		FSimpleDelegate OnCancel;
	};
}
