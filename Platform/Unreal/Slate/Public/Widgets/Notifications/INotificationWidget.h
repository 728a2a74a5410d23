// INotificationWidget: a widget a notification item shows in place of its text.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/Notifications/SNotificationList.h"

class INotificationWidget
{
public:
	virtual ~INotificationWidget() = default;

	virtual void OnSetCompletionState(SNotificationItem::ECompletionState InState) = 0;
	virtual TSharedRef<SWidget> AsWidget() = 0;
	virtual bool UseNotificationBackground() const { return true; }
};
