/*
 * Shows one page at a time in a switcher inside a scroll box, with an optional row of tab buttons
 * above. ActiveIndex decides the page: if the owner bound it, clicks only notify and the owner
 * must change its value; otherwise a click writes it here. The switcher polls GetSwitcherIndex,
 * which compares against LastIndex to report changes made by the owner.
 */
#include "Widgets/SQuillTab.h"

#include "Brushes/SlateColorBrush.h"
#include "Styles/QuillStyles.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Layout/SWidgetSwitcher.h"

namespace
{
	const FSlateColorBrush ActiveTabBrush(FLinearColor(0.35f, 0.35f, 0.35f, 1.0f));
	const FSlateColorBrush InactiveTabBrush(FLinearColor::Transparent);
}

void Quill::Tab::Construct(const FArguments& InArgs)
{
	// Names, pages and, if given, tooltips must match in number. With 3 names and 2 pages nothing
	// is built and Switcher stays null, which is why the index accessors test it.
	const int32 NumNames = InArgs._TabNames.Get().Num();
	if (InArgs._TabContents.Get().Num() != NumNames || (InArgs._TabToolTips.IsSet() && InArgs._TabToolTips.Get().Num() != NumNames))
	{
		return;
	}

	OnTabChanged = InArgs._OnTabChanged;
	ScrollToStartOnTabClick = InArgs._ScrollToStartOnTabClick;
	TabToolTips = InArgs._TabToolTips;
	ActiveIndex = InArgs._ActiveIndex;
	// Seeded with the starting index so that the first poll does not report it as a change.
	LastIndex = ActiveIndex.Get();

	const TSharedRef<SHorizontalBox> TabRow = SNew(SHorizontalBox);
	SAssignNew(Switcher, SWidgetSwitcher).WidgetIndex_Lambda([this]() { return GetSwitcherIndex(); });
	TabRow->SetEnabled(InArgs._TabsEnabled);

	if (InArgs._ShowTabs.Get() && InArgs._TabNames.Get().Num() > 0)
	{
		for (int32 TabIndex = 0; TabIndex < InArgs._TabNames.Get().Num(); ++TabIndex)
		{
			TabRow->AddSlot()
			[
				SNew(SBorder)
				.BorderBackgroundColor(FLinearColor(0.2f, 0.2f, 0.2f, 1.0f))
				.BorderImage_Lambda([this, TabIndex]() { return GetTabBrush(TabIndex); })
				[
					SNew(SButton)
					.HAlign(HAlign_Center)
					.ButtonColorAndOpacity(FLinearColor::Transparent)
					.ForegroundColor(FLinearColor::White)
					.Text(FText::FromString(InArgs._TabNames.Get()[TabIndex]))
					.ToolTipText_Lambda([this, TabIndex]() { return GetTabToolTip(TabIndex); })
					.ButtonStyle(&QuillStyles::Get().GetWidgetStyle<FButtonStyle>(TEXT("Quill.Button")))
					.OnClicked_Lambda([this, TabIndex]() { return HandleTabClicked(TabIndex); })
				]
			];
		}
	}

	for (int32 PageIndex = 0; PageIndex < InArgs._TabContents.Get().Num(); ++PageIndex)
	{
		const TSharedRef<SVerticalBox> Page = SNew(SVerticalBox);
		for (const TSharedRef<SWidget>& Widget : InArgs._TabContents.Get()[PageIndex])
		{
			Page->AddSlot().AutoHeight()[Widget];
		}
		Switcher->AddSlot()[Page];
	}

	if (InArgs._ShowTabs.Get())
	{
		AddSlot().AutoHeight()[TabRow];
	}
	// All pages share this scroll box and therefore its offset, unless ScrollToStartOnTabClick
	// resets it on a click.
	AddSlot().FillHeight(1.0f)
	[
		SAssignNew(ScrollBox, SScrollBox)
		.Clipping(EWidgetClipping::ClipToBoundsAlways)
		+ SScrollBox::Slot().HAlign(HAlign_Fill).VAlign(VAlign_Top)[Switcher.ToSharedRef()]
	];
}

void Quill::Tab::SetActiveTabIndex(int32 Index)
{
	if (Switcher)
	{
		Switcher->SetActiveWidgetIndex(Index);
	}
}

TSharedPtr<int32> Quill::Tab::GetActiveTabIndex() const
{
	return MakeShared<int32>(Switcher ? Switcher->GetActiveWidgetIndex() : -1);
}

int32 Quill::Tab::GetSwitcherIndex()
{
	// A change the window made behind a bound ActiveIndex is reported the first time the
	// switcher asks afterwards, which is during the paint pass.
	const int32 NewIndex = ActiveIndex.Get();
	// If LastIndex is 0 and the getter now yields 2, the handler is told 2 once and later polls
	// stay silent.
	if (NewIndex != LastIndex)
	{
		OnTabChanged.Get().ExecuteIfBound(NewIndex);
		LastIndex = NewIndex;
	}
	return LastIndex;
}

FReply Quill::Tab::HandleTabClicked(int32 TabIndex)
{
	// With a bound ActiveIndex the handler can hear the same index twice, here and again from
	// GetSwitcherIndex once the owner's value has followed, so it should tolerate repeats.
	OnTabChanged.Get().ExecuteIfBound(TabIndex);
	if (!ActiveIndex.IsBound())
	{
		// Both are set together so the next poll sees no difference and does not report the click
		// again.
		ActiveIndex.Set(TabIndex);
		LastIndex = TabIndex;
	}
	if (ScrollToStartOnTabClick.Get())
	{
		ScrollBox->ScrollToStart();
	}
	return FReply::Handled();
}

const FSlateBrush* Quill::Tab::GetTabBrush(int32 TabIndex) const
{
	// Compares with the switcher's own index so the highlight matches the page on display.
	return Switcher->GetActiveWidgetIndex() == TabIndex ? &ActiveTabBrush : &InactiveTabBrush;
}

FText Quill::Tab::GetTabToolTip(int32 TabIndex) const
{
	if (!TabToolTips.IsSet()) return FText::GetEmpty();
	// A getter that later yields fewer tooltips leaves the rest without one.
	const TArray<FString>& ToolTips = TabToolTips.Get();
	return ToolTips.IsValidIndex(TabIndex) ? FText::FromString(ToolTips[TabIndex]) : FText::GetEmpty();
}
