// FSlateNotificationManager: the notifications up now, oldest first, listed in a notification
// window of their own that sits above the other windows at the bottom right of the screen and
// fits its items. The Slate frame paints the window like any other, so an item's content ticks
// while it is painted and takes input routed to it, then advances the items' time. Each item is
// listed until its expiry and fade-out have passed; the window goes with the last one.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/Notifications/SNotificationList.h"

class SVerticalBox;
class SWindow;

namespace UE::StandIn
{
	// The window the notifications are listed in; null while none is up.
	SLATE_API TSharedPtr<SWindow> GetNotificationWindow();
}

class SLATE_API FSlateNotificationManager
{
public:
	static FSlateNotificationManager& Get();

	// Game thread only, as Slate is.
	TSharedPtr<SNotificationItem> AddNotification(const FNotificationInfo& Info);
	const TArray<TSharedRef<SNotificationItem>>& GetNotifications() const { return Notifications; }

	// Run by the Slate frame after it painted.
	void Tick(float DeltaTime);
	// Run as the application ends: nothing stays up.
	void RemoveAll();

private:
	friend TSharedPtr<SWindow> UE::StandIn::GetNotificationWindow();

	// Fits the window to its items, its bottom right corner at the screen's.
	void PlaceWindow();

	TArray<TSharedRef<SNotificationItem>> Notifications;
	TSharedPtr<SWindow> NotificationWindow;
	TSharedPtr<SVerticalBox> ItemList;
};
