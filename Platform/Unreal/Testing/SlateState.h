// What a test reads of the Slate application: focus, the tooltip, the open windows, menus and
// tabs, and the notifications up.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Notifications/SNotificationList.h"

namespace SlateTest
{
	TSharedPtr<SWidget> FocusedWidget();
	FText ShownToolTip();
	// The window at the pointer that shows a tooltip made of widgets; null while none shows.
	TSharedPtr<SWindow> ShownToolTipWindow();
	const TArray<TSharedRef<SWindow>>& OpenWindows();
	const TArray<TSharedRef<FMenuInPopup>>& OpenMenus();
	// The tabs shown in windows, in the order of their windows.
	TArray<TSharedRef<SDockTab>> OpenTabs();
	const TArray<TSharedRef<SNotificationItem>>& ListedNotifications();
}
