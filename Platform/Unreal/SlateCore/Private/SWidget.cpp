#include "Widgets/SWidget.h"

#include "Application/SlateFrameCounter.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

struct SWidget::FRarelyRead
{
	TAttribute<FText> ToolTipText;
	TAttribute<TSharedPtr<IToolTip>> ToolTip;
	FPointerEventHandler MouseButtonDownHandler;
	FPointerEventHandler MouseButtonUpHandler;
	FPointerEventHandler MouseDoubleClickHandler;
	FPointerEventHandler MouseMoveHandler;
};

struct SWidget::FTreeArrangement
{
	struct FChild
	{
		SWidget* Widget;
		FGeometry Geometry;
		EVisibility Visibility;
	};
	// The layout change count when the arrangement began, and the geometry it was made in.
	uint64 LayoutChange = 0;
	FGeometry Geometry;
	TArray<FChild> Children;
};

// One widget painting its children from the arrangement pass. The children are held only once a
// slot lets a widget go meanwhile.
struct SWidget::FChildrenBeingPainted
{
	explicit FChildrenBeingPainted(TArray<FTreeArrangement::FChild>&& InChildren) : Children(MoveTemp(InChildren)), Outer(InnermostBeingPainted)
	{
		InnermostBeingPainted = this;
	}
	~FChildrenBeingPainted() { InnermostBeingPainted = Outer; }
	FChildrenBeingPainted(const FChildrenBeingPainted&) = delete;
	FChildrenBeingPainted& operator=(const FChildrenBeingPainted&) = delete;

	TArray<FTreeArrangement::FChild> Children;
	TArray<TSharedRef<SWidget>> Held;
	bool bHeld = false;
	FChildrenBeingPainted* Outer;
};

// A plain pointer: slots let go at thread exit can still read it.
thread_local SWidget::FChildrenBeingPainted* SWidget::InnermostBeingPainted = nullptr;

void SWidget::HoldChildrenBeingPainted()
{
	for (FChildrenBeingPainted* Painting = InnermostBeingPainted; Painting && !Painting->bHeld; Painting = Painting->Outer)
	{
		Painting->bHeld = true;
		// Those an arrangement for painting takes: the visible ones.
		for (const FTreeArrangement::FChild& Child : Painting->Children)
		{
			if (Child.Visibility.IsVisible()) Painting->Held.Add(Child.Widget->AsShared());
		}
	}
}

SWidget::SWidget()
{
	UE::Slate::NoteTreeChange();
}

SWidget::~SWidget() = default;

void SWidget::SWidgetConstruct(const FSlateBaseNamedArgs& Args)
{
	EnabledState = Args._IsEnabled;
	Visibility = Args._Visibility;
	if (Args._ToolTipText.IsSet()) SetToolTipText(Args._ToolTipText);
	if (Args._ToolTip.IsSet()) SetToolTip(Args._ToolTip);
	Clipping = Args._Clipping;
}

void SWidget::Tick(const FGeometry&, const double, const float)
{
}

SWidget::FRarelyRead& SWidget::MutableRarelyRead()
{
	if (!RarelyRead) RarelyRead = MakeUnique<FRarelyRead>();
	return *RarelyRead;
}

void SWidget::SetToolTipText(const TAttribute<FText>& InToolTipText)
{
	MutableRarelyRead().ToolTipText = InToolTipText;
}

FText SWidget::GetToolTipText() const
{
	return RarelyRead ? RarelyRead->ToolTipText.Get() : FText();
}

void SWidget::SetToolTip(const TAttribute<TSharedPtr<IToolTip>>& InToolTip)
{
	MutableRarelyRead().ToolTip = InToolTip;
}

TSharedPtr<IToolTip> SWidget::GetToolTip()
{
	return RarelyRead ? RarelyRead->ToolTip.Get() : nullptr;
}

void SWidget::SetOnMouseButtonDown(FPointerEventHandler EventHandler)
{
	MutableRarelyRead().MouseButtonDownHandler = EventHandler;
}

void SWidget::SetOnMouseButtonUp(FPointerEventHandler EventHandler)
{
	MutableRarelyRead().MouseButtonUpHandler = EventHandler;
}

void SWidget::SetOnMouseDoubleClick(FPointerEventHandler EventHandler)
{
	MutableRarelyRead().MouseDoubleClickHandler = EventHandler;
}

void SWidget::SetOnMouseMove(FPointerEventHandler EventHandler)
{
	MutableRarelyRead().MouseMoveHandler = EventHandler;
}

