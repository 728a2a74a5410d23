// The application's open menus, oldest first. A menu lives in the stack while it is open; the
// stack is its only owner, so a menu nobody else holds is released once dismissed.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/IMenu.h"
#include "Widgets/SWindow.h"

// How a popup enters: the direction it slides from.
struct FPopupTransitionEffect
{
	enum ESlideDirection { None, ComboButton, TopMenu, SubMenu, TypeInPopup, ContextMenu };

	FPopupTransitionEffect(const ESlideDirection InSlideDirection) : SlideDirection(InSlideDirection) {}

	ESlideDirection SlideDirection;
};

// A menu of the stack: its content in a popup window of its own at the summon location.
class SLATE_API FMenuInPopup final : public IMenu, public TSharedFromThis<FMenuInPopup>
{
public:
	FMenuInPopup(const TSharedRef<SWidget>& InParentWidget, const TSharedRef<SWindow>& InParentWindow, const TSharedRef<SWidget>& InContent,
		const FVector2D& InSummonLocation, const FPopupTransitionEffect& InTransitionEffect, bool bInIsCollapsedByParent);

	EPopupMethod GetPopupMethod() const override { return EPopupMethod::CreateNewWindow; }
	TSharedPtr<SWindow> GetParentWindow() const override { return ParentWindow.Pin(); }
	TSharedPtr<SWindow> GetOwnedWindow() const override { return PopupWindow; }
	TSharedPtr<SWidget> GetContent() const override { return Content; }
	FOnMenuDismissed& GetOnMenuDismissed() override { return OnMenuDismissed; }
	void Dismiss() override;
	bool UsingApplicationMenuStack() const override { return true; }

	TSharedPtr<SWidget> GetParentWidget() const { return ParentWidget.Pin(); }
	const FVector2D& GetSummonLocation() const { return SummonLocation; }
	const FPopupTransitionEffect& GetTransitionEffect() const { return TransitionEffect; }
	bool IsCollapsedByParent() const { return bIsCollapsedByParent; }

	// Sizes the popup to its content for this frame.
	void FitPopupToContent();
	// Run by the stack as it takes the menu out.
	void NotifyDismissed();

private:
	TWeakPtr<SWidget> ParentWidget;
	TWeakPtr<SWindow> ParentWindow;
	TSharedRef<SWidget> Content;
	TSharedRef<SWindow> PopupWindow;
	FVector2D SummonLocation;
	FPopupTransitionEffect TransitionEffect;
	bool bIsCollapsedByParent;
	bool bDismissed = false;
	FOnMenuDismissed OnMenuDismissed;
};
