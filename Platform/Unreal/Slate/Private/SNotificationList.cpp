#include "Widgets/Notifications/SNotificationList.h"

#include "Widgets/Text/STextBlock.h"

void SNotificationItem::Construct(const FArguments&, const FNotificationInfo& InInfo)
{
	Info = InInfo;
	bCountingDown = Info.bFireAndForget;
	ChildSlot[SNew(STextBlock).Text(TAttribute<FText>::CreateLambda([this] { return Info.Text; }))];
}

void SNotificationItem::ExpireAndFadeout()
{
	bCountingDown = true;
	SecondsCounted = 0.0;
}

void SNotificationItem::AdvanceTime(float DeltaTime)
{
	if (bCountingDown) SecondsCounted += DeltaTime;
}

bool SNotificationItem::HasFadedOut() const
{
	return bCountingDown && SecondsCounted >= double(Info.ExpireDuration) + double(Info.FadeOutDuration);
}
