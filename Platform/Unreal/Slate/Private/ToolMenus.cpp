#include "ToolMenus.h"

#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Widgets/SBoxPanel.h"

FToolMenuEntry FToolMenuEntry::InitComboButton(const FName InName, const FToolUIActionChoice& InAction, const FNewToolMenuChoice& InMenuContentGenerator,
	const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const TAttribute<FSlateIcon>& InIcon, bool bInSimpleComboBox, FName)
{
	FToolMenuEntry Entry;
	Entry.Name = InName;
	Entry.Type = EMultiBlockType::ToolBarComboButton;
	Entry.Action = InAction;
	Entry.SubMenuData = InMenuContentGenerator;
	Entry.Label = InLabel;
	Entry.ToolTip = InToolTip;
	Entry.Icon = InIcon;
	Entry.bSimpleComboBox = bInSimpleComboBox;
	return Entry;
}

FToolMenuEntry& FToolMenuSection::AddEntry(const FToolMenuEntry& Args)
{
	FToolMenuEntry& Added = Blocks.Add_GetRef(Args);
	Added.Owner = UToolMenus::Get()->CurrentOwner();
	return Added;
}

FToolMenuEntry* FToolMenuSection::FindEntry(const FName InName)
{
	return Blocks.FindByPredicate([InName](const FToolMenuEntry& Entry) { return Entry.Name == InName; });
}

FToolMenuSection& UToolMenu::FindOrAddSection(const FName SectionName)
{
	if (FToolMenuSection* Found = FindSection(SectionName)) return *Found;
	FToolMenuSection& Added = Sections.Add_GetRef(FToolMenuSection());
	Added.Name = SectionName;
	return Added;
}

FToolMenuSection* UToolMenu::FindSection(const FName SectionName)
{
	return Sections.FindByPredicate([SectionName](const FToolMenuSection& Section) { return Section.Name == SectionName; });
}

UToolMenus* UToolMenus::Get()
{
	static UToolMenus Instance;
	return &Instance;
}

UToolMenu* UToolMenus::ExtendMenu(const FName Name)
{
	if (UToolMenu* Found = FindMenu(Name)) return Found;
	return &Menus.Add_GetRef(MakeShared<UToolMenu>(Name)).Get();
}

UToolMenu* UToolMenus::FindMenu(const FName Name)
{
	for (const TSharedRef<UToolMenu>& Menu : Menus)
	{
		if (Menu->GetMenuName() == Name) return &Menu.Get();
	}
	return nullptr;
}

void UToolMenus::UnregisterOwner(FToolMenuOwner Owner)
{
	for (const TSharedRef<UToolMenu>& Menu : Get()->Menus)
	{
		for (FToolMenuSection& Section : Menu->Sections) Section.Blocks.RemoveAll([Owner](const FToolMenuEntry& Entry) { return Entry.Owner == Owner; });
	}
}

TSharedRef<SWidget> UToolMenus::GenerateWidget(const FName Name, const FToolMenuContext&)
{
	TSharedRef<SHorizontalBox> ToolBar = SNew(SHorizontalBox);
	if (UToolMenu* Menu = FindMenu(Name))
	{
		for (const FToolMenuSection& Section : Menu->Sections)
		{
			for (const FToolMenuEntry& Entry : Section.Blocks)
			{
				if (Entry.Type != EMultiBlockType::ToolBarComboButton) continue;
				ToolBar->AddSlot().AutoWidth()[MakeToolBarComboButton(Entry.SubMenuData.OnGetContent, Entry.Label.Get(), Entry.ToolTip.Get(), Entry.Icon.Get())];
			}
		}
	}
	return ToolBar;
}
