#include "Framework/Docking/TabManager.h"

#include "Framework/Application/SlateApplication.h"
#include "Widgets/Docking/SDockTab.h"

#include <utility>

void FTabManager::RegisterTabSpawner(const FName& TabId, FOnSpawnTab OnSpawnTab)
{
	Spawners.Add(TabId, std::move(OnSpawnTab));
}

void FTabManager::UnregisterTabSpawner(const FName& TabId)
{
	Spawners.Remove(TabId);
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
	FOnSpawnTab* Spawn = Spawners.Find(TabId.TabType);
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
	const TSharedRef<FTabSpawnerEntry> Entry = MakeShared<FTabSpawnerEntry>(TabId, OnSpawnTab);
	NomadSpawners.Add(TabId, Entry);
	RegisterTabSpawner(TabId, [WeakEntry = TWeakPtr<FTabSpawnerEntry>(Entry), TabId]() {
		const TSharedPtr<FTabSpawnerEntry> Spawner = WeakEntry.Pin();
		check(Spawner);
		const TSharedRef<SDockTab> Tab = Spawner->Spawn(FSpawnTabArgs(nullptr, FTabId(TabId)));
		Tab->ProvideDefaultLabel(Spawner->GetDisplayName());
		return Tab;
	});
	return *Entry;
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
