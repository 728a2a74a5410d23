#include "Widgets/Notifications/SNotificationList.h"

#include "Framework/Application/SlateApplication.h"
#include "Widgets/Notifications/INotificationWidget.h"
#include "Widgets/Text/STextBlock.h"

void SNotificationItem::Construct(const FArguments&, const FNotificationInfo& InInfo)
{
	Info = InInfo;
	bCountingDown = Info.bFireAndForget;
	if (Info.ContentWidget)
	{
		ChildSlot[Info.ContentWidget->AsWidget()];
		return;
	}
	ChildSlot[SNew(STextBlock).Text(TAttribute<FText>::CreateLambda([this] { return Info.Text; }))];
}

void SNotificationItem::ExpireAndFadeout()
{
	bCountingDown = true;
	SecondsCounted = 0.0;
}

void SNotificationItem::AdvanceTime(float DeltaTime)
{
	if (Info.ContentWidget)
	{
		const TSharedRef<SWidget> Content = Info.ContentWidget->AsWidget();
		if (Content->GetCanTick()) Content->Tick(Content->GetTickSpaceGeometry(), FSlateApplication::Get().GetCurrentTime(), DeltaTime);
	}
	if (bCountingDown) SecondsCounted += DeltaTime;
}

bool SNotificationItem::HasFadedOut() const
{
	return bCountingDown && SecondsCounted >= double(Info.ExpireDuration) + double(Info.FadeOutDuration);
}
