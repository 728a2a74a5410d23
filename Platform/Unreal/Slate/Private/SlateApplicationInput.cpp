// Pointer and keyboard routing, mouse capture, keyboard focus, hover and the tooltip.
#include "Framework/Application/SlateApplication.h"

#include "Layout/ArrangedChildren.h"

namespace
{
	FGeometry SlateInputToScreen(const FGeometry& WindowGeometry, const FVector2D& WindowPosition)
	{
		return FGeometry::MakeRoot(WindowGeometry.Size).MakeChild(WindowGeometry.AbsolutePosition + WindowPosition, WindowGeometry.Size);
	}

	// Adds the deepest hit-testable widget under the point, below and including this one, with
	// its ancestors from this one down. Later children are painted over earlier ones, so they
	// are tried first. As in the engine, a widget that does not clip may have children hit
	// outside it (a canvas places its children anywhere); it is hit itself only inside.
	bool SlateInputFindDeepest(const FArrangedWidget& Arranged, const FVector2D& Point, TArray<FArrangedWidget>& Path)
	{
		const EVisibility Visibility = Arranged.Widget->GetFrameVisibility();
		const bool bUnder = Arranged.Geometry.IsUnderLocation(Point);
		const bool bClips = Arranged.Widget->GetClipping() != EWidgetClipping::Inherit;
		if (!Visibility.IsVisible() || (!bUnder && bClips))
		{
			return false;
		}
		Path.Add(Arranged);
		if (Visibility.AreChildrenHitTestVisible())
		{
			FArrangedChildren Children(EVisibility::Visible);
			Arranged.Widget->ArrangeChildren(Arranged.Geometry, Children);
			for (int32 Index = Children.Num() - 1; Index >= 0; --Index)
			{
				if (SlateInputFindDeepest(Children[Index], Point, Path)) return true;
			}
		}
		if (bUnder && Visibility.IsHitTestVisible())
		{
			return true;
		}
		Path.Pop();
		return false;
	}
}

FWidgetPath FSlateApplication::FindPathUnder(const TSharedRef<SWindow>& Window, const FVector2D& ScreenPoint, bool bCutAtDisabled) const
{
	const FVector2D WindowPosition = Window->GetPositionInScreen();
	TArray<FArrangedWidget> Widgets;
	if (!SlateInputFindDeepest(FArrangedWidget(Window, FGeometry::MakeRoot(Window->GetClientSizeInScreen())), ScreenPoint - WindowPosition, Widgets))
	{
		return FWidgetPath();
	}
	if (bCutAtDisabled)
	{
		// A disabled widget and everything below it gets no input.
		const int32 FirstDisabled = Widgets.IndexOfByPredicate([](const FArrangedWidget& Arranged) { return !Arranged.Widget->IsFrameEnabled(); });
		if (FirstDisabled != INDEX_NONE) Widgets.RemoveAt(FirstDisabled, Widgets.Num() - FirstDisabled);
	}
	for (FArrangedWidget& Arranged : Widgets)
	{
		Arranged.Geometry = SlateInputToScreen(Arranged.Geometry, WindowPosition);
	}
	return FWidgetPath(Window, Widgets);
}

FWidgetPath FSlateApplication::LocateWindowUnderMouse(const FVector2D& ScreenspaceMouseCoordinate) const
{
	// Menus over windows, the newest on top; then notifications, which stay above the other
	// windows; then the active window, then the rest newest first.
	TArray<TSharedRef<SWindow>> FrontToBack;
	for (int32 Index = Menus.Num() - 1; Index >= 0; --Index)
	{
		FrontToBack.Add(Menus[Index]->GetOwnedWindow().ToSharedRef());
	}
	for (const TSharedRef<SWindow>& Window : Windows)
	{
		if (Window->GetType() == EWindowType::Notification) FrontToBack.Add(Window);
	}
	if (const TSharedPtr<SWindow> Active = ActiveWindow.Pin())
	{
		FrontToBack.Add(Active.ToSharedRef());
	}
	for (int32 Index = Windows.Num() - 1; Index >= 0; --Index)
	{
		if (!ActiveWindow.HasSameObject(&Windows[Index].Get()) && Windows[Index]->GetType() != EWindowType::Notification) FrontToBack.Add(Windows[Index]);
	}
	for (const TSharedRef<SWindow>& Window : FrontToBack)
	{
		if (!Window->IsVisible()) continue;
		const FGeometry Client = Window->GetWindowGeometryInScreen();
		if (Client.IsUnderLocation(ScreenspaceMouseCoordinate))
		{
			return FindPathUnder(Window, ScreenspaceMouseCoordinate, true);
		}
	}
	return FWidgetPath();
}

