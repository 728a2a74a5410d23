// UToolMenus: menus and toolbars by name, which modules extend with sections and entries, each
// entry under the owner that was scoped when it was added, so an owner can take all of its
// entries back. A toolbar made from a menu shows its combo entries as combo buttons.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UIAction.h"
#include "Framework/SlateDelegates.h"
#include "Textures/SlateIcon.h"

class SWidget;

struct FToolMenuOwner
{
	FToolMenuOwner() = default;
	FToolMenuOwner(const void* InPointer) : Pointer(InPointer) {}
	bool operator==(const FToolMenuOwner& Other) const { return Pointer == Other.Pointer; }

	const void* Pointer = nullptr;
};

struct FToolMenuContext
{
};

struct FToolUIActionChoice
{
	FToolUIActionChoice() = default;
	FToolUIActionChoice(const FUIAction& InAction) : Action(InAction) {}

	FUIAction Action;
};

struct FNewToolMenuChoice
{
	FNewToolMenuChoice() = default;
	FNewToolMenuChoice(const FOnGetContent& InOnGetContent) : OnGetContent(InOnGetContent) {}

	FOnGetContent OnGetContent;
};

enum class EMultiBlockType : uint8 { None, MenuEntry, ToolBarComboButton };

struct SLATE_API FToolMenuEntry
{
	static FToolMenuEntry InitComboButton(const FName InName, const FToolUIActionChoice& InAction, const FNewToolMenuChoice& InMenuContentGenerator,
		const TAttribute<FText>& InLabel = TAttribute<FText>(), const TAttribute<FText>& InToolTip = TAttribute<FText>(),
		const TAttribute<FSlateIcon>& InIcon = TAttribute<FSlateIcon>(), bool bInSimpleComboBox = false, FName InTutorialHighlightName = NAME_None);

	FName Name;
	FToolMenuOwner Owner;
	EMultiBlockType Type = EMultiBlockType::None;
	TAttribute<FText> Label;
	TAttribute<FText> ToolTip;
	TAttribute<FSlateIcon> Icon;
	FToolUIActionChoice Action;
	FNewToolMenuChoice SubMenuData;
	bool bSimpleComboBox = false;
	FName StyleNameOverride;
};

struct SLATE_API FToolMenuSection
{
	FToolMenuEntry& AddEntry(const FToolMenuEntry& Args);
	FToolMenuEntry* FindEntry(const FName InName);

	FName Name;
	TArray<FToolMenuEntry> Blocks;
};

class SLATE_API UToolMenu
{
public:
	explicit UToolMenu(FName InMenuName) : MenuName(InMenuName) {}

	FToolMenuSection& FindOrAddSection(const FName SectionName);
	FToolMenuSection* FindSection(const FName SectionName);
	FName GetMenuName() const { return MenuName; }

	TArray<FToolMenuSection> Sections;

private:
	FName MenuName;
};

class SLATE_API UToolMenus
{
public:
	static UToolMenus* Get();

	// The menu of that name, made when missing.
	UToolMenu* ExtendMenu(const FName Name);
	UToolMenu* FindMenu(const FName Name);
	// Takes back every entry added under that owner.
	static void UnregisterOwner(FToolMenuOwner Owner);
	// The menu's entries as a toolbar: one combo button per combo entry, in section order.
	TSharedRef<SWidget> GenerateWidget(const FName Name, const FToolMenuContext& InMenuContext);

	// The owner entries are added under while a scope lives.
	FToolMenuOwner CurrentOwner() const { return OwnerStack.IsEmpty() ? FToolMenuOwner() : OwnerStack.Last(); }
	void PushOwner(const FToolMenuOwner Owner) { OwnerStack.Add(Owner); }
	void PopOwner() { OwnerStack.Pop(); }

private:
	TArray<TSharedRef<UToolMenu>> Menus;
	TArray<FToolMenuOwner> OwnerStack;
};

struct FToolMenuOwnerScoped
{
	FToolMenuOwnerScoped(const FToolMenuOwner InOwner) : Owner(InOwner) { UToolMenus::Get()->PushOwner(InOwner); }
	~FToolMenuOwnerScoped() { UToolMenus::Get()->PopOwner(); }
	FToolMenuOwner GetOwner() const { return Owner; }

private:
	FToolMenuOwner Owner;
};
