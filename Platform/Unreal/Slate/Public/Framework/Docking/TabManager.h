// FTabManager: opens the tabs of an editor window from the spawners registered for their ids.
// While a Slate application runs, a spawned tab is shown in a window of its own.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/WorkspaceItem.h"
#include "Textures/SlateIcon.h"

class SDockTab;
class SWidget;
class SWindow;

struct FTabId
{
	FTabId(const FName& InTabType) : TabType(InTabType) {}

	bool operator==(const FTabId& Other) const { return TabType == Other.TabType; }

	FName TabType;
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
	FTabSpawnerEntry& SetGroup(const TSharedRef<FWorkspaceItem>& InGroup) { Group = InGroup; return *this; }
	FTabSpawnerEntry& SetIcon(const FSlateIcon& InIcon) { Icon = InIcon; return *this; }

	const FText& GetDisplayName() const { return DisplayName; }
	ETabSpawnerMenuType::Type GetMenuType() const { return MenuType; }
	TSharedPtr<FWorkspaceItem> GetGroup() const { return Group; }
	const FSlateIcon& GetIcon() const { return Icon; }
	FName GetTabType() const { return TabType; }
	TSharedRef<SDockTab> Spawn(const FSpawnTabArgs& Args) const { return OnSpawnTab.Execute(Args); }

private:
	FName TabType;
	FOnSpawnTab OnSpawnTab;
	FText DisplayName;
	ETabSpawnerMenuType::Type MenuType = ETabSpawnerMenuType::Enabled;
	TSharedPtr<FWorkspaceItem> Group;
	FSlateIcon Icon;
};

namespace ETabState
{
	enum Type { OpenedTab = 0x1 << 0, ClosedTab = 0x1 << 1, SidebarTab = 0x1 << 2, InvalidTab = 0x1 << 3 };
}

class SLATE_API FTabManager : public TSharedFromThis<FTabManager>
{
public:
	// The stand-in's spawner of a tab by id alone, which the level editor's own tabs use.
	using FSpawnTabFunction = TFunction<TSharedRef<SDockTab>()>;

	class FStack;
	class FSplitter;

	class SLATE_API FLayoutNode : public TSharedFromThis<FLayoutNode>
	{
	public:
		virtual ~FLayoutNode() = default;
		virtual TSharedPtr<FStack> AsStack() { return nullptr; }
		virtual TSharedPtr<FSplitter> AsSplitter() { return nullptr; }
	};

	struct FTab
	{
		FTabId TabId;
		ETabState::Type TabState;
	};

	class SLATE_API FStack : public FLayoutNode
	{
	public:
		TSharedRef<FStack> AddTab(const FName TabType, ETabState::Type InTabState)
		{
			Tabs.Add(FTab{FTabId(TabType), InTabState});
			return StaticCastSharedRef<FStack>(AsShared());
		}
		TSharedRef<FStack> SetHideTabWell(const bool InHideTabWell)
		{
			bHideTabWell = InHideTabWell;
			return StaticCastSharedRef<FStack>(AsShared());
		}
		TSharedPtr<FStack> AsStack() override { return StaticCastSharedRef<FStack>(AsShared()); }

		const TArray<FTab>& GetTabs() const { return Tabs; }
		bool IsTabWellHidden() const { return bHideTabWell; }

	private:
		TArray<FTab> Tabs;
		bool bHideTabWell = false;
	};

	class SLATE_API FSplitter : public FLayoutNode
	{
	public:
		TSharedPtr<FSplitter> AsSplitter() override { return StaticCastSharedRef<FSplitter>(AsShared()); }
		const TArray<TSharedRef<FLayoutNode>>& GetChildNodes() const { return ChildNodes; }

	protected:
		TArray<TSharedRef<FLayoutNode>> ChildNodes;
	};

	class SLATE_API FArea : public FSplitter
	{
	public:
		TSharedRef<FArea> Split(const TSharedRef<FLayoutNode>& InNode)
		{
			ChildNodes.Add(InNode);
			return StaticCastSharedRef<FArea>(AsShared());
		}
	};

	class SLATE_API FLayout : public TSharedFromThis<FLayout>
	{
	public:
		explicit FLayout(const FName& InLayoutName) : LayoutName(InLayoutName) {}

		TSharedRef<FLayout> AddArea(const TSharedRef<FArea>& InArea)
		{
			Areas.Add(InArea);
			return AsShared();
		}
		FName GetLayoutName() const { return LayoutName; }
		const TArray<TSharedRef<FArea>>& GetAreas() const { return Areas; }

	private:
		FName LayoutName;
		TArray<TSharedRef<FArea>> Areas;
	};

	static TSharedRef<FLayout> NewLayout(const FName LayoutName) { return MakeShared<FLayout>(LayoutName); }
	static TSharedRef<FArea> NewPrimaryArea() { return MakeShared<FArea>(); }
	static TSharedRef<FStack> NewStack() { return MakeShared<FStack>(); }

	virtual ~FTabManager() = default;

	void RegisterTabSpawner(const FName& TabId, FSpawnTabFunction OnSpawnTab);
	// The engine's registration: the entry names the tab in the Window menu; a spawned tab without
	// a label of its own shows the entry's display name.
	FTabSpawnerEntry& RegisterTabSpawner(const FName TabId, const ::FOnSpawnTab& OnSpawnTab);
	void UnregisterTabSpawner(const FName& TabId);
	bool HasTabSpawner(const FName& TabId) const { return Spawners.Contains(TabId); }
	// The entry registered under that id with the engine's registration; null otherwise.
	TSharedPtr<const FTabSpawnerEntry> FindTabSpawnerEntry(const FName& TabId) const;
	// An open tab is brought forward as it is; a closed one is spawned. Null for a tab that
	// nothing spawns.
	TSharedPtr<SDockTab> TryInvokeTab(const FTabId& TabId);
	// The open tab of that id; null when it is closed or was never opened.
	TSharedPtr<SDockTab> FindExistingLiveTab(const FTabId& TabId) const;

	// A Window-menu group of this tab manager's own, dropped by ClearLocalWorkspaceMenuCategories.
	TSharedRef<FWorkspaceItem> AddLocalWorkspaceMenuCategory(const FText& CategoryTitle);
	void ClearLocalWorkspaceMenuCategories() { LocalWorkspaceMenuCategories.Reset(); }
	const TArray<TSharedRef<FWorkspaceItem>>& GetLocalWorkspaceMenuCategories() const { return LocalWorkspaceMenuCategories; }

	// Closes every open tab of this manager.
	void CloseAllAreas();
	// Opens the layout's opened tabs. Headless no widget is built for the layout itself.
	TSharedPtr<SWidget> RestoreFrom(const TSharedRef<FLayout>& Layout, const TSharedPtr<SWindow>& ParentWindow);

protected:
	TMap<FName, TSharedRef<FTabSpawnerEntry>> SpawnerEntries;

private:
	void RestoreNode(const TSharedRef<FLayoutNode>& Node);

	TMap<FName, FSpawnTabFunction> Spawners;
	TArray<TSharedRef<FWorkspaceItem>> LocalWorkspaceMenuCategories;
	// Open while their owners (or their windows) hold them and until they are closed.
	TMap<FName, TWeakPtr<SDockTab>> OpenTabs;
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
