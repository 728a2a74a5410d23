/*
 * A tab that can live in a window of its own and tells its owner once it closes. RequestCloseTab
 * either asks the parent window to go away or, without one, closes the tab directly. For a window
 * made by OpenInOwnWindow, the closing callback leads to the same NotifyTabClosed.
 */
#include "Widgets/Docking/SDockTab.h"

#include "Framework/Application/SlateApplication.h"
#include "Widgets/SNullWidget.h"

namespace
{
	// A tab's window has no size of its own to take; it opens at the editor's usual panel size.
	const FVector2D DockTabWindowSize(800.0, 600.0);
}

void SDockTab::Construct(const FArguments& InArgs)
{
	TabRole = InArgs._TabRole;
	Label = InArgs._Label;
	OnTabClosed = InArgs._OnTabClosed;
	ChildSlot[InArgs._Content.Widget];
}

void SDockTab::ProvideDefaultLabel(const FText& InDefaultLabel)
{
	// A bound label is kept even if it currently yields empty text.
	if (Label.IsBound() || !Label.Get(FText::GetEmpty()).IsEmpty()) return;
	Label = InDefaultLabel;
}

TSharedPtr<SWindow> SDockTab::GetParentWindow() const
{
	return FSlateApplication::IsInitialized() ? FSlateApplication::Get().FindWidgetWindow(AsShared()) : nullptr;
}

void SDockTab::OpenInOwnWindow()
{
	// The window holds the tab as its content; weak pointers in its callbacks add no further hold
	// on the tab.
	const TWeakPtr<SDockTab> WeakTab = StaticCastSharedRef<SDockTab>(AsShared());
	const TSharedRef<SWindow> Window = SNew(SWindow)
		.Title(TAttribute<FText>::CreateLambda([WeakTab] {
			const TSharedPtr<SDockTab> Tab = WeakTab.Pin();
			return Tab ? Tab->GetTabLabel() : FText::GetEmpty();
		}))
		.ClientSize(DockTabWindowSize)[AsShared()];
	Window->SetOnWindowClosed(FOnWindowClosed::CreateLambda([WeakTab](const TSharedRef<SWindow>&) {
		if (const TSharedPtr<SDockTab> Tab = WeakTab.Pin()) Tab->NotifyTabClosed();
	}));
	FSlateApplication::Get().AddWindow(Window);
}

bool SDockTab::RequestCloseTab()
{
	if (IsCloseRequested()) return false;
	// Set before any closing starts, so a repeated request made by a handler is refused.
	bCloseRequested = true;
	if (const TSharedPtr<SWindow> Window = GetParentWindow())
	{
		FSlateApplication::Get().RequestDestroyWindow(Window.ToSharedRef());
	}
	else
	{
		NotifyTabClosed();
	}
	return true;
}

void SDockTab::NotifyTabClosed()
{
	bClosed = true;
	// The content is removed after the delegate, so the handler can still reach it, while bClosed
	// is already true.
	OnTabClosed.ExecuteIfBound(StaticCastSharedRef<SDockTab>(AsShared()));
	ChildSlot[SNullWidget::NullWidget];
}
