/*
 * Wraps a widget and opens a popup menu next to it. SetIsOpen pushes the menu and keeps it in
 * OpenMenu; to close, it only asks the menu to dismiss. The state is cleared and the owner told in
 * HandleMenuDismissed, so a menu dismissed from elsewhere takes the same path.
 */
#include "Widgets/Input/SMenuAnchor.h"

#include "Framework/Application/SlateApplication.h"
#include "Widgets/Layout/SBox.h"

SMenuAnchor::~SMenuAnchor()
{
	if (OpenMenu)
	{
		// The handler comes off first, so dismissing the menu doesn't notify the owner while this
		// widget is being destroyed.
		OpenMenu->GetOnMenuDismissed().Remove(DismissedHandle);
		OpenMenu->Dismiss();
	}
}

void SMenuAnchor::Construct(const FArguments& InArgs)
{
	MenuContent = InArgs._MenuContent;
	OnGetMenuContent = InArgs._OnGetMenuContent;
	Placement = InArgs._Placement;
	OnMenuOpenChangedDelegate = InArgs._OnMenuOpenChanged;
	ChildSlot[InArgs._Content.Widget];
}

FVector2D SMenuAnchor::GetMenuPosition() const
{
	// The cached position is taken as relative to the window. With the window at (100, 50) and an
	// 80 by 24 anchor at (20, 30), a menu below it opens at (120, 104).
	const TSharedPtr<SWindow> Window = FSlateApplication::Get().FindWidgetWindow(AsShared());
	const FVector2D WindowPosition = Window ? Window->GetPositionInScreen() : FVector2D::ZeroVector;
	const FGeometry& Geometry = GetCachedGeometry();
	const FVector2D TopLeft = WindowPosition + Geometry.GetAbsolutePosition();
	switch (Placement.Get())
	{
		case MenuPlacement_AboveAnchor: return TopLeft;
		case MenuPlacement_MenuRight:
		case MenuPlacement_ComboBoxRight: return TopLeft + FVector2D(Geometry.GetLocalSize().X, 0.0);
		default: return TopLeft + FVector2D(0.0, Geometry.GetLocalSize().Y);
	}
}

void SMenuAnchor::SetIsOpen(bool InIsOpen, const bool bFocusMenu, const int32)
{
	if (InIsOpen == IsOpen() || !FSlateApplication::IsInitialized()) return;
	if (!InIsOpen)
	{
		OpenMenu->Dismiss();
		return;
	}
	// The delegate wins over fixed content and runs at each opening, so the menu can differ every
	// time.
	TSharedRef<SWidget> Content = OnGetMenuContent.IsBound() ? OnGetMenuContent.Execute() : MenuContent ? MenuContent.ToSharedRef() : SNullWidget::NullWidget;
	const EMenuPlacement MenuPlacement = Placement.Get();
	if (MenuPlacement == MenuPlacement_ComboBox || MenuPlacement == MenuPlacement_ComboBoxRight)
	{
		// A combo's list is at least as wide as its button.
		Content = SNew(SBox).MinDesiredWidth(float(GetCachedGeometry().GetLocalSize().X))[Content];
	}
	OpenMenu = FSlateApplication::Get().PushMenu(AsShared(), FWidgetPath(), Content, GetMenuPosition(), FPopupTransitionEffect(FPopupTransitionEffect::ComboButton),
		bFocusMenu);
	if (!OpenMenu) return;
	DismissedHandle = OpenMenu->GetOnMenuDismissed().AddSP(this, &SMenuAnchor::HandleMenuDismissed);
	OnMenuOpenChanged(true);
}

void SMenuAnchor::HandleMenuDismissed(TSharedRef<IMenu> DismissedMenu)
{
	// A late report from an earlier menu must not clear a newer one.
	if (OpenMenu.Get() != &DismissedMenu.Get()) return;
	// Cleared before the callback, so an owner that reopens the menu from there keeps the new one.
	OpenMenu.Reset();
	OnMenuOpenChanged(false);
}

void SMenuAnchor::OnMenuOpenChanged(bool bIsOpen)
{
	OnMenuOpenChangedDelegate.ExecuteIfBound(bIsOpen);
}
