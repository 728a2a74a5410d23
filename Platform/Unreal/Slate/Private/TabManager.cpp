#include "Framework/Docking/TabManager.h"

#include "Framework/Application/SlateApplication.h"
#include "Widgets/Docking/SDockTab.h"

#include <utility>

void FTabManager::RegisterTabSpawner(const FName& TabId, FSpawnTabFunction OnSpawnTab)
{
	SpawnerEntries.Remove(TabId);
	Spawners.Add(TabId, std::move(OnSpawnTab));
}

FTabSpawnerEntry& FTabManager::RegisterTabSpawner(const FName TabId, const ::FOnSpawnTab& OnSpawnTab)
{
	const TSharedRef<FTabSpawnerEntry> Entry = MakeShared<FTabSpawnerEntry>(TabId, OnSpawnTab);
	Spawners.Add(TabId, [WeakEntry = TWeakPtr<FTabSpawnerEntry>(Entry), TabId]() {
		const TSharedPtr<FTabSpawnerEntry> Spawner = WeakEntry.Pin();
		check(Spawner);
		const TSharedRef<SDockTab> Tab = Spawner->Spawn(FSpawnTabArgs(nullptr, FTabId(TabId)));
		Tab->ProvideDefaultLabel(Spawner->GetDisplayName());
		return Tab;
	});
	SpawnerEntries.Add(TabId, Entry);
	return *Entry;
}

void FTabManager::UnregisterTabSpawner(const FName& TabId)
{
	SpawnerEntries.Remove(TabId);
	Spawners.Remove(TabId);
}

TSharedPtr<const FTabSpawnerEntry> FTabManager::FindTabSpawnerEntry(const FName& TabId) const
{
	const TSharedRef<FTabSpawnerEntry>* Entry = SpawnerEntries.Find(TabId);
	return Entry ? TSharedPtr<const FTabSpawnerEntry>(*Entry) : nullptr;
}

TSharedRef<FWorkspaceItem> FTabManager::AddLocalWorkspaceMenuCategory(const FText& CategoryTitle)
{
	const TSharedRef<FWorkspaceItem> Category = FWorkspaceItem::NewGroup(CategoryTitle);
	LocalWorkspaceMenuCategories.Add(Category);
	return Category;
}

void FTabManager::CloseAllAreas()
{
	TArray<TSharedPtr<SDockTab>> Live;
	for (const auto& Open : OpenTabs) Live.Add(FindExistingLiveTab(FTabId(Open.Key)));
	for (const TSharedPtr<SDockTab>& Tab : Live)
	{
		if (Tab) Tab->RequestCloseTab();
	}
}

TSharedPtr<SWidget> FTabManager::RestoreFrom(const TSharedRef<FLayout>& Layout, const TSharedPtr<SWindow>&)
{
	for (const TSharedRef<FArea>& Area : Layout->GetAreas()) RestoreNode(Area);
	return nullptr;
}

void FTabManager::RestoreNode(const TSharedRef<FLayoutNode>& Node)
{
	if (const TSharedPtr<FStack> Stack = Node->AsStack())
	{
		for (const FTab& Tab : Stack->GetTabs())
		{
			if (Tab.TabState == ETabState::OpenedTab) TryInvokeTab(Tab.TabId);
		}
	}
	else if (const TSharedPtr<FSplitter> Splitter = Node->AsSplitter())
	{
		for (const TSharedRef<FLayoutNode>& Child : Splitter->GetChildNodes()) RestoreNode(Child);
	}
}

TSharedPtr<SDockTab> FTabManager::FindExistingLiveTab(const FTabId& TabId) const
{
	const TWeakPtr<SDockTab>* Open = OpenTabs.Find(TabId.TabType);
	TSharedPtr<SDockTab> Tab = Open ? Open->Pin() : nullptr;
	return Tab && !Tab->IsCloseRequested() ? Tab : nullptr;
}

TSharedPtr<SDockTab> FTabManager::TryInvokeTab(const FTabId& TabId)
{
	if (TSharedPtr<SDockTab> Tab = FindExistingLiveTab(TabId)) return Tab;
	FSpawnTabFunction* Spawn = Spawners.Find(TabId.TabType);
	if (!Spawn) return nullptr;
	TSharedRef<SDockTab> Tab = (*Spawn)();
	OpenTabs.Add(TabId.TabType, Tab);
	if (FSlateApplication::IsInitialized())
	{
		Tab->OpenInOwnWindow();
	}
	return Tab;
}

TSharedRef<FGlobalTabmanager> FGlobalTabmanager::Get()
{
	static const TSharedRef<FGlobalTabmanager> Instance = MakeShared<FGlobalTabmanager>();
	return Instance;
}

FTabSpawnerEntry& FGlobalTabmanager::RegisterNomadTabSpawner(const FName& TabId, const ::FOnSpawnTab& OnSpawnTab)
{
	FTabSpawnerEntry& Entry = RegisterTabSpawner(TabId, OnSpawnTab);
	NomadSpawners.Add(TabId, SpawnerEntries.FindChecked(TabId));
	return Entry;
}

void FGlobalTabmanager::UnregisterNomadTabSpawner(const FName& TabId)
{
	NomadSpawners.Remove(TabId);
	UnregisterTabSpawner(TabId);
}

TSharedPtr<const FTabSpawnerEntry> FGlobalTabmanager::FindNomadTabSpawner(const FName& TabId) const
{
	const TSharedRef<FTabSpawnerEntry>* Entry = NomadSpawners.Find(TabId);
	return Entry ? TSharedPtr<const FTabSpawnerEntry>(*Entry) : nullptr;
}

TArray<FText> FGlobalTabmanager::GetTabMenuEntries() const
{
	TArray<FText> Entries;
	for (const auto& Spawner : NomadSpawners)
	{
		if (Spawner.Value->GetMenuType() != ETabSpawnerMenuType::Hidden) Entries.Add(Spawner.Value->GetDisplayName());
	}
	return Entries;
}
