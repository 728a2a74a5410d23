#include "Components/Widget.h"

#include "Blueprint/UserWidget.h"
#include "Slate/SObjectWidget.h"
#include "Widgets/SNullWidget.h"

TSharedRef<SWidget> UWidget::TakeWidget()
{
	if (const TSharedPtr<SWidget> Shown = MyWidget.Pin()) return Shown.ToSharedRef();
	TSharedRef<SWidget> Built = RebuildWidget();
	if (UUserWidget* UserWidget = Cast<UUserWidget>(this))
	{
		// A user widget takes no clicks itself, as its default visibility is self-hit-test-invisible.
		Built = SNew(SObjectWidget, UserWidget).Visibility(EVisibility::SelfHitTestInvisible)[Built];
	}
	MyWidget = Built;
	return Built;
}

TSharedPtr<SWidget> UWidget::GetCachedWidget() const
{
	return MyWidget.Pin();
}

TSharedRef<SWidget> UWidget::RebuildWidget()
{
	return SNullWidget::NullWidget;
}
