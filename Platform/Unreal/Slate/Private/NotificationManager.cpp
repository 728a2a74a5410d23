#include "Framework/Notifications/NotificationManager.h"

#include "CoreGlobals.h"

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
	return Item;
}

void FSlateNotificationManager::Tick(float DeltaTime)
{
	for (const TSharedRef<SNotificationItem>& Item : Notifications)
	{
		Item->AdvanceTime(DeltaTime);
	}
	Notifications.RemoveAll([](const TSharedRef<SNotificationItem>& Item) { return Item->HasFadedOut(); });
}
