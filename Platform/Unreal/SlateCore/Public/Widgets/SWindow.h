// SWindow: a top-level window. Headless it has no frame: its content fills the client area.
// Its widgets' geometry is in the window's own space; the window sits at a place on the screen.
#pragma once

#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SWindow;
DECLARE_DELEGATE_OneParam(FOnWindowClosed, const TSharedRef<SWindow>&);

// What a window is for; menus, tool tips and notifications are not regular windows.
enum class EWindowType : uint8
{
	Normal,
	Menu,
	ToolTip,
	Notification,
	CursorDecorator,
	GameWindow,
};

class SLATECORE_API SWindow : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SWindow)
		: _Type(EWindowType::Normal), _ClientSize(FVector2D::ZeroVector), _ScreenPosition(FVector2D::ZeroVector), _SupportsMaximize(true), _SupportsMinimize(true), _HasCloseButton(true)
	{
	}
	SLATE_ARGUMENT(EWindowType, Type)
	SLATE_ATTRIBUTE(FText, Title)
	SLATE_ARGUMENT(FVector2D, ClientSize)
	SLATE_ARGUMENT(FVector2D, ScreenPosition)
	SLATE_ARGUMENT(bool, SupportsMaximize)
	SLATE_ARGUMENT(bool, SupportsMinimize)
	SLATE_ARGUMENT(bool, HasCloseButton)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	EWindowType GetType() const { return Type; }
	bool IsRegularWindow() const { return Type == EWindowType::Normal || Type == EWindowType::GameWindow; }
	FText GetTitle() const { return Title.Get(); }
	void SetTitle(const FText& InTitle) { Title = InTitle; }
	FVector2D GetClientSizeInScreen() const { return ClientSize; }
	void Resize(const FVector2D& InClientSize) { ClientSize = InClientSize; }
	FVector2D GetPositionInScreen() const { return ScreenPosition; }
	void MoveWindowTo(const FVector2D& NewPosition) { ScreenPosition = NewPosition; }
	// The geometry of the client area on the screen, as input events see it.
	FGeometry GetWindowGeometryInScreen() const { return FGeometry::MakeRoot(ClientSize).MakeChild(ScreenPosition, ClientSize); }
	bool HasMaximizeBox() const { return bHasMaximizeButton; }
	bool HasMinimizeBox() const { return bHasMinimizeButton; }
	bool HasCloseBox() const { return bHasCloseButton; }

	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	TSharedRef<const SWidget> GetContent() const { return ChildSlot.GetWidget(); }

	void SetOnWindowClosed(const FOnWindowClosed& InDelegate) { OnWindowClosed = InDelegate; }
	// Run by the application as it destroys the window.
	void NotifyWindowBeingDestroyed();

	void ShowWindow() { bIsShown = true; }
	void HideWindow() { bIsShown = false; }
	bool IsVisible() const { return bIsShown; }
	// Headless, windows have no stacking order of their own: a request to raise one is counted.
	void BringToFront(bool /*bForce*/ = false) { ++BringToFrontRequests; }
	int32 GetBringToFrontRequests() const { return BringToFrontRequests; }

	// One frame of the window: the attribute pass and sizes, arrangement in the client area,
	// then painting into the element list. Returns the topmost layer drawn.
	int32 PaintWindow(double CurrentTime, float DeltaTime, FSlateWindowElementList& OutDrawElements, const FWidgetStyle& InWidgetStyle, bool bParentEnabled);

private:
	TAttribute<FText> Title;
	EWindowType Type = EWindowType::Normal;
	FVector2D ClientSize;
	FVector2D ScreenPosition;
	FOnWindowClosed OnWindowClosed;
	bool bHasMaximizeButton = true;
	bool bHasMinimizeButton = true;
	bool bHasCloseButton = true;
	bool bIsShown = false;
	int32 BringToFrontRequests = 0;
};
