#include "Widgets/Views/STableViewBase.h"

#include "Widgets/SBoxPanel.h"
#include "Widgets/Views/SHeaderRow.h"

STableViewBase::STableViewBase()
{
	SelectionMode = ESelectionMode::Multi;
}

void STableViewBase::ConstructBase(const TSharedPtr<SHeaderRow>& InHeaderRow, const FTableViewStyle* InStyle, bool bInClearSelectionOnClick, bool bInIsFocusable)
{
	HeaderRow = InHeaderRow;
	Style = InStyle;
	bClearSelectionOnClick = bInClearSelectionOnClick;
	bIsFocusable = bInIsFocusable;
	const TSharedRef<SVerticalBox> Layout = SNew(SVerticalBox);
	if (HeaderRow)
	{
		Layout->AddSlot().AutoHeight()[HeaderRow.ToSharedRef()];
	}
	Layout->AddSlot().FillHeight(1.0f)[SAssignNew(RowsPanel, SVerticalBox).Clipping(EWidgetClipping::ClipToBounds)];
	ChildSlot[Layout];
}

void STableViewBase::SetScrollOffset(float InScrollOffset)
{
	ScrollOffset = FMath::Clamp(InScrollOffset, 0.0f, float(FMath::Max(0, GetNumItemsBeingObserved() - 1)));
}

double STableViewBase::MeasuredRowHeight() const
{
	double RowHeight = 0.0;
	for (const TSharedRef<ITableRow>& Row : GeneratedRows)
	{
		RowHeight = FMath::Max(RowHeight, Row->AsWidget()->GetDesiredSize().Y);
	}
	return RowHeight;
}

STableViewBase::FShownRange STableViewBase::ComputeShownRange(int32 NumItems) const
{
	FShownRange Range;
	Range.First = FMath::Clamp(int32(ScrollOffset), 0, FMath::Max(0, NumItems - 1));
	Range.Count = FMath::Max(0, NumItems - Range.First);
	// Only rows measured before tell how many fit; until then every item gets one.
	const double RowHeight = MeasuredRowHeight();
	const double ViewHeight = RowsPanel->GetCachedGeometry().GetLocalSize().Y;
	if (RowHeight > 0.0 && ViewHeight < Range.Count * RowHeight)
	{
		Range.Count = FMath::Min(Range.Count, int32(FMath::CeilToDouble(ViewHeight / RowHeight)));
	}
	return Range;
}

void STableViewBase::Tick(const FGeometry&, const double, const float)
{
	// Items that came or went wait for a refresh; a scroll, a new height or rows measured for the
	// first time show other rows at once.
	const FViewState View{ScrollOffset, RowsPanel->GetCachedGeometry().GetLocalSize().Y, MeasuredRowHeight()};
	if (!bItemsNeedRefresh && View == LastView) return;
	const bool bRebuild = bRebuildRequested;
	bItemsNeedRefresh = false;
	bRebuildRequested = false;
	ReGenerateItems(bRebuild);
	LastView = {ScrollOffset, View.ViewHeight, MeasuredRowHeight()};
}

void STableViewBase::ShowRows(const TArray<TSharedRef<ITableRow>>& Rows)
{
	bool bSame = Rows.Num() == GeneratedRows.Num();
	for (int32 Index = 0; bSame && Index < Rows.Num(); ++Index)
	{
		bSame = &Rows[Index].Get() == &GeneratedRows[Index].Get();
	}
	GeneratedRows = Rows;
	if (bSame) return;
	RowsPanel->ClearChildren();
	for (const TSharedRef<ITableRow>& Row : Rows)
	{
		RowsPanel->AddSlot().AutoHeight()[Row->AsWidget()];
	}
}

FVector2D STableViewBase::ComputeDesiredSize(float /*LayoutScaleMultiplier*/) const
{
	// As tall as every item's row would be: what the generated rows measure, for all items.
	double RowHeight = 0.0;
	double Width = 0.0;
	for (const TSharedRef<ITableRow>& Row : GeneratedRows)
	{
		const FVector2D& Size = Row->AsWidget()->GetDesiredSize();
		RowHeight = FMath::Max(RowHeight, Size.Y);
		Width = FMath::Max(Width, Size.X);
	}
	const FVector2D Header = HeaderRow ? HeaderRow->GetDesiredSize() : FVector2D::ZeroVector;
	const int32 Remaining = FMath::Max(0, GetNumItemsBeingObserved() - int32(ScrollOffset));
	return FVector2D(FMath::Max(Width, Header.X), Header.Y + RowHeight * Remaining);
}

int32 STableViewBase::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	if (Style)
	{
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), &Style->BackgroundBrush,
			DrawEffectFor(ShouldBeEnabled(bParentEnabled)), Style->BackgroundBrush.GetTint(InWidgetStyle) * InWidgetStyle.GetColorAndOpacityTint());
	}
	return SCompoundWidget::OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId + 1, InWidgetStyle, bParentEnabled);
}

FReply STableViewBase::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	// The rows take presses on themselves; this is a press on the list's empty space.
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	if (bClearSelectionOnClick) Private_ClearSelectionOnEmptyClick();
	FReply Reply = FReply::Handled();
	if (bIsFocusable) Reply.SetUserFocus(AsShared(), EFocusCause::Mouse);
	return Reply;
}

FReply STableViewBase::OnKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	const FKey& Key = InKeyEvent.GetKey();
	if (Key != EKeys::Up && Key != EKeys::Down)
	{
		return FReply::Unhandled();
	}
	return Private_Navigate(Key == EKeys::Down ? 1 : -1) ? FReply::Handled() : FReply::Unhandled();
}
