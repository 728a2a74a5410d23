// FSlateApplication: the windows, their frame and the input routed to their widgets. There is
// none until something creates it (the editor frame does). Each Tick first destroys the windows
// asked to go, then paints every shown window in the order they were added, then the open menus
// above them, into a fresh draw buffer that holds until the next Tick, and last advances the
// notifications by the frame's time.
//
// Pointer input is routed along the path under the cursor: from the deepest hit-testable widget
// up to its window, cut above the first disabled widget. Open menus are hit-tested before the
// notification window, and that before the other windows. Keys and characters bubble from the keyboard-focused widget up to its window.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/MenuStack.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Layout/WidgetPath.h"
#include "Rendering/DrawElements.h"
#include "Rendering/SlateRenderer.h"
#include "Widgets/SWindow.h"

enum class ESlateParentWindowSearchMethod : uint8 { ActiveWindow, MainWindow };

class SLATE_API FSlateApplication
{
public:
	static void Create();
	static void Shutdown();
	static bool IsInitialized();
	static FSlateApplication& Get();

	FSlateApplication();
	~FSlateApplication();

	// Windows. The window added last is the active one until a press lands in another; a
	// notification window is never active.
	TSharedRef<SWindow> AddWindow(TSharedRef<SWindow> InSlateWindow, const bool bShowImmediately = true);
	// A modal window: runs its own frames until the window is closed, then returns. Headless the
	// user is a test's script (UE::StandIn::ScriptModalWindow), which acts on the shown window; a
	// window still open once the script is done is closed as its close button would.
	void AddModalWindow(TSharedRef<SWindow> InSlateWindow, const TSharedPtr<const SWidget> InParentWidget, bool bSlowTaskWindow = false);
	// True unless a modal window runs its own frames; the attribute reads it when asked.
	bool IsNormalExecution() const { return ModalWindowDepth == 0; }
	const TAttribute<bool>& GetNormalExecutionAttribute() const { return NormalExecutionGetter; }
	// The window stays listed until the next frame destroys it.
	void RequestDestroyWindow(TSharedRef<SWindow> WindowToDestroy);
	const TArray<TSharedRef<SWindow>>& GetTopLevelWindows() const { return Windows; }
	TSharedPtr<SWindow> GetActiveTopLevelWindow() const { return ActiveWindow.Pin(); }
	// The window a dialog opened for this widget sits over: the widget's own window, else the
	// active one; null with no window.
	TSharedPtr<SWindow> FindBestParentWindowForDialogs(const TSharedPtr<SWidget>& InWidget,
		const ESlateParentWindowSearchMethod InParentWindowSearchMethod = ESlateParentWindowSearchMethod::ActiveWindow);
	const void* FindBestParentWindowHandleForDialogs(const TSharedPtr<SWidget>& InWidget,
		const ESlateParentWindowSearchMethod InParentWindowSearchMethod = ESlateParentWindowSearchMethod::ActiveWindow);
	// The window the widget is in, a menu's popup included; null when it is in none.
	TSharedPtr<SWindow> FindWidgetWindow(TSharedRef<const SWidget> InWidget) const;

	void Tick(float DeltaTime);
	double GetCurrentTime() const { return CurrentTime; }
	float GetDeltaTime() const { return DeltaTime; }
	// The draw elements of the last frame's windows.
	const FSlateDrawBuffer& GetDrawBuffer() const { return DrawBuffer; }
	FSlateRenderer* GetRenderer() const { return Renderer.Get(); }

	// The cursor: scripted headless, it moves only when told.
	FVector2D GetCursorPos() const { return CursorPos; }
	void SetCursorPos(const FVector2D& MouseCoordinate);

	// Pointer input at the event's screen position.
	bool ProcessMouseMoveEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseButtonDownEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseButtonUpEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseButtonDoubleClickEvent(const FPointerEvent& MouseEvent);
	// The path under a point of the screen; empty over no window.
	FWidgetPath LocateWindowUnderMouse(const FVector2D& ScreenspaceMouseCoordinate) const;

