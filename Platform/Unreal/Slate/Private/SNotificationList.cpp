/*
 * Shows one notification and keeps the clock that decides when it is over. The countdown starts at
 * construction for fire-and-forget items, and otherwise with ExpireAndFadeout. AdvanceTime then
 * adds up the elapsed time, and HasFadedOut compares it with the expiry and fade durations
 * together.
 */
#include "Widgets/Notifications/SNotificationList.h"

#include "Styling/AppStyle.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Notifications/INotificationWidget.h"
#include "Widgets/Text/STextBlock.h"

void SNotificationItem::Construct(const FArguments&, const FNotificationInfo& InInfo)
{
	Info = InInfo;
	bCountingDown = Info.bFireAndForget;
	const FSlateBrush* Background = FAppStyle::Get().GetBrush(TEXT("NotificationList.ItemBackground"));
	if (Info.ContentWidget)
	{
		// A content widget sizes itself; the list draws its background only when it asks for one.
		ChildSlot[SNew(SBorder)
			.Padding(0.0f)
			.BorderImage(Info.ContentWidget->UseNotificationBackground() ? Background : nullptr)
			[Info.ContentWidget->AsWidget()]];
		return;
	}
	ChildSlot[SNew(SBorder)
		.Padding(FMargin(10.0f, 8.0f))
		.BorderImage(Background)
		[SNew(SBox)
			.WidthOverride(Info.WidthOverride.IsSet() ? FOptionalSize(Info.WidthOverride.GetValue()) : FOptionalSize())
			[SNew(STextBlock).Text(TAttribute<FText>::CreateLambda([this] { return Info.Text; }))]]];
}

void SNotificationItem::ExpireAndFadeout()
{
	// The count restarts from zero even if the item was already counting.
	bCountingDown = true;
	SecondsCounted = 0.0;
}

void SNotificationItem::AdvanceTime(float DeltaTime)
{
	if (bCountingDown) SecondsCounted += DeltaTime;
}

bool SNotificationItem::HasFadedOut() const
{
	// With 3 seconds to expire and 1 to fade, this turns true at 4; an item that isn't counting
	// down never gets there.
	return bCountingDown && SecondsCounted >= double(Info.ExpireDuration) + double(Info.FadeOutDuration);
}
