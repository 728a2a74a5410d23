/*
 * Shows notifications stacked in one window at the bottom right of the screen. AddNotification
 * creates the window with the first item; Tick ages the items, removes those that have faded out
 * and closes the window after the last one. The item array and the window's list have to stay in
 * step.
 */
#include "Framework/Notifications/NotificationManager.h"

#include "CoreGlobals.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"

namespace
{
	// The screen the notification window sits in, as the editor's main display.
	const FVector2D NotificationScreenSize(1920.0, 1080.0);
	constexpr double NotificationScreenMargin = 15.0;
	constexpr float NotificationItemSpacing = 5.0f;
}

FSlateNotificationManager& FSlateNotificationManager::Get()
{
	static FSlateNotificationManager Manager;
	return Manager;
}

TSharedPtr<SNotificationItem> FSlateNotificationManager::AddNotification(const FNotificationInfo& Info)
{
	checkf(IsInGameThread(), "Notifications are added on the game thread");
	const TSharedRef<SNotificationItem> Item = SNew(SNotificationItem, Info);
	Notifications.Add(Item);
	// Without a Slate application the item is still kept and aged by Tick, just not shown.
	if (!FSlateApplication::IsInitialized()) return Item;
	if (!NotificationWindow)
	{
		NotificationWindow = SNew(SWindow).Type(EWindowType::Notification).HasCloseButton(false).SupportsMaximize(false).SupportsMinimize(false)
			[SAssignNew(ItemList, SVerticalBox)];
		FSlateApplication::Get().AddWindow(NotificationWindow.ToSharedRef());
	}
	ItemList->AddSlot().AutoHeight().Padding(0.0f, NotificationItemSpacing, 0.0f, 0.0f)[Item];
	PlaceWindow();
	return Item;
}

void FSlateNotificationManager::Tick(float DeltaTime)
{
	for (const TSharedRef<SNotificationItem>& Item : Notifications)
	{
		Item->AdvanceTime(DeltaTime);
	}
	// Runs backwards so that RemoveAt shifts only items already visited.
	for (int32 Index = Notifications.Num() - 1; Index >= 0; --Index)
	{
		if (!Notifications[Index]->HasFadedOut()) continue;
		if (ItemList) ItemList->RemoveSlot(Notifications[Index]);
		Notifications.RemoveAt(Index);
	}
	if (!NotificationWindow) return;
	if (Notifications.IsEmpty())
	{
		// The pointers are reset as well, so the next notification builds a fresh window and list.
		FSlateApplication::Get().RequestDestroyWindow(NotificationWindow.ToSharedRef());
		NotificationWindow.Reset();
		ItemList.Reset();
		return;
	}
	PlaceWindow();
}

void FSlateNotificationManager::RemoveAll()
{
	Notifications.Reset();
	NotificationWindow.Reset();
	ItemList.Reset();
}

void FSlateNotificationManager::PlaceWindow()
{
	NotificationWindow->SlatePrepass(1.0f);
	const FVector2D Size = NotificationWindow->GetDesiredSize();
	NotificationWindow->Resize(Size);
	// Anchors the bottom right corner, so the stack grows upwards. A 300 by 100 window goes to x =
	// 1920 - 300 - 15 = 1605 and y = 1080 - 100 - 15 = 965.
	NotificationWindow->MoveWindowTo(NotificationScreenSize - Size - FVector2D(NotificationScreenMargin, NotificationScreenMargin));
}

TSharedPtr<SWindow> UE::StandIn::GetNotificationWindow()
{
	return FSlateNotificationManager::Get().NotificationWindow;
}