void FSlateApplication::SetCursorPos(const FVector2D& MouseCoordinate)
{
	ProcessMouseMoveEvent(FPointerEvent(MouseCoordinate, CursorPos, EKeys::Invalid));
}

void FSlateApplication::UpdateHoverAndToolTip(const FPointerEvent& MouseEvent)
{
	const FWidgetPath Path = LocateWindowUnderMouse(MouseEvent.GetScreenSpacePosition());
	const TArray<TWeakPtr<SWidget>> WasHovered = MoveTemp(HoveredWidgets);
	HoveredWidgets.Reset();
	for (int32 Index = WasHovered.Num() - 1; Index >= 0; --Index)
	{
		const TSharedPtr<SWidget> Widget = WasHovered[Index].Pin();
		if (Widget && !Path.ContainsWidget(Widget.Get()))
		{
			Widget->bIsHovered = false;
			Widget->OnMouseLeave(MouseEvent);
		}
	}
	for (const FArrangedWidget& Arranged : Path.Widgets)
	{
		HoveredWidgets.Add(Arranged.Widget);
		if (!Arranged.Widget->bIsHovered)
		{
			Arranged.Widget->bIsHovered = true;
			Arranged.Widget->OnMouseEnter(Arranged.Geometry, MouseEvent);
		}
	}

	// A disabled widget still shows its tooltip, so the tooltip looks below the cut.
	const TSharedPtr<SWidget> OwnerBefore = ToolTipOwner.Pin();
	ToolTipOwner.Reset();
	ShownToolTipText = FText::GetEmpty();
	TSharedPtr<IToolTip> ToolTipWidget;
	FWidgetPath Uncut;
	if (Path.IsValid()) Uncut = FindPathUnder(Path.GetWindow().ToSharedRef(), MouseEvent.GetScreenSpacePosition(), false);
	for (int32 Index = Uncut.Widgets.Num() - 1; Index >= 0; --Index)
	{
		const TSharedRef<SWidget>& Widget = Uncut.Widgets[Index].Widget;
		const TSharedPtr<IToolTip> OwnToolTip = Widget->GetToolTip();
		FText Text = Widget->GetToolTipText();
		if ((OwnToolTip && !OwnToolTip->IsEmpty()) || !Text.IsEmpty())
		{
			ToolTipOwner = Widget;
			ShownToolTipText = Text;
			if (OwnToolTip && !OwnToolTip->IsEmpty()) ToolTipWidget = OwnToolTip;
			break;
		}
	}
	const TSharedPtr<SWidget> OwnerNow = ToolTipOwner.Pin();
	if (OwnerNow != OwnerBefore || !ToolTipWidget) CloseToolTipWindow();
	if (ToolTipWidget && !ToolTipWindow)
	{
		ShownToolTip = ToolTipWidget;
		ToolTipWidget->OnOpening();
		ToolTipWindow = SNew(SWindow).Type(EWindowType::ToolTip).ScreenPosition(MouseEvent.GetScreenSpacePosition()).HasCloseButton(false)
			.SupportsMaximize(false).SupportsMinimize(false)[ToolTipWidget->AsWidget()];
		ToolTipWindow->ShowWindow();
	}
}

void FSlateApplication::CloseToolTipWindow()
{
	if (const TSharedPtr<IToolTip> Closing = ShownToolTip) Closing->OnClosed();
	ShownToolTip.Reset();
	ToolTipWindow.Reset();
}

