/*
 * Stacks the caller's slots under an optional title bar and can fold them away. A press on the
 * bar's arrow flips Collapsed, and UpdateBodyVisibility then hides the children below the bar or
 * gives them back the visibility they had. The bar itself is left alone, since its arrow is the
 * way to unfold again.
 */
#include "Widgets/SQuillSection.h"

#include "Brushes/SlateColorBrush.h"
#include "Styles/QuillStyles.h"
#include "Styling/CoreStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	const FLinearColor QuillSectionHeaderColor(1.0f, 0.48235f, 0.25098f, 1.0f);
	const FSlateColorBrush QuillSectionHeaderBrush(QuillSectionHeaderColor);
}

void Quill::Section::Construct(const FArguments& InArgs)
{
	// Title and collapsibility are read once here, so a bound getter that changes later has no
	// effect on the header.
	const bool bCollapsible = InArgs._Collapsible.Get(false);
	const FString Title = InArgs._Title.Get(FString());
	// Must agree with whether the header is added as child 0, because folding uses it to find the
	// first body child.
	bHasHeader = !Title.IsEmpty();
	if (bHasHeader)
	{
		AddSlot()
			.MaxHeight(24.0f)
			.Padding(0.0f, 5.0f, 0.0f, 5.0f)
			[
				SNew(SBorder)
				.BorderImage(&QuillSectionHeaderBrush)
				.BorderBackgroundColor(QuillSectionHeaderColor)
				[
					SNew(SHorizontalBox)
					+ SHorizontalBox::Slot()
					.AutoWidth()
					[
						SNew(SBox)
						.WidthOverride(15.0f)
						.HeightOverride(15.0f)
						.HAlign(HAlign_Center)
						.VAlign(VAlign_Center)
						.Visibility_Lambda([bCollapsible]() { return bCollapsible ? EVisibility::Visible : EVisibility::Collapsed; })
						[
							SNew(SImage)
							.Image_Lambda([this]() {
								return QuillStyles::Get().GetBrush(Collapsed ? TEXT("Quill.Snapshots.Collapsed") : TEXT("Quill.Snapshots.Expanded"));
							})
							.ColorAndOpacity(FLinearColor::White)
							.OnMouseButtonDown_Lambda([this](const FGeometry& Geometry, const FPointerEvent& MouseEvent) { return OnArrowClicked(Geometry, MouseEvent); })
						]
					]
					+ SHorizontalBox::Slot()
					.HAlign(HAlign_Fill)
					.VAlign(VAlign_Center)
					[
						SNew(STextBlock)
						.Text(FText::FromString(Title))
						.Font(FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 9.0f))
						.ColorAndOpacity(FLinearColor::White)
						.Justification(ETextJustify::Left)
						.Margin(FMargin(4.0f, 0.0f, 0.0f, 0.0f))
					]
				]
			];
	}
	AddSlots<FSlot>(MoveTemp(const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots)));
}

SVerticalBox::FSlot::FSlotArguments Quill::Section::Slot()
{
	SVerticalBox::FSlot::FSlotArguments SlotArguments = SVerticalBox::Slot();
	SlotArguments.AutoHeight().VAlign(VAlign_Center).Padding(2.0f);
	return SlotArguments;
}

// Run once per flip of Collapsed: a second run while folded would record the hidden state as the
// one to restore.
void Quill::Section::UpdateBodyVisibility()
{
	const int32 FirstBodySlot = bHasHeader ? 1 : 0;
	if (Collapsed)
	{
		UnfoldedVisibilities.Reset();
		for (int32 Index = FirstBodySlot; Index < Children.Num(); ++Index)
		{
			const TSharedRef<SWidget> Body = Children.GetChildAt(Index);
			// The attribute is kept rather than its present value, so a bound visibility is bound
			// again after unfolding.
			UnfoldedVisibilities.Add(Body->GetVisibilityAttribute());
			Body->SetVisibility(EVisibility::Collapsed);
		}
		return;
	}
	for (int32 Index = FirstBodySlot; Index < Children.Num(); ++Index)
	{
		// Pairing is by position: with a header, children 1, 2 and 3 use entries 0, 1 and 2. A
		// child appended while folded has no entry and becomes visible. Reordering children while
		// folded would mix up their visibilities.
		const int32 Saved = Index - FirstBodySlot;
		Children.GetChildAt(Index)->SetVisibility(UnfoldedVisibilities.IsValidIndex(Saved) ? UnfoldedVisibilities[Saved] : TAttribute<EVisibility>(EVisibility::Visible));
	}
	UnfoldedVisibilities.Reset();
}

FReply Quill::Section::OnArrowClicked(const FGeometry&, const FPointerEvent&)
{
	Collapsed = !Collapsed;
	UpdateBodyVisibility();
	return FReply::Handled();
}
