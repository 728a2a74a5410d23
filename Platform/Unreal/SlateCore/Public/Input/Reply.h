// FReply: a widget's answer to an input event: whether it handled it, and what the application
// does next (capture or release the mouse, set or clear keyboard focus).
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"

class SWidget;

class FReply
{
public:
	static FReply Handled() { return FReply(true); }
	static FReply Unhandled() { return FReply(false); }

	bool IsEventHandled() const { return bIsHandled; }

	FReply& CaptureMouse(TSharedRef<SWidget> InMouseCaptor)
	{
		MouseCaptor = InMouseCaptor;
		return *this;
	}
	FReply& ReleaseMouseCapture()
	{
		bReleaseMouseCapture = true;
		return *this;
	}
	FReply& SetUserFocus(TSharedRef<SWidget> GiveMeFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly, bool = false)
	{
		FocusRecipient = GiveMeFocus;
		FocusCause = ReasonFocusIsChanging;
		bSetUserFocus = true;
		return *this;
	}
	FReply& ClearUserFocus(EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly, bool = false)
	{
		FocusRecipient.Reset();
		FocusCause = ReasonFocusIsChanging;
		bReleaseUserFocus = true;
		return *this;
	}

	const TSharedPtr<SWidget>& GetMouseCaptor() const { return MouseCaptor; }
	bool ShouldReleaseMouse() const { return bReleaseMouseCapture; }
	const TSharedPtr<SWidget>& GetUserFocusRecepient() const { return FocusRecipient; }
	bool ShouldSetUserFocus() const { return bSetUserFocus; }
	bool ShouldReleaseUserFocus() const { return bReleaseUserFocus; }
	EFocusCause GetFocusCause() const { return FocusCause; }

private:
	explicit FReply(bool bInIsHandled) : bIsHandled(bInIsHandled) {}

	bool bIsHandled;
	TSharedPtr<SWidget> MouseCaptor;
	bool bReleaseMouseCapture = false;
	TSharedPtr<SWidget> FocusRecipient;
	bool bSetUserFocus = false;
	bool bReleaseUserFocus = false;
	EFocusCause FocusCause = EFocusCause::SetDirectly;
};

struct FGeometry;
// What a widget runs for a pointer event given to it as an argument.
DECLARE_DELEGATE_RetVal_TwoParams(FReply, FPointerEventHandler, const FGeometry&, const FPointerEvent&);
