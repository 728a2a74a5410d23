/*
 * Builds a heading from its content with a thin horizontal rule on either side. Centred content
 * gets two rules that share the free width equally; with any other alignment the left rule is a 10
 * unit stub and the right one takes the rest.
 */
#include "Widgets/Layout/SHeader.h"

#include "Styling/AppStyle.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"

namespace
{
	TSharedRef<SWidget> MakeRule(float Width)
	{
		// Width 0 leaves the override unset, so the slot decides the rule's length.
		return SNew(SBox).HeightOverride(1.0f).WidthOverride(Width > 0.0f ? FOptionalSize(Width) : FOptionalSize())
			[SNew(SBorder).BorderImage(FAppStyle::GetBrush(TEXT("WhiteBrush"))).BorderBackgroundColor(FSlateColor(FLinearColor(0.3f, 0.3f, 0.3f, 1.0f)))];
	}
}

void SHeader::Construct(const FArguments& InArgs)
{
	const bool bCentred = InArgs._HAlign == HAlign_Center;
	TSharedRef<SHorizontalBox> Row = SNew(SHorizontalBox);
	if (bCentred) Row->AddSlot().FillWidth(1.0f).VAlign(VAlign_Center)[MakeRule(0.0f)];
	else Row->AddSlot().AutoWidth().VAlign(VAlign_Center)[MakeRule(10.0f)];
	Row->AddSlot().AutoWidth().VAlign(VAlign_Center).Padding(FMargin(4.0f, 0.0f))[InArgs._Content.Widget];
	Row->AddSlot().FillWidth(1.0f).VAlign(VAlign_Center)[MakeRule(0.0f)];
	ChildSlot[Row];
}