namespace
{
	FReply RunPointerHandler(const FPointerEventHandler* Handler, const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
	{
		return Handler && Handler->IsBound() ? Handler->Execute(MyGeometry, MouseEvent) : FReply::Unhandled();
	}
}

FReply SWidget::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return RunPointerHandler(RarelyRead ? &RarelyRead->MouseButtonDownHandler : nullptr, MyGeometry, MouseEvent);
}

FReply SWidget::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return RunPointerHandler(RarelyRead ? &RarelyRead->MouseButtonUpHandler : nullptr, MyGeometry, MouseEvent);
}

FReply SWidget::OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return RunPointerHandler(RarelyRead ? &RarelyRead->MouseDoubleClickHandler : nullptr, MyGeometry, MouseEvent);
}

FReply SWidget::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return RunPointerHandler(RarelyRead ? &RarelyRead->MouseMoveHandler : nullptr, MyGeometry, MouseEvent);
}

void SWidget::OnMouseEnter(const FGeometry&, const FPointerEvent&)
{
}

void SWidget::OnMouseLeave(const FPointerEvent&)
{
}

void SWidget::OnMouseCaptureLost(const FCaptureLostEvent&)
{
}

FReply SWidget::OnKeyDown(const FGeometry&, const FKeyEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnKeyUp(const FGeometry&, const FKeyEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnKeyChar(const FGeometry&, const FCharacterEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnFocusReceived(const FGeometry&, const FFocusEvent&)
{
	return FReply::Unhandled();
}

void SWidget::OnFocusLost(const FFocusEvent&)
{
}

void SWidget::Invalidate(EInvalidateWidgetReason)
{
	++InvalidationCount;
}

void SWidget::SlatePrepass(float)
{
	UE::Slate::NoteLayoutChange();
	const TSharedPtr<SWidget> Parent = GetParentWidget();
	Prepass(Parent ? Parent->IsFrameEnabled() : true, true);
}

void SWidget::FramePrepass()
{
	UE::Slate::NoteLayoutChange();
	const TSharedPtr<SWidget> Parent = GetParentWidget();
	Prepass(Parent ? Parent->IsFrameEnabled() : true);
}

void SWidget::Prepass(bool bParentEnabled, bool bEvaluateAttributes)
{
	const uint64 Frame = UE::Slate::GetFrameNumber();
	if (bEvaluateAttributes || AttributeFrame != Frame)
	{
		AttributeFrame = Frame;
		FrameVisibility = Visibility.Get();
		if (FrameVisibility != EVisibility::Collapsed)
		{
			bFrameOwnEnabled = EnabledState.Get();
			// A widget's own attributes may ask whether it is enabled this frame.
			bFrameEnabled = bParentEnabled && bFrameOwnEnabled;
			UpdateAttributes();
		}
	}
	if (FrameVisibility == EVisibility::Collapsed)
	{
		DesiredSize = FVector2D::ZeroVector;
		return;
	}
	bFrameEnabled = bParentEnabled && bFrameOwnEnabled;

	FChildren* Children = GetChildren();
	for (int32 Index = 0; Index < Children->Num(); ++Index)
	{
		const TSharedRef<SWidget>& Child = Children->GetChildRefAt(Index);
		// A child filled in before its owner was shared learns its parent here.
		if (&Child.Get() != &SNullWidget::NullWidget.Get() && !Child->ParentWidget.IsValid())
		{
			Child->ParentWidget = AsWeak();
		}
		Child->Prepass(bFrameEnabled, bEvaluateAttributes);
	}
	DesiredSize = ComputeDesiredSize(1.0f);
}

void SWidget::ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	OnArrangeChildren(AllottedGeometry, ArrangedChildren);
}

void SWidget::ArrangeTree(const FGeometry& AllottedGeometry)
{
	CachedGeometry = AllottedGeometry;
	// A widget without children has nothing to arrange.
	if (GetChildren()->Num() == 0)
	{
		return;
	}
	// Read first: an arrangement that changes what arrangements read spoils its own keeping.
	const uint64 LayoutChange = UE::Slate::GetLayoutChangeCount();
	FArrangedChildren Arranged(EVisibility::All);
	ArrangeChildren(AllottedGeometry, Arranged);
	if (!TreeArrangement)
	{
		TreeArrangement = MakeUnique<FTreeArrangement>();
	}
	FTreeArrangement& Kept = *TreeArrangement;
	Kept.LayoutChange = LayoutChange;
	Kept.Geometry = AllottedGeometry;
	Kept.Children.Reset();
	for (int32 Index = 0; Index < Arranged.Num(); ++Index)
	{
		Kept.Children.Add({&Arranged[Index].Widget.Get(), Arranged[Index].Geometry, Arranged[Index].Visibility});
	}
	for (const FArrangedWidget& Child : Arranged)
	{
		Child.Widget->ArrangeTree(Child.Geometry);
	}
}

int32 SWidget::PaintChildren(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const bool bEnabled = ShouldBeEnabled(bParentEnabled);
	FTreeArrangement* Kept = TreeArrangement.Get();
	const uint64 LayoutChange = UE::Slate::GetLayoutChangeCount();
	if (!Kept || Kept->LayoutChange != LayoutChange || !(Kept->Geometry == AllottedGeometry) || Kept->Geometry.Scale != AllottedGeometry.Scale)
	{
		FArrangedChildren Arranged(EVisibility::Visible);
		ArrangeChildren(AllottedGeometry, Arranged);
		return PaintArrangedChildren(Args, Arranged, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bEnabled);
	}
	// The list is the painter's while it paints: a child's tick may arrange this widget again.
	FChildrenBeingPainted Painting(MoveTemp(Kept->Children));
	int32 TopLayer = LayerId;
	for (const FTreeArrangement::FChild& Child : Painting.Children)
	{
		if (Child.Visibility.IsVisible())
		{
			TopLayer = FMath::Max(TopLayer, Child.Widget->Paint(Args, Child.Geometry, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bEnabled));
		}
	}
	if (Kept->LayoutChange == LayoutChange && Kept->Children.Max() == 0)
	{
		Kept->Children = MoveTemp(Painting.Children);
	}
	return TopLayer;
}

int32 SWidget::Paint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	if (!FrameVisibility.IsVisible())
	{
		return LayerId;
	}
	// As the engine does, painting is where a widget ticks.
	SWidget* MutableThis = const_cast<SWidget*>(this);
	MutableThis->CachedGeometry = AllottedGeometry;
	if (bCanTick)
	{
		const uint64 TreeChangesBefore = UE::Slate::GetTreeChangeCount();
		MutableThis->Tick(AllottedGeometry, Args.GetCurrentTime(), Args.GetDeltaTime());
		// What the tick made below this widget is laid out before it paints.
		if (UE::Slate::GetTreeChangeCount() != TreeChangesBefore)
		{
			UE::Slate::NoteLayoutChange();
			MutableThis->Prepass(bParentEnabled);
			MutableThis->ArrangeTree(AllottedGeometry);
		}
	}

	const FSlateRect Bounds = AllottedGeometry.GetLayoutBoundingRect();
	const bool bClips = UE::Slate::ClipsToBounds(*this, AllottedGeometry);
	if (bClips)
	{
		OutDrawElements.PushClip(Bounds, Clipping != EWidgetClipping::ClipToBoundsWithoutIntersecting);
	}
	const SWidget* PreviousPainter = OutDrawElements.SetPaintingWidget(this);
	const FSlateRect CullingRect = bClips ? OutDrawElements.GetClippingRect() : MyCullingRect;
	const int32 TopLayer = OnPaint(Args.WithNewParent(this), AllottedGeometry, CullingRect, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
	OutDrawElements.SetPaintingWidget(PreviousPainter);
	if (bClips)
	{
		OutDrawElements.PopClip();
	}
	return TopLayer;
}

int32 SWidget::PaintArrangedChildren(const FPaintArgs& Args, const FArrangedChildren& ArrangedChildren, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	int32 TopLayer = LayerId;
	for (const FArrangedWidget& Child : ArrangedChildren)
	{
		TopLayer = FMath::Max(TopLayer, Child.Widget->Paint(Args, Child.Geometry, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled));
	}
	return TopLayer;
}

bool UE::Slate::ClipsToBounds(const SWidget& Widget, const FGeometry& AllottedGeometry)
{
	const EWidgetClipping Clipping = Widget.GetClipping();
	const FVector2D& Desired = Widget.GetDesiredSize();
	return Clipping == EWidgetClipping::ClipToBounds || Clipping == EWidgetClipping::ClipToBoundsAlways ||
		Clipping == EWidgetClipping::ClipToBoundsWithoutIntersecting ||
		(Clipping == EWidgetClipping::OnDemand && (Desired.X > AllottedGeometry.Size.X || Desired.Y > AllottedGeometry.Size.Y));
}
