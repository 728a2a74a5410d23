/*
 * Counts each build and returns a new text block with a fixed text.
 */
#include "UserWidgetFixture.h"

#include "Widgets/Text/STextBlock.h"

TSharedRef<SWidget> UStandInUserWidget::RebuildWidget()
{
	++Builds;
	return SNew(STextBlock).Text(FText::FromString(TEXT("Stand-in widget")));
}
