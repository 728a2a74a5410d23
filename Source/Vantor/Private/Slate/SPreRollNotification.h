// SPreRollNotification: the body of the toast shown while a take pre-rolls: the take's title with
// a throbber, the whole seconds left and a "Stop" button that aborts the pre-roll. It closes the
// item that hosts it, without a fade, as soon as the core no longer pre-rolls.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Notifications/INotificationWidget.h"
#include "Widgets/SCompoundWidget.h"

class SButton;
class STextBlock;
class SThrobber;

class SPreRollNotification : public SCompoundWidget, public INotificationWidget
{
public:
	SLATE_BEGIN_ARGS(SPreRollNotification) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	void SetNotificationItem(const TSharedPtr<SNotificationItem>& InNotificationItem) { NotificationItem = InNotificationItem; }

	// "Prerolling <name>_v<version>" of the take that pre-rolls, also when its name carries no version.
	FText GetTitleText() const;
	// "Recording in <n> seconds...", the seconds left rounded up.
	FText GetCountdownText() const;
	FReply OnStopClicked();

	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;

	void OnSetCompletionState(SNotificationItem::ECompletionState /*InState*/) override {}
	TSharedRef<SWidget> AsWidget() override { return AsShared(); }
	bool UseNotificationBackground() const override { return true; }

private:
	TSharedPtr<SButton> StopButton;
	TSharedPtr<SThrobber> Throbber;
	TSharedPtr<STextBlock> CountdownText;
	TWeakPtr<SNotificationItem> NotificationItem;
};
