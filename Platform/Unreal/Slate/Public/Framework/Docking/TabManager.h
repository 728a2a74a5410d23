// FTabManager: opens the tabs of an editor window from the spawners registered for their ids.
// While a Slate application runs, a spawned tab is shown in a window of its own.
#pragma once

#include "CoreMinimal.h"

class SDockTab;
class SWindow;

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
	bool HasTabSpawner(const FName& TabId) const { return Spawners.Contains(TabId); }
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

namespace ETabSpawnerMenuType
{
	enum Type : uint8 { Enabled, Disabled, Hidden };
}

// What a nomad tab's spawner is handed: the tab's id and the window it opens beside.
class SLATE_API FSpawnTabArgs
{
public:
	FSpawnTabArgs(const TSharedPtr<SWindow>& InOwnerWindow, const FTabId& InTabId) : OwnerWindow(InOwnerWindow), TabId(InTabId) {}

	TSharedPtr<SWindow> GetOwnerWindow() const { return OwnerWindow; }
	const FTabId& GetTabId() const { return TabId; }

private:
	TSharedPtr<SWindow> OwnerWindow;
	FTabId TabId;
};

DECLARE_DELEGATE_RetVal_OneParam(TSharedRef<SDockTab>, FOnSpawnTab, const FSpawnTabArgs&);

// A registered spawner with what the editor's tab menus show of it.
class SLATE_API FTabSpawnerEntry
{
public:
	FTabSpawnerEntry(const FName& InTabType, const FOnSpawnTab& InOnSpawnTab) : TabType(InTabType), OnSpawnTab(InOnSpawnTab) {}

	FTabSpawnerEntry& SetDisplayName(const FText& InDisplayName) { DisplayName = InDisplayName; return *this; }
	FTabSpawnerEntry& SetMenuType(ETabSpawnerMenuType::Type InMenuType) { MenuType = InMenuType; return *this; }

	const FText& GetDisplayName() const { return DisplayName; }
	ETabSpawnerMenuType::Type GetMenuType() const { return MenuType; }
	FName GetTabType() const { return TabType; }
	TSharedRef<SDockTab> Spawn(const FSpawnTabArgs& Args) const { return OnSpawnTab.Execute(Args); }

private:
	FName TabType;
	FOnSpawnTab OnSpawnTab;
	FText DisplayName;
	ETabSpawnerMenuType::Type MenuType = ETabSpawnerMenuType::Enabled;
};

// The editor's own tab manager: nomad tabs, which any code opens by id, in windows of their own.
class SLATE_API FGlobalTabmanager : public FTabManager
{
public:
	static TSharedRef<FGlobalTabmanager> Get();

	FTabSpawnerEntry& RegisterNomadTabSpawner(const FName& TabId, const ::FOnSpawnTab& OnSpawnTab);
	void UnregisterNomadTabSpawner(const FName& TabId);
	// The entry under that id; null when none is registered.
	TSharedPtr<const FTabSpawnerEntry> FindNomadTabSpawner(const FName& TabId) const;
	// The display names of the spawners the editor's tab menus list, in registration order.
	TArray<FText> GetTabMenuEntries() const;

private:
	TMap<FName, TSharedRef<FTabSpawnerEntry>> NomadSpawners;
};
