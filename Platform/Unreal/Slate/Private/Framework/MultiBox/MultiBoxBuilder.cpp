/*
 * Builds menus and toolbars as plain Slate boxes, one row or button at a time. A concrete
 * builder's constructor creates its box and sets AddToBox to append to it; the entry methods then
 * make a widget and pass it through AddWidget, and MakeWidget hands out the finished box. Sections
 * are opened and closed in pairs, and both ends give the extender a chance to insert entries at
 * that hook. MakeWidget also records the settings a box was built with in a file-wide list, which
 * GetMadeMenuSettings searches by widget address.
 */
#include "Framework/MultiBox/MultiBoxBuilder.h"

#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/UICommandList.h"
#include "Styling/SlateStyleRegistry.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

// An unset icon, or one whose style set is not registered, gives null. The style is looked up by
// name at each call, so no pointer to it is kept here.
const FSlateBrush* FSlateIcon::GetIcon() const
{
	const ISlateStyle* Style = bIsSet ? FSlateStyleRegistry::FindSlateStyle(StyleSetName) : nullptr;
	return Style ? Style->GetBrush(StyleName) : nullptr;
}

namespace
{
	TSharedRef<SWidget> MakeLabelWithIcon(const FText& Label, const FSlateIcon& Icon)
	{
		// The label stands centred beside its icon, whichever is taller.
		return SNew(SHorizontalBox) + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[SNew(SImage).Image(Icon.GetIcon())]
			+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[SNew(STextBlock).Text(Label)];
	}
}

namespace
{
	// The widget is held weakly, so a record does not keep a closed menu alive.
	struct FMadeMenu
	{
		TWeakPtr<SWidget> Widget;
		UE::StandIn::FMadeMenuSettings Settings;
	};

	// The widgets builders made, while they live.
	TArray<FMadeMenu>& MadeMenus()
	{
		static TArray<FMadeMenu> Menus;
		return Menus;
	}
}

TSharedRef<SWidget> FMultiBoxBuilder::MakeWidget() const
{
	TArray<FMadeMenu>& Menus = MadeMenus();
	// Clears out dead widgets and any earlier record of this same box first, so calling MakeWidget
	// twice returns the same box and leaves one record with the current settings.
	Menus.RemoveAll([this](const FMadeMenu& Made) { return !Made.Widget.IsValid() || Made.Widget.Pin() == Box; });
	Menus.Add({Box, {StyleSet, bCloseSelfOnly}});
	return Box.ToSharedRef();
}

// OutSettings is left untouched when the widget has no record and the result is false.
bool UE::StandIn::GetMadeMenuSettings(const SWidget& Made, FMadeMenuSettings& OutSettings)
{
	for (const FMadeMenu& Menu : MadeMenus())
	{
		// A widget that has died pins to null, which cannot equal the address of Made.
		if (Menu.Widget.Pin().Get() != &Made) continue;
		OutSettings = Menu.Settings;
		return true;
	}
	return false;
}

FMultiBoxBuilder::FMultiBoxBuilder(const TSharedPtr<const FUICommandList>& InCommandList, TSharedPtr<FExtender> InExtender) : Extender(InExtender)
{
	// A null list is not pushed, so the stack holds no null entry from here.
	if (InCommandList) CommandListStack.Add(InCommandList);
}

void FMultiBoxBuilder::AddWidget(const TSharedRef<SWidget>& Widget)
{
	AddToBox(Widget);
}

TSharedRef<SWidget> FMultiBoxBuilder::MakeCommandButton(const TSharedPtr<const FUICommandInfo>& Command, const FText& Label, const FText& ToolTip,
	const FSlateIcon& Icon, bool bCloseWindowAfterSelection) const
{
	// The list on top of the stack is captured now, not at the click. An entry added while an
	// extension's list is pushed therefore keeps that list after it is popped.
	const TSharedPtr<const FUICommandList> CommandList = GetTopCommandList();
	return SNew(SButton)
		.ToolTipText(ToolTip)
		.OnClicked_Lambda([CommandList, Command, bCloseWindowAfterSelection] {
			// The command runs before the menus are dismissed. Without a list or a command the
			// click runs nothing, but can still close the menus.
			if (CommandList && Command) CommandList->TryExecuteAction(Command.ToSharedRef());
			if (bCloseWindowAfterSelection && FSlateApplication::IsInitialized()) FSlateApplication::Get().DismissAllMenus();
			return FReply::Handled();
		})[MakeLabelWithIcon(Label, Icon)];
}

