#include "Slate/SPreRollNotification.h"

#include "VantorFunctions.h"

void SPreRollNotification::Construct(const FArguments& /*InArgs*/)
{
}

void SPreRollNotification::Tick(const FGeometry& /*AllottedGeometry*/, const double /*InCurrentTime*/, const float /*InDeltaTime*/)
{
	const bool bPreRolling = UVantorFunctions::IsPreRolling();
	const TSharedPtr<SNotificationItem> Item = NotificationItem.Pin();
	if (bPreRolling || !Item) return;
	// Gone at once, without a fade: the take has started or was aborted.
	Item->SetFadeOutDuration(0.0f);
	Item->SetExpireDuration(0.0f);
	Item->ExpireAndFadeout();
}
