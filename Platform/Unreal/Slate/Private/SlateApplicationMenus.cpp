// The menu stack: menus pushed over the windows, dismissed by a press outside them.
#include "Framework/Application/SlateApplication.h"

#include "SlateGlobals.h"

TSharedPtr<IMenu> FSlateApplication::PushMenu(const TSharedRef<SWidget>& InParentWidget, const FWidgetPath&, const TSharedRef<SWidget>& InContent,
	const FVector2D& SummonLocation, const FPopupTransitionEffect& TransitionEffect, const bool bFocusImmediately, const FVector2D&, TOptional<EPopupMethod>,
	const bool bIsCollapsedByParent)
{
	const TSharedPtr<SWindow> ParentWindow = FindWidgetWindow(InParentWidget);
	if (!ParentWindow)
	{
		UE_LOG(LogSlate, Warning, TEXT("A menu was pushed for a %s that is in no window: no menu opens."), *InParentWidget->GetTypeAsString());
		return nullptr;
	}
	const TSharedRef<FMenuInPopup> Menu =
		MakeShared<FMenuInPopup>(InParentWidget, ParentWindow.ToSharedRef(), InContent, SummonLocation, TransitionEffect, bIsCollapsedByParent);
	Menus.Add(Menu);
	if (bFocusImmediately)
	{
		SetKeyboardFocus(InContent, EFocusCause::SetDirectly);
	}
	return Menu;
}

void FSlateApplication::DismissMenu(const TSharedPtr<IMenu>& InFromMenu)
{
	const int32 Index = Menus.IndexOfByPredicate([&InFromMenu](const TSharedRef<FMenuInPopup>& Menu) { return InFromMenu.Get() == static_cast<IMenu*>(&Menu.Get()); });
	if (Index == INDEX_NONE) return;
	// The menu and every menu opened above it go, the newest first.
	TArray<TSharedRef<FMenuInPopup>> Dismissed;
	while (Menus.Num() > Index)
	{
		Dismissed.Add(Menus.Pop());
	}
	for (const TSharedRef<FMenuInPopup>& Menu : Dismissed)
	{
		const TSharedPtr<SWidget> Focused = FocusedWidget.Pin();
		if (Focused && FindWidgetWindow(Focused.ToSharedRef()) == nullptr)
		{
			ClearKeyboardFocus(EFocusCause::SetDirectly);
		}
		Menu->NotifyDismissed();
	}
}

void FSlateApplication::DismissAllMenus()
{
	if (Menus.Num() > 0) DismissMenu(Menus[0]);
}

void FSlateApplication::DismissMenusOutside(const FWidgetPath& PressPath)
{
	for (const TSharedRef<FMenuInPopup>& Menu : Menus)
	{
		const TSharedPtr<SWidget> Parent = Menu->GetParentWidget();
		if (Menu->GetOwnedWindow() == PressPath.GetWindow() || (Parent && PressPath.ContainsWidget(Parent.Get())))
		{
			return;
		}
	}
	DismissAllMenus();
}
