// FSlateNotificationManager: the notifications up now, oldest first. The Slate frame advances
// their time; each is listed until its expiry and fade-out have passed.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/Notifications/SNotificationList.h"

class SLATE_API FSlateNotificationManager
{
public:
	static FSlateNotificationManager& Get();

	// Game thread only, as Slate is.
	TSharedPtr<SNotificationItem> AddNotification(const FNotificationInfo& Info);
	const TArray<TSharedRef<SNotificationItem>>& GetNotifications() const { return Notifications; }

	// Run by the Slate frame.
	void Tick(float DeltaTime);
	// Run as the application ends: nothing stays up.
	void RemoveAll() { Notifications.Reset(); }

private:
	TArray<TSharedRef<SNotificationItem>> Notifications;
};
