/*
 * Builds the toast's widgets once and keeps them current afterwards. The title is bound to a
 * getter that Slate asks again, while the countdown text is pushed in by Tick. Tick also polls the
 * pre-roll state, so the Stop handler only asks for the abort and a later tick closes the toast.
 * The host item has to be handed over through SetNotificationItem, or Tick finds nothing to close.
 */
#include "Slate/SPreRollNotification.h"

#include "Converters/CoreTextConverters.h"
#include "Styling/AppStyle.h"
#include "VantorFunctions.h"
#include "Widgets/Images/SThrobber.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#include "Tessaly/API/RecApi.h"

void SPreRollNotification::Construct(const FArguments& /*InArgs*/)
{
	ChildSlot
	[
		SNew(SBox)
		.Padding(8.0f)
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Right).Padding(0.0f, 0.0f, 0.0f, 5.0f)
			[
				SNew(SHorizontalBox)
				+ SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)
				[
					SNew(STextBlock)
					.Font(FAppStyle::Get().GetFontStyle(TEXT("NotificationList.FontBold")))
					.Text(this, &SPreRollNotification::GetTitleText)
				]
				+ SHorizontalBox::Slot().AutoWidth().Padding(15.0f, 0.0f, 0.0f, 0.0f)
				[
					SAssignNew(Throbber, SThrobber)
				]
			]
			+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Right).Padding(0.0f, 0.0f, 0.0f, 5.0f)
			[
				SAssignNew(CountdownText, STextBlock)
				.Font(FAppStyle::Get().GetFontStyle(TEXT("NotificationList.FontLight")))
				.Text(GetCountdownText())
			]
			+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Right)
			[
				SNew(SHorizontalBox)
				+ SHorizontalBox::Slot().AutoWidth().Padding(5.0f, 0.0f, 0.0f, 0.0f).VAlign(VAlign_Center)
				[
					SAssignNew(StopButton, SButton)
					.Text(NSLOCTEXT("VantorPreRoll", "StopButton", "Stop"))
					.OnClicked(this, &SPreRollNotification::OnStopClicked)
				]
			]
		]
	];
}

FText SPreRollNotification::GetTitleText() const
{
	Tessaly::RecordingSettings Settings;
	// The core fills the struct; a recording named Shot at version 3 gives "Prerolling Shot_v3".
	Tessaly::API::REC_GetCurrentRecordingSettings(&Settings);
	const FString Title = CoreStringToFString(Settings.RecordingName) + TEXT("_v") + FString::FromInt(Settings.Version);
	return FText::Format(NSLOCTEXT("VantorPreRoll", "RecordingTitleFormat", "Prerolling {0}"), FText::FromString(Title));
}

FText SPreRollNotification::GetCountdownText() const
{
	// 2.2 seconds left show as 3 and 0.4 as 1, so the toast does not read 0 while time remains.
	const int32 Seconds = FMath::CeilToInt(UVantorFunctions::GetPreRollSeconds());
	return FText::Format(NSLOCTEXT("VantorPreRoll", "CountdownText", "Recording in {0} seconds..."), FText::AsNumber(Seconds));
}

FReply SPreRollNotification::OnStopClicked()
{
	UVantorFunctions::AbortPreRoll();
	return FReply::Handled();
}

void SPreRollNotification::Tick(const FGeometry& /*AllottedGeometry*/, const double /*InCurrentTime*/, const float /*InDeltaTime*/)
{
	const bool bPreRolling = UVantorFunctions::IsPreRolling();
	CountdownText->SetText(GetCountdownText());
	// The host is held weakly, so one that is already gone pins to null and the tick ends here.
	const TSharedPtr<SNotificationItem> Item = NotificationItem.Pin();
	if (bPreRolling || !Item) return;
	// Gone at once, without a fade: the take has started or was aborted.
	Item->SetFadeOutDuration(0.0f);
	// Both durations have to be set before ExpireAndFadeout, which starts its animation from them.
	Item->SetExpireDuration(0.0f);
	Item->ExpireAndFadeout();
}