FMenuBuilder::FMenuBuilder(const bool bInShouldCloseWindowAfterMenuSelection, TSharedPtr<const FUICommandList> InCommandList, TSharedPtr<FExtender> InExtender,
	const bool bInCloseSelfOnly, const ISlateStyle* InStyleSet, bool, FName, bool)
	: FMultiBoxBuilder(InCommandList, InExtender), bCloseWindowAfterMenuSelection(bInShouldCloseWindowAfterMenuSelection)
{
	StyleSet = InStyleSet;
	bCloseSelfOnly = bInCloseSelfOnly;
	TSharedRef<SVerticalBox> Vertical = SNew(SVerticalBox);
	Box = Vertical;
	// The lambda shares ownership of the box and stacks widgets from top to bottom, each at its
	// own height.
	AddToBox = [Vertical](const TSharedRef<SWidget>& Widget) { Vertical->AddSlot().AutoHeight()[Widget]; };
}

// Remembers the hook for the matching EndSection. Extensions placed Before the hook run ahead of
// the heading, so their entries stand above it. The heading is read once, and an empty one adds no
// row.
void FMenuBuilder::BeginSection(FName InExtensionHook, const TAttribute<FText>& InHeadingText)
{
	SectionHooks.Add(InExtensionHook);
	if (Extender) Extender->Apply(InExtensionHook, EExtensionHook::Before, *this);
	const FText Heading = InHeadingText.Get();
	if (!Heading.IsEmpty())
	{
		AddWidget(SNew(STextBlock).Text(Heading).ColorAndOpacity(FSlateColor(FLinearColor(0.6f, 0.6f, 0.6f, 1.0f))));
	}
}

void FMenuBuilder::EndSection()
{
	// Sections close in reverse order: after beginning A and then B, the first EndSection applies
	// B's After extensions. A call without an open section would pop an empty array.
	const FName Hook = SectionHooks.Pop();
	if (Extender) Extender->Apply(Hook, EExtensionHook::After, *this);
}

void FMenuBuilder::AddMenuEntry(const TSharedPtr<const FUICommandInfo> InCommand, FName, const TAttribute<FText>& InLabelOverride,
	const TAttribute<FText>& InToolTipOverride, const FSlateIcon& InIconOverride, FName)
{
	if (!InCommand) return;
	// An override wins as soon as it is set, even if its text is empty; otherwise the command's
	// own text is used. Both texts are read once, when the entry is added.
	const FText Label = InLabelOverride.IsSet() ? InLabelOverride.Get() : InCommand->GetLabel();
	const FText ToolTip = InToolTipOverride.IsSet() ? InToolTipOverride.Get() : InCommand->GetDescription();
	AddWidget(MakeCommandButton(InCommand, Label, ToolTip, InIconOverride, bCloseWindowAfterMenuSelection));
}

void FMenuBuilder::AddMenuEntry(const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const FSlateIcon& InIcon, const FUIAction& UIAction,
	FName, const EUserInterfaceActionType UserInterfaceActionType, FName, const TAttribute<EVisibility>& InVisibility)
{
	// Copied to a local so that the click handler captures the value and not the builder, which
	// may be gone by the time the entry is clicked.
	const bool bCloseWindowAfterSelection = bCloseWindowAfterMenuSelection;
	const TSharedRef<SHorizontalBox> Content = SNew(SHorizontalBox);
	const bool bShowsCheck = UserInterfaceActionType == EUserInterfaceActionType::ToggleButton || UserInterfaceActionType == EUserInterfaceActionType::RadioButton
		|| UserInterfaceActionType == EUserInterfaceActionType::Check;
	if (bShowsCheck)
	{
		// The check box only displays the action's state. Being invisible to hit tests, it lets
		// the click through to the button around it, which runs the action.
		Content->AddSlot().AutoWidth().VAlign(VAlign_Center).Padding(0.0f, 0.0f, 4.0f, 0.0f)
		[
			SNew(SCheckBox).IsFocusable(false).Visibility(EVisibility::HitTestInvisible).IsChecked_Lambda([UIAction] { return UIAction.GetCheckState(); })
		];
	}
	if (InIcon.IsSet()) Content->AddSlot().AutoWidth().VAlign(VAlign_Center)[SNew(SImage).Image(InIcon.GetIcon())];
	Content->AddSlot().AutoWidth().VAlign(VAlign_Center)[SNew(STextBlock).Text(InLabel)];
	const TSharedRef<SButton> Entry = SNew(SButton)
		.ToolTipText(InToolTip)
		.IsEnabled_Lambda([UIAction] { return UIAction.CanExecute(); })
		.OnClicked_Lambda([UIAction, bCloseWindowAfterSelection] {
			// Asked again at the click, since the answer may have changed after the button's
			// enabled state was last read.
			if (UIAction.CanExecute()) UIAction.Execute();
			if (bCloseWindowAfterSelection && FSlateApplication::IsInitialized()) FSlateApplication::Get().DismissAllMenus();
			return FReply::Handled();
		})[Content];
	// An unset visibility leaves the button's own default in place.
	if (InVisibility.IsSet()) Entry->SetVisibility(InVisibility);
	AddWidget(Entry);
}

