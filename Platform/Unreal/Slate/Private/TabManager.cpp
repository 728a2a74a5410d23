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
