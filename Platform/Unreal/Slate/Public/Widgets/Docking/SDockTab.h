// SDockTab: a tab with a label and content. Headless a tab the tab manager opens is shown in a
// window of its own while a Slate application runs; a tab nobody shows is open while its owner
// holds it. Closing a shown tab takes its window at the next frame and releases its content.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SWindow;

enum class ETabRole : uint8 { MajorTab, PanelTab, NomadTab, DocumentTab };

class SLATE_API SDockTab : public SCompoundWidget
{
public:
	DECLARE_DELEGATE_OneParam(FOnTabClosedCallback, TSharedRef<SDockTab>);

	SLATE_BEGIN_ARGS(SDockTab) : _TabRole(ETabRole::PanelTab) {}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ARGUMENT(ETabRole, TabRole)
	SLATE_ATTRIBUTE(FText, Label)
	SLATE_EVENT(FOnTabClosedCallback, OnTabClosed)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	ETabRole GetTabRole() const { return TabRole; }
	FText GetTabLabel() const { return Label.Get(); }
	void SetLabel(const TAttribute<FText>& InLabel) { Label = InLabel; }
	// The label the tab shows when it was given none of its own (the spawner's display name).
	void ProvideDefaultLabel(const FText& InDefaultLabel);
	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	TSharedRef<SWidget> GetContent() const { return ChildSlot.GetWidget(); }
	void SetOnTabClosed(const FOnTabClosedCallback& InDelegate) { OnTabClosed = InDelegate; }

	// The tab's window goes at the next frame; a tab in no window closes now. Either way the
	// tab manager no longer finds it as live from the request on.
	bool RequestCloseTab();
	bool HasBeenClosed() const { return bClosed; }
	bool IsCloseRequested() const { return bCloseRequested || bClosed; }
	// The window it is shown in; null when it is in none.
	TSharedPtr<SWindow> GetParentWindow() const;
	// Shows the tab in a window of its own; closing the window closes the tab.
	void OpenInOwnWindow();

private:
	void NotifyTabClosed();

	ETabRole TabRole = ETabRole::PanelTab;
	TAttribute<FText> Label;
	FOnTabClosedCallback OnTabClosed;
	bool bClosed = false;
	bool bCloseRequested = false;
};