	// Keyboard input along the focus path.
	bool ProcessKeyDownEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyUpEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent);

	// Keyboard focus. A widget that does not support it is not focused.
	bool SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	void ClearKeyboardFocus(const EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	TSharedPtr<SWidget> GetKeyboardFocusedWidget() const { return FocusedWidget.Pin(); }

	// Mouse capture.
	TSharedPtr<SWidget> GetMouseCaptor() const { return MouseCaptor.Pin(); }
	bool HasAnyMouseCaptor() const { return MouseCaptor.IsValid(); }
	void ReleaseAllPointerCapture();

	// The tooltip shown for the widget under the pointer; its text is read when it is shown.
	TSharedPtr<SWidget> GetToolTipOwner() const { return ToolTipOwner.Pin(); }
	const FText& GetShownToolTipText() const { return ShownToolTipText; }
	// The window at the pointer that shows the owner's tooltip widget; null while it has none.
	TSharedPtr<SWindow> GetToolTipWindow() const { return ToolTipWindow; }

	// Menus. Null when the parent widget is in no window.
	TSharedPtr<IMenu> PushMenu(const TSharedRef<SWidget>& InParentWidget, const FWidgetPath& InOwnerPath, const TSharedRef<SWidget>& InContent,
		const FVector2D& SummonLocation, const FPopupTransitionEffect& TransitionEffect, const bool bFocusImmediately = true,
		const FVector2D& SummonLocationSize = FVector2D::ZeroVector, TOptional<EPopupMethod> Method = TOptional<EPopupMethod>(),
		const bool bIsCollapsedByParent = true);
	void DismissMenu(const TSharedPtr<IMenu>& InFromMenu);
	void DismissAllMenus();
	bool AnyMenusVisible() const { return Menus.Num() > 0; }
	// The open menus, oldest first.
	const TArray<TSharedRef<FMenuInPopup>>& GetMenuStack() const { return Menus; }

private:
	void DestroyRequestedWindows();
	void ForgetWindow(const SWindow& Window);
	void ActivateWindow(const TSharedPtr<SWindow>& Window);
	FWidgetPath FindPathUnder(const TSharedRef<SWindow>& Window, const FVector2D& ScreenPoint, bool bCutAtDisabled) const;
	void UpdateHoverAndToolTip(const FPointerEvent& MouseEvent);
	void CloseToolTipWindow();
	void DismissMenusOutside(const FWidgetPath& PressPath);
	// A press that sets no focus gives it to the deepest focusable widget on its path.
	void ApplyReply(const FReply& Reply, const FWidgetPath& Path, bool bFocusOnPress);
	FReply RouteToCaptorOrBubble(const FWidgetPath& Path, TFunctionRef<FReply(const FArrangedWidget&)> Event) const;
	bool RouteKeyboardEvent(TFunctionRef<FReply(const FArrangedWidget&)> Event);
	FWidgetPath FocusPath() const;
	void SetMouseCaptor(const TSharedPtr<SWidget>& NewCaptor);

	TArray<TSharedRef<SWindow>> Windows;
	TArray<TSharedRef<SWindow>> WindowsToDestroy;
	TWeakPtr<SWindow> ActiveWindow;
	TArray<TSharedRef<FMenuInPopup>> Menus;
	FSlateDrawBuffer DrawBuffer;
	TUniquePtr<FSlateRenderer> Renderer;
	double CurrentTime = 0.0;
	float DeltaTime = 0.0f;

	FVector2D CursorPos;
	int32 ModalWindowDepth = 0;
	TAttribute<bool> NormalExecutionGetter;
	TArray<TWeakPtr<SWidget>> HoveredWidgets;
	TWeakPtr<SWidget> MouseCaptor;
	TWeakPtr<SWidget> FocusedWidget;
	TWeakPtr<SWidget> ToolTipOwner;
	FText ShownToolTipText;
	TSharedPtr<IToolTip> ShownToolTip;
	TSharedPtr<SWindow> ToolTipWindow;
};

namespace UE::StandIn
{
	// What the user does in the next modal window: called once with the window after its first frame.
	using FModalWindowScript = TFunction<void(const TSharedRef<SWindow>&)>;
	SLATE_API void ScriptModalWindow(FModalWindowScript Script);
}
