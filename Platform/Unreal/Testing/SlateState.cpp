#include "SlateState.h"

#include "Framework/Notifications/NotificationManager.h"
#include "Layout/Children.h"

TSharedPtr<SWidget> SlateTest::FocusedWidget()
{
	return FSlateApplication::Get().GetKeyboardFocusedWidget();
}

FText SlateTest::ShownToolTip()
{
	return FSlateApplication::Get().GetShownToolTipText();
}

TSharedPtr<SWindow> SlateTest::ShownToolTipWindow()
{
	return FSlateApplication::Get().GetToolTipWindow();
}

const TArray<TSharedRef<SWindow>>& SlateTest::OpenWindows()
{
	return FSlateApplication::Get().GetTopLevelWindows();
}

const TArray<TSharedRef<FMenuInPopup>>& SlateTest::OpenMenus()
{
	return FSlateApplication::Get().GetMenuStack();
}

TArray<TSharedRef<SDockTab>> SlateTest::OpenTabs()
{
	TArray<TSharedRef<SDockTab>> Tabs;
	for (const TSharedRef<SWindow>& Window : OpenWindows())
	{
		const TSharedRef<SWidget> Content = Window->GetChildren()->GetChildAt(0);
		if (dynamic_cast<SDockTab*>(&Content.Get())) Tabs.Add(StaticCastSharedRef<SDockTab>(Content));
	}
	return Tabs;
}

const TArray<TSharedRef<SNotificationItem>>& SlateTest::ListedNotifications()
{
	return FSlateNotificationManager::Get().GetNotifications();
}