void FMenuBuilder::AddSubMenu(const TAttribute<FText>& InMenuLabel, const TAttribute<FText>& InToolTip, const FNewMenuDelegate& InSubMenu, const bool,
	const FSlateIcon& InIcon, const bool bInShouldCloseWindowAfterMenuSelection, FName, FName)
{
	const TSharedPtr<const FUICommandList> CommandList = GetTopCommandList();
	// The submenu's content is built when the combo button asks for it, not when the entry is
	// added. It starts from the command list captured above and its own closing flag. No extender
	// is passed on, so this builder's extensions do not run for hooks inside the submenu.
	AddWidget(SNew(SComboButton)
			.ToolTipText(InToolTip)
			.HasDownArrow(false)
			.OnGetMenuContent_Lambda([InSubMenu, CommandList, bInShouldCloseWindowAfterMenuSelection] {
				FMenuBuilder SubMenu(bInShouldCloseWindowAfterMenuSelection, CommandList);
				InSubMenu.ExecuteIfBound(SubMenu);
				// The box outlives the local builder because the returned reference shares its
				// ownership.
				return SubMenu.MakeWidget();
			})
			.ButtonContent()[MakeLabelWithIcon(InMenuLabel.Get(), InIcon)]);
}

FToolBarBuilder::FToolBarBuilder(TSharedPtr<const FUICommandList> InCommandList, TSharedPtr<FExtender> InExtender) : FMultiBoxBuilder(InCommandList, InExtender)
{
	TSharedRef<SHorizontalBox> Horizontal = SNew(SHorizontalBox);
	Box = Horizontal;
	// The same scheme as the menu's, but widgets run from left to right at their own width.
	AddToBox = [Horizontal](const TSharedRef<SWidget>& Widget) { Horizontal->AddSlot().AutoWidth()[Widget]; };
}

void FToolBarBuilder::BeginSection(FName InExtensionHook)
{
	SectionHooks.Add(InExtensionHook);
	if (Extender) Extender->Apply(InExtensionHook, EExtensionHook::Before, *this);
}

void FToolBarBuilder::EndSection()
{
	const FName Hook = SectionHooks.Pop();
	if (Extender) Extender->Apply(Hook, EExtensionHook::After, *this);
}

void FToolBarBuilder::AddComboButton(const FUIAction&, const FOnGetContent& InMenuContentGenerator, const TAttribute<FText>& InLabelOverride,
	const TAttribute<FText>& InToolTipOverride, const TAttribute<FSlateIcon>& InIconOverride, bool, FName)
{
	// Label, tooltip and icon are read once here, while the menu content stays a delegate that
	// runs on opening.
	AddWidget(MakeToolBarComboButton(InMenuContentGenerator, InLabelOverride.Get(), InToolTipOverride.Get(), InIconOverride.Get()));
}

TSharedRef<SWidget> MakeToolBarComboButton(const FOnGetContent& MenuContentGenerator, const FText& Label, const FText& ToolTip, const FSlateIcon& Icon)
{
	return SNew(SComboButton).ToolTipText(ToolTip).OnGetMenuContent(MenuContentGenerator).ButtonContent()[MakeLabelWithIcon(Label, Icon)];
}
