// FTabManager: opens the tabs of an editor window from the spawners registered for their ids.
// While a Slate application runs, a spawned tab is shown in a window of its own.
#pragma once

#include "CoreMinimal.h"

class SDockTab;

struct FTabId
{
	FTabId(const FName& InTabType) : TabType(InTabType) {}

	FName TabType;
};

class SLATE_API FTabManager
{
public:
	using FOnSpawnTab = TFunction<TSharedRef<SDockTab>()>;

	void RegisterTabSpawner(const FName& TabId, FOnSpawnTab OnSpawnTab);
	void UnregisterTabSpawner(const FName& TabId);
	// An open tab is brought forward as it is; a closed one is spawned. Null for a tab that
	// nothing spawns.
	TSharedPtr<SDockTab> TryInvokeTab(const FTabId& TabId);
	// The open tab of that id; null when it is closed or was never opened.
	TSharedPtr<SDockTab> FindExistingLiveTab(const FTabId& TabId) const;

private:
	TMap<FName, FOnSpawnTab> Spawners;
	// Open while their owners (or their windows) hold them and until they are closed.
	TMap<FName, TWeakPtr<SDockTab>> OpenTabs;
};
