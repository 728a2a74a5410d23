#include "Widgets/Views/STableViewBase.h"

#include "Framework/Application/SlateApplication.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"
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

STableViewBase::FRowSpan STableViewBase::VisibleRowSpan() const
{
	// What the rows panel, the window and every ancestor that clips leave of the panel, as the
	// paint will cut it.
	const FGeometry& Panel = RowsPanel->GetCachedGeometry();
	const double PanelTop = Panel.GetAbsolutePosition().Y;
	double Top = PanelTop;
	double Bottom = PanelTop + Panel.GetLocalSize().Y;
	for (TSharedPtr<SWidget> Ancestor = GetParentWidget(); Ancestor; Ancestor = Ancestor->GetParentWidget())
	{
		const FGeometry& Geometry = Ancestor->GetCachedGeometry();
		if (Ancestor->GetParentWidget() && !UE::Slate::ClipsToBounds(*Ancestor, Geometry)) continue;
		Top = FMath::Max(Top, Geometry.GetAbsolutePosition().Y);
		Bottom = FMath::Min(Bottom, Geometry.GetAbsolutePosition().Y + Geometry.GetLocalSize().Y);
	}
	return {Top - PanelTop, FMath::Max(Top, Bottom) - PanelTop};
}

STableViewBase::FRowSpan STableViewBase::SpanBeforeLayout() const
{
	// The list was laid out before it knew its rows' height, so its own room and its parents' say
	// nothing yet: the window's bottom bounds the rows, unless the window is a menu's, which takes
	// its content's size.
	const TSharedPtr<SWindow> Window = FSlateApplication::IsInitialized() ? FSlateApplication::Get().FindWidgetWindow(AsShared()) : nullptr;
	if (!Window || Window->GetType() == EWindowType::Menu) return {0.0, TNumericLimits<double>::Max()};
	const FGeometry& Root = Window->GetCachedGeometry();
	const double Bottom = Root.GetAbsolutePosition().Y + Root.GetLocalSize().Y - RowsPanel->GetCachedGeometry().GetAbsolutePosition().Y;
	return {0.0, FMath::Max(0.0, Bottom)};
}

STableViewBase::FShownRange STableViewBase::ComputeShownRange(int32 NumItems) const
{
	FShownRange Range;
	Range.First = FMath::Clamp(int32(ScrollOffset), 0, FMath::Max(0, NumItems - 1));
	Range.Count = FMath::Max(0, NumItems - Range.First);
	if (KnownRowHeight <= 0.0)
	{
		// One row is made and measured first; rows that measure nothing all get made.
		if (!bRowsMeasured) Range.Count = FMath::Min(Range.Count, 1);
		return Range;
	}
	// The rows in view; at least one, so that a list out of view still knows its rows' height.
	const FRowSpan Span = bFirstMeasuredPass ? SpanBeforeLayout() : VisibleRowSpan();
	const int32 Skipped = FMath::Clamp(int32(FMath::FloorToDouble(Span.Top / KnownRowHeight)), 0, FMath::Max(0, Range.Count - 1));
	const double Reach = FMath::Min(FMath::CeilToDouble(Span.Bottom / KnownRowHeight), double(Range.Count));
	const int32 End = FMath::Max(int32(Reach), Skipped + 1);
	Range.First += Skipped;
	Range.Count = FMath::Min(Range.Count, End - Skipped);
	return Range;
}

STableViewBase::FViewState STableViewBase::CurrentView() const
{
	const FRowSpan Span = VisibleRowSpan();
	return {ScrollOffset, RowsPanel->GetCachedGeometry().GetLocalSize().Y, MeasuredRowHeight(), Span.Top, Span.Bottom};
}

void STableViewBase::Tick(const FGeometry&, const double, const float)
{
	// Items that came or went wait for a refresh; a scroll, a new height, another part in view
	// or rows measured for the first time show other rows at once.
	if (!bItemsNeedRefresh && CurrentView() == LastView) return;
	const bool bRebuild = bRebuildRequested;
	bItemsNeedRefresh = false;
	bRebuildRequested = false;
	ReGenerateItems(bRebuild);
	bool bMatchAfterLayout = false;
	if (!bRowsMeasured && GeneratedRows.Num() > 0)
	{
		// The first row is measured now, so the rows in view are known in this frame. Held below
		// the height it asked for, the list keeps its room whatever its rows measure; else its
		// room follows its rows, so the rows are matched again once it was laid out with them.
		for (const TSharedRef<ITableRow>& Row : GeneratedRows) Row->AsWidget()->SlatePrepass();
		bRowsMeasured = true;
		KnownRowHeight = MeasuredRowHeight();
		bMatchAfterLayout = GetCachedGeometry().GetLocalSize().Y >= GetDesiredSize().Y;
		bFirstMeasuredPass = bMatchAfterLayout;
		ReGenerateItems(false);
		bFirstMeasuredPass = false;
	}
	if (GeneratedRows.Num() > 0 && MeasuredRowHeight() > 0.0) KnownRowHeight = MeasuredRowHeight();
	LastView = bMatchAfterLayout ? FViewState() : CurrentView();
}

void STableViewBase::ShowRows(const TArray<TSharedRef<ITableRow>>& Rows, int32 FirstShown)
{
	// The rows above the shown ones take their room, so each shown row sits where its item is.
	const float Above = float(FMath::Max(0, FirstShown - int32(ScrollOffset)) * KnownRowHeight);
	bool bSame = Rows.Num() == GeneratedRows.Num() && Above == SpaceAboveRows;
	for (int32 Index = 0; bSame && Index < Rows.Num(); ++Index)
	{
		bSame = &Rows[Index].Get() == &GeneratedRows[Index].Get();
	}
	GeneratedRows = Rows;
	if (bSame) return;
	SpaceAboveRows = Above;
	RowsPanel->ClearChildren();
	for (int32 Index = 0; Index < Rows.Num(); ++Index)
	{
		RowsPanel->AddSlot().AutoHeight().Padding(0.0f, Index == 0 ? Above : 0.0f, 0.0f, 0.0f)[Rows[Index]->AsWidget()];
	}
}

FVector2D STableViewBase::ComputeDesiredSize(float /*LayoutScaleMultiplier*/) const
{
	// As tall as every item's row would be: what the rows measure, for all items; before a row
	// was measured, the item height.
	double RowHeight = bRowsMeasured ? KnownRowHeight : double(ItemHeight.Get());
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