FReply FSlateApplication::RouteToCaptorOrBubble(const FWidgetPath& Path, TFunctionRef<FReply(const FArrangedWidget&)> Event) const
{
	if (const TSharedPtr<SWidget> Captor = MouseCaptor.Pin())
	{
		const TSharedPtr<SWindow> Window = FindWidgetWindow(Captor.ToSharedRef());
		const FVector2D WindowPosition = Window ? Window->GetPositionInScreen() : FVector2D::ZeroVector;
		return Event(FArrangedWidget(Captor.ToSharedRef(), SlateInputToScreen(Captor->GetCachedGeometry(), WindowPosition)));
	}
	for (int32 Index = Path.Widgets.Num() - 1; Index >= 0; --Index)
	{
		FReply Reply = Event(Path.Widgets[Index]);
		if (Reply.IsEventHandled()) return Reply;
	}
	return FReply::Unhandled();
}

void FSlateApplication::ApplyReply(const FReply& Reply, const FWidgetPath& Path, bool bFocusOnPress)
{
	if (Reply.ShouldReleaseMouse())
	{
		SetMouseCaptor(nullptr);
	}
	if (Reply.GetMouseCaptor())
	{
		SetMouseCaptor(Reply.GetMouseCaptor());
	}
	if (Reply.ShouldSetUserFocus())
	{
		SetKeyboardFocus(Reply.GetUserFocusRecepient(), Reply.GetFocusCause());
	}
	else if (Reply.ShouldReleaseUserFocus())
	{
		ClearKeyboardFocus(Reply.GetFocusCause());
	}
	else if (bFocusOnPress)
	{
		for (int32 Index = Path.Widgets.Num() - 1; Index >= 0; --Index)
		{
			if (Path.Widgets[Index].Widget->SupportsKeyboardFocus())
			{
				SetKeyboardFocus(Path.Widgets[Index].Widget, EFocusCause::Mouse);
				return;
			}
		}
		ClearKeyboardFocus(EFocusCause::Mouse);
	}
}

bool FSlateApplication::ProcessMouseMoveEvent(const FPointerEvent& MouseEvent)
{
	CursorPos = MouseEvent.GetScreenSpacePosition();
	UpdateHoverAndToolTip(MouseEvent);
	const FWidgetPath Path = LocateWindowUnderMouse(CursorPos);
	const FReply Reply = RouteToCaptorOrBubble(Path, [&MouseEvent](const FArrangedWidget& Target) { return Target.Widget->OnMouseMove(Target.Geometry, MouseEvent); });
	ApplyReply(Reply, Path, false);
	return Reply.IsEventHandled();
}

bool FSlateApplication::ProcessMouseButtonDownEvent(const FPointerEvent& MouseEvent)
{
	CursorPos = MouseEvent.GetScreenSpacePosition();
	DismissMenusOutside(LocateWindowUnderMouse(CursorPos));
	UpdateHoverAndToolTip(MouseEvent);
	const FWidgetPath Path = LocateWindowUnderMouse(CursorPos);
	if (Path.IsValid() && !Menus.ContainsByPredicate([&Path](const TSharedRef<FMenuInPopup>& Menu) { return Menu->GetOwnedWindow() == Path.GetWindow(); }))
	{
		ActivateWindow(Path.GetWindow());
	}
	const FReply Reply =
		RouteToCaptorOrBubble(Path, [&MouseEvent](const FArrangedWidget& Target) { return Target.Widget->OnMouseButtonDown(Target.Geometry, MouseEvent); });
	ApplyReply(Reply, Path, true);
	return Reply.IsEventHandled();
}

bool FSlateApplication::ProcessMouseButtonUpEvent(const FPointerEvent& MouseEvent)
{
	CursorPos = MouseEvent.GetScreenSpacePosition();
	UpdateHoverAndToolTip(MouseEvent);
	const FWidgetPath Path = LocateWindowUnderMouse(CursorPos);
	const FReply Reply =
		RouteToCaptorOrBubble(Path, [&MouseEvent](const FArrangedWidget& Target) { return Target.Widget->OnMouseButtonUp(Target.Geometry, MouseEvent); });
	ApplyReply(Reply, Path, false);
	return Reply.IsEventHandled();
}

bool FSlateApplication::ProcessMouseButtonDoubleClickEvent(const FPointerEvent& MouseEvent)
{
	CursorPos = MouseEvent.GetScreenSpacePosition();
	UpdateHoverAndToolTip(MouseEvent);
	const FWidgetPath Path = LocateWindowUnderMouse(CursorPos);
	const FReply Reply = RouteToCaptorOrBubble(
		Path, [&MouseEvent](const FArrangedWidget& Target) { return Target.Widget->OnMouseButtonDoubleClick(Target.Geometry, MouseEvent); });
	if (!Reply.IsEventHandled())
	{
		// Nobody wanted the double click: it is a press.
		return ProcessMouseButtonDownEvent(MouseEvent);
	}
	ApplyReply(Reply, Path, true);
	return true;
}

