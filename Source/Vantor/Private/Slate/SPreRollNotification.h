// SPreRollNotification: the body of the toast shown while a take pre-rolls. It closes the item
// that hosts it as soon as the core no longer pre-rolls.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Notifications/INotificationWidget.h"
#include "Widgets/SCompoundWidget.h"

class SPreRollNotification : public SCompoundWidget, public INotificationWidget
{
public:
	SLATE_BEGIN_ARGS(SPreRollNotification) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	void SetNotificationItem(const TSharedPtr<SNotificationItem>& InNotificationItem) { NotificationItem = InNotificationItem; }

	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;

	void OnSetCompletionState(SNotificationItem::ECompletionState /*InState*/) override {}
	TSharedRef<SWidget> AsWidget() override { return AsShared(); }
	bool UseNotificationBackground() const override { return true; }

private:
	TWeakPtr<SNotificationItem> NotificationItem;
};
