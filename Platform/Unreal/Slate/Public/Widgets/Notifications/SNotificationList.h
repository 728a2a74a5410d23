// FNotificationInfo: what a notification says and how long it stays; SNotificationItem: one
// listed notification, whose state its owner changes while it is up.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class INotificationWidget;

struct FNotificationInfo
{
	explicit FNotificationInfo(const FText& InText) : Text(InText) {}
	// The item shows this widget in place of its text.
	explicit FNotificationInfo(const TSharedPtr<INotificationWidget>& InContentWidget) : ContentWidget(InContentWidget) {}

	TSharedPtr<INotificationWidget> ContentWidget;
	FText Text;
	FText SubText;
	float FadeInDuration = 0.5f;
	float FadeOutDuration = 2.0f;
	float ExpireDuration = 1.0f;
	// Expires on its own; otherwise it stays until its owner expires it.
	bool bFireAndForget = true;
	bool bUseThrobber = true;
	bool bUseSuccessFailIcons = true;
	bool bUseLargeFont = true;
	TOptional<float> WidthOverride = 320.0f;
};

class SLATE_API SNotificationItem : public SCompoundWidget
{
public:
	enum ECompletionState { CS_None, CS_Pending, CS_Success, CS_Fail };

	SLATE_BEGIN_ARGS(SNotificationItem) {}
	SLATE_END_ARGS()

	void Construct(const FArguments&, const FNotificationInfo& InInfo);

	const FNotificationInfo& GetInfo() const { return Info; }
	void SetText(const TAttribute<FText>& InText) { Info.Text = InText.Get(); }
	FText GetText() const { return Info.Text; }
	void SetCompletionState(ECompletionState InState) { CompletionState = InState; }
	ECompletionState GetCompletionState() const { return CompletionState; }
	void SetExpireDuration(float InExpireDuration) { Info.ExpireDuration = InExpireDuration; }
	void SetFadeOutDuration(float InFadeOutDuration) { Info.FadeOutDuration = InFadeOutDuration; }
	// Starts the countdown of a notification that does not expire on its own.
	void ExpireAndFadeout();

	// One frame: the time since it was added, or since it was told to expire, advances. Its
	// content ticks as the notification window paints it.
	void AdvanceTime(float DeltaTime);
	bool HasFadedOut() const;

private:
	FNotificationInfo Info = FNotificationInfo(FText::GetEmpty());
	ECompletionState CompletionState = CS_None;
	bool bCountingDown = false;
	double SecondsCounted = 0.0;
};
