// SMenuAnchor: a widget that opens a menu. Opening pushes the menu content (OnGetMenuContent's,
// else MenuContent) on the application's menu stack at the anchor's placement; the combo-box
// placements open below the anchor and at least as wide as it. The anchor is the menu's parent,
// so a press on it does not dismiss the menu; any other dismissal closes the anchor too.
#pragma once

#include "Framework/Application/IMenu.h"
#include "Framework/SlateDelegates.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SLATE_API SMenuAnchor : public SCompoundWidget
{
public:
	DECLARE_DELEGATE_OneParam(FOnIsOpenChanged, bool);

	SLATE_BEGIN_ARGS(SMenuAnchor) : _Placement(MenuPlacement_BelowAnchor) {}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ARGUMENT(TSharedPtr<SWidget>, MenuContent)
	SLATE_EVENT(FOnGetContent, OnGetMenuContent)
	SLATE_ATTRIBUTE(EMenuPlacement, Placement)
	SLATE_EVENT(FOnIsOpenChanged, OnMenuOpenChanged)
	SLATE_END_ARGS()

	~SMenuAnchor() override;
	void Construct(const FArguments& InArgs);

	void SetIsOpen(bool InIsOpen, const bool bFocusMenu = true, const int32 FocusUserIndex = 0);
	bool IsOpen() const { return OpenMenu.IsValid(); }
	// The open menu; null while closed.
	TSharedPtr<IMenu> GetMenu() const { return OpenMenu; }
	// Where the open menu's window sits on the screen, or would sit.
	FVector2D GetMenuPosition() const;

protected:
	// Run when the menu opens or closes, whoever closed it.
	virtual void OnMenuOpenChanged(bool bIsOpen);

private:
	void HandleMenuDismissed(TSharedRef<IMenu> DismissedMenu);

	TSharedPtr<SWidget> MenuContent;
	FOnGetContent OnGetMenuContent;
	TAttribute<EMenuPlacement> Placement;
	FOnIsOpenChanged OnMenuOpenChangedDelegate;
	TSharedPtr<IMenu> OpenMenu;
	FDelegateHandle DismissedHandle;
};
