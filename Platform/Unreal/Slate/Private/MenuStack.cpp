/*
 * Shows a menu's content in a borderless popup window of its own, sized to that content, and tells
 * listeners when it is dismissed.
 */
#include "Framework/Application/MenuStack.h"

#include "Framework/Application/SlateApplication.h"

FMenuInPopup::FMenuInPopup(const TSharedRef<SWidget>& InParentWidget, const TSharedRef<SWindow>& InParentWindow, const TSharedRef<SWidget>& InContent,
	const FVector2D& InSummonLocation, const FPopupTransitionEffect& InTransitionEffect, bool bInIsCollapsedByParent)
	: ParentWidget(InParentWidget), ParentWindow(InParentWindow), Content(InContent),
	  PopupWindow(SNew(SWindow).Type(EWindowType::Menu).ScreenPosition(InSummonLocation).HasCloseButton(false).SupportsMaximize(false).SupportsMinimize(false)[InContent]),
	  SummonLocation(InSummonLocation), TransitionEffect(InTransitionEffect), bIsCollapsedByParent(bInIsCollapsedByParent)
{
	PopupWindow->ShowWindow();
	FitPopupToContent();
}

void FMenuInPopup::Dismiss()
{
	// Closing goes through the application. The flag is set in NotifyDismissed, not here, and from
	// then on further calls do nothing.
	if (!bDismissed && FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().DismissMenu(AsShared());
	}
}

void FMenuInPopup::FitPopupToContent()
{
	// The desired size is valid only after a prepass, so this must precede the resize.
	PopupWindow->SlatePrepass(1.0f);
	PopupWindow->Resize(PopupWindow->GetDesiredSize());
}

void FMenuInPopup::NotifyDismissed()
{
	// Set before the broadcast, so a listener that calls Dismiss again has no effect.
	bDismissed = true;
	OnMenuDismissed.Broadcast(AsShared());
}