FWidgetPath FSlateApplication::FocusPath() const
{
	const TSharedPtr<SWidget> Focused = FocusedWidget.Pin();
	if (!Focused) return FWidgetPath();
	const TSharedPtr<SWindow> Window = FindWidgetWindow(Focused.ToSharedRef());
	const FVector2D WindowPosition = Window ? Window->GetPositionInScreen() : FVector2D::ZeroVector;
	TArray<FArrangedWidget> Widgets;
	for (TSharedPtr<SWidget> Widget = Focused; Widget; Widget = Widget->GetParentWidget())
	{
		Widgets.Insert(FArrangedWidget(Widget.ToSharedRef(), SlateInputToScreen(Widget->GetCachedGeometry(), WindowPosition)), 0);
	}
	return FWidgetPath(Window, Widgets);
}

bool FSlateApplication::RouteKeyboardEvent(TFunctionRef<FReply(const FArrangedWidget&)> Event)
{
	const FWidgetPath Path = FocusPath();
	for (int32 Index = Path.Widgets.Num() - 1; Index >= 0; --Index)
	{
		const FReply Reply = Event(Path.Widgets[Index]);
		if (Reply.IsEventHandled())
		{
			ApplyReply(Reply, Path, false);
			return true;
		}
	}
	return false;
}

bool FSlateApplication::ProcessKeyDownEvent(const FKeyEvent& InKeyEvent)
{
	return RouteKeyboardEvent([&InKeyEvent](const FArrangedWidget& Target) { return Target.Widget->OnKeyDown(Target.Geometry, InKeyEvent); });
}

bool FSlateApplication::ProcessKeyUpEvent(const FKeyEvent& InKeyEvent)
{
	return RouteKeyboardEvent([&InKeyEvent](const FArrangedWidget& Target) { return Target.Widget->OnKeyUp(Target.Geometry, InKeyEvent); });
}

bool FSlateApplication::ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent)
{
	return RouteKeyboardEvent([&InCharacterEvent](const FArrangedWidget& Target) { return Target.Widget->OnKeyChar(Target.Geometry, InCharacterEvent); });
}

bool FSlateApplication::SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	if (!OptionalWidgetToFocus)
	{
		ClearKeyboardFocus(ReasonFocusIsChanging);
		return false;
	}
	if (!OptionalWidgetToFocus->SupportsKeyboardFocus())
	{
		return false;
	}
	if (FocusedWidget.HasSameObject(OptionalWidgetToFocus.Get()))
	{
		return true;
	}
	ClearKeyboardFocus(ReasonFocusIsChanging);
	FocusedWidget = OptionalWidgetToFocus;
	OptionalWidgetToFocus->bHasKeyboardFocus = true;
	const FWidgetPath Path = FocusPath();
	OptionalWidgetToFocus->OnFocusReceived(Path.GetLastWidget().Geometry, FFocusEvent(ReasonFocusIsChanging));
	return true;
}

void FSlateApplication::ClearKeyboardFocus(const EFocusCause ReasonFocusIsChanging)
{
	const TSharedPtr<SWidget> Lost = FocusedWidget.Pin();
	FocusedWidget.Reset();
	if (Lost)
	{
		Lost->bHasKeyboardFocus = false;
		Lost->OnFocusLost(FFocusEvent(ReasonFocusIsChanging));
	}
}

void FSlateApplication::SetMouseCaptor(const TSharedPtr<SWidget>& NewCaptor)
{
	const TSharedPtr<SWidget> OldCaptor = MouseCaptor.Pin();
	if (OldCaptor == NewCaptor) return;
	MouseCaptor = NewCaptor;
	if (NewCaptor) NewCaptor->bHasMouseCapture = true;
	if (OldCaptor)
	{
		OldCaptor->bHasMouseCapture = false;
		OldCaptor->OnMouseCaptureLost(FCaptureLostEvent());
	}
}

void FSlateApplication::ReleaseAllPointerCapture()
{
	SetMouseCaptor(nullptr);
}
