// FMenuBuilder and FToolBarBuilder: a menu or toolbar built entry by entry, then made into
// widgets. A command entry is a button that runs its command through the command list current
// when it was added (an extension's own while it runs); a sub-menu entry and a toolbar combo
// button open their content, built when they open. Sections named with a hook run an
// extender's extensions before and after them; a section's heading goes above its entries. An
// action entry runs its FUIAction, is enabled while the action may run and, as a check or
// radio-button entry, shows a check box that follows the action's checked state. Headless, a
// sub-menu opens on a click as well as on hover.
#pragma once

#include "CoreMinimal.h"
#include "Framework/MultiBox/MultiBoxExtender.h"
#include "Framework/SlateDelegates.h"
#include "Framework/Commands/UIAction.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Layout/Visibility.h"
#include "Textures/SlateIcon.h"

class FUICommandInfo;
class FUICommandList;
class ISlateStyle;
class SVerticalBox;
class SHorizontalBox;
class SWidget;

DECLARE_DELEGATE_OneParam(FNewMenuDelegate, FMenuBuilder&);

class SLATE_API FMultiBoxBuilder
{
public:
	FMultiBoxBuilder(const TSharedPtr<const FUICommandList>& InCommandList, TSharedPtr<FExtender> InExtender);
	virtual ~FMultiBoxBuilder() = default;

	void PushCommandList(const TSharedRef<const FUICommandList>& CommandList) { CommandListStack.Add(CommandList); }
	void PopCommandList() { CommandListStack.Pop(); }
	TSharedPtr<const FUICommandList> GetTopCommandList() const { return CommandListStack.IsEmpty() ? nullptr : CommandListStack.Last(); }

	TSharedRef<SWidget> MakeWidget() const;
	const ISlateStyle* GetStyleSet() const { return StyleSet; }

protected:
	void AddWidget(const TSharedRef<SWidget>& Widget);
	TSharedRef<SWidget> MakeCommandButton(const TSharedPtr<const FUICommandInfo>& Command, const FText& Label, const FText& ToolTip, const FSlateIcon& Icon,
		bool bCloseWindowAfterSelection) const;

	TSharedPtr<SWidget> Box;
	TSharedPtr<FExtender> Extender;
	const ISlateStyle* StyleSet = nullptr;
	bool bCloseSelfOnly = false;
	TArray<TSharedPtr<const FUICommandList>> CommandListStack;
	TArray<FName> SectionHooks;
	// Set by the derived builder: where each new entry goes.
	TFunction<void(const TSharedRef<SWidget>&)> AddToBox;
};

class SLATE_API FMenuBuilder : public FMultiBoxBuilder
{
public:
	// bInCloseSelfOnly: a selection closes this menu and those it opened, not the whole stack.
	FMenuBuilder(const bool bInShouldCloseWindowAfterMenuSelection, TSharedPtr<const FUICommandList> InCommandList, TSharedPtr<FExtender> InExtender = nullptr,
		const bool bInCloseSelfOnly = false, const ISlateStyle* InStyleSet = nullptr, const bool bInSearchable = true, FName InMenuName = NAME_None,
		bool bInRecursivelySearchable = true);

	void BeginSection(FName InExtensionHook, const TAttribute<FText>& InHeadingText = TAttribute<FText>());
	void EndSection();

	void AddMenuEntry(const TSharedPtr<const FUICommandInfo> InCommand, FName InExtensionHook = NAME_None, const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(), const FSlateIcon& InIconOverride = FSlateIcon(), FName InTutorialHighlightName = NAME_None);
	void AddMenuEntry(const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const FSlateIcon& InIcon, const FUIAction& UIAction,
		FName InExtensionHook = NAME_None, const EUserInterfaceActionType UserInterfaceActionType = EUserInterfaceActionType::Button,
		FName InTutorialHighlightName = NAME_None, const TAttribute<EVisibility>& InVisibility = TAttribute<EVisibility>());
	void AddSubMenu(const TAttribute<FText>& InMenuLabel, const TAttribute<FText>& InToolTip, const FNewMenuDelegate& InSubMenu, const bool bInOpenSubMenuOnClick,
		const FSlateIcon& InIcon, const bool bInShouldCloseWindowAfterMenuSelection = true, FName InExtensionHook = NAME_None, FName InTutorialHighlightName = NAME_None);

	bool ShouldCloseWindowAfterMenuSelection() const { return bCloseWindowAfterMenuSelection; }

private:
	bool bCloseWindowAfterMenuSelection;
};

class SLATE_API FToolBarBuilder : public FMultiBoxBuilder
{
public:
	FToolBarBuilder(TSharedPtr<const FUICommandList> InCommandList, TSharedPtr<FExtender> InExtender = nullptr);

	void BeginSection(FName InExtensionHook);
	void EndSection();

	void AddComboButton(const FUIAction& InAction, const FOnGetContent& InMenuContentGenerator, const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(), const TAttribute<FSlateIcon>& InIconOverride = TAttribute<FSlateIcon>(),
		bool bInSimpleComboBox = false, FName InTutorialHighlightName = NAME_None);
};

// The combo button a toolbar shows for a combo entry, with its label and icon.
SLATE_API TSharedRef<SWidget> MakeToolBarComboButton(const FOnGetContent& MenuContentGenerator, const FText& Label, const FText& ToolTip, const FSlateIcon& Icon);

namespace UE::StandIn
{
	// What the builder that made a menu widget was given, for a test of the code that built it.
	struct FMadeMenuSettings
	{
		const ISlateStyle* StyleSet = nullptr;
		bool bCloseSelfOnly = false;
	};
	// False for a widget no builder made.
	SLATE_API bool GetMadeMenuSettings(const SWidget& Made, FMadeMenuSettings& OutSettings);
}
