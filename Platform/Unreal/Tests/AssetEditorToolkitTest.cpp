/*
 * Follows asset editors from opening, through lookup by asset, to closing by several routes. A
 * small toolkit registers one tab spawner, opens that tab through its layout, and appends each
 * close reason to an array owned by the test. The closing test keeps only weak pointers between
 * steps, so it can see whether a close released the editor. An editor frame is created first in
 * each test, because the subsystem is reached through GEditor.
 */
#include "Editor.h"
#include "EditorFrame.h"
#include "Framework/Docking/TabManager.h"
#include "ObjectTools.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "Toolkits/AssetEditorToolkit.h"
#include "UObject/Package.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
	const FName TestTabId(TEXT("TestEditorTab"));

	// An editor that records what the asset editor machinery asks of it.
	class FTestToolkit : public FAssetEditorToolkit
	{
	public:
		static TSharedRef<FTestToolkit> Open(UObject* Asset, TArray<EAssetEditorCloseReason>& Requests, bool bRefuseUserClose = false)
		{
			const TSharedRef<FTestToolkit> Toolkit = MakeShared<FTestToolkit>(Requests, bRefuseUserClose);
			const TSharedRef<FTabManager::FLayout> Layout = FTabManager::NewLayout(TEXT("TestLayout"))
				->AddArea(FTabManager::NewPrimaryArea()->Split(FTabManager::NewStack()->AddTab(TestTabId, ETabState::OpenedTab)->SetHideTabWell(true)));
			// Initialization waits until the shared pointer exists, because registering the
			// spawners calls SharedThis, which fails inside a constructor. TestTabId serves both
			// as the application identifier and as the id of the layout's single tab.
			Toolkit->InitAssetEditor(EToolkitMode::Standalone, nullptr, TestTabId, Layout, true, false, Asset);
			return Toolkit;
		}

		FTestToolkit(TArray<EAssetEditorCloseReason>& InRequests, bool bInRefuseUserClose) : Requests(InRequests), bRefuseUserClose(bInRefuseUserClose) {}

		void RegisterTabSpawners(const TSharedRef<FTabManager>& InTabManager) override
		{
			// The category is created before the spawner that is grouped under it. Adding it ahead
			// of the base class call also puts it first in the list that the opening test reads.
			WorkspaceMenuCategory = InTabManager->AddLocalWorkspaceMenuCategory(FText::FromString(TEXT("Test Panel")));
			FAssetEditorToolkit::RegisterTabSpawners(InTabManager);
			// CreateSP holds the toolkit weakly, so the registered spawner does not keep the
			// editor alive after a close.
			InTabManager->RegisterTabSpawner(TestTabId, FOnSpawnTab::CreateSP(SharedThis(this), &FTestToolkit::SpawnTab))
				.SetDisplayName(FText::FromString(TEXT("Test Viewport")))
				.SetGroup(WorkspaceMenuCategory.ToSharedRef());
		}
		void UnregisterTabSpawners(const TSharedRef<FTabManager>& InTabManager) override
		{
			InTabManager->UnregisterTabSpawner(TestTabId);
			FAssetEditorToolkit::UnregisterTabSpawners(InTabManager);
		}
		FName GetToolkitFName() const override { return FName(TEXT("TestTools")); }
		FText GetBaseToolkitName() const override { return FText::FromString(TEXT("Test Tools")); }
		FString GetWorldCentricTabPrefix() const override { return TEXT("TestTools"); }
		FLinearColor GetWorldCentricTabColorScale() const override { return FLinearColor(1, 0, 0, 1); }

	private:
		// Called by the tab manager when the layout opens the tab. The label given here is what
		// the live tab shows; the display name "Test Viewport" belongs to the spawner.
		TSharedRef<SDockTab> SpawnTab(const FSpawnTabArgs& Args)
		{
			EXPECT_EQ(Args.GetTabId(), FTabId(TestTabId));
			return SNew(SDockTab).Label(FText::FromString(TEXT("Test Editor")))[SNew(STextBlock).Text(FText::FromString(TEXT("Panel")))];
		}
		bool OnRequestClose(EAssetEditorCloseReason InCloseReason) override
		{
			// The reason is recorded before the decision, so a refused request shows up too. A
			// refusing toolkit turns down only AssetEditorHostClosed, which leaves the subsystem
			// able to close it.
			Requests.Add(InCloseReason);
			return !(bRefuseUserClose && InCloseReason == EAssetEditorCloseReason::AssetEditorHostClosed);
		}

		// A reference to the test's array, which must therefore outlive the toolkit.
		TArray<EAssetEditorCloseReason>& Requests;
		bool bRefuseUserClose;
	};

	UObject* NewAsset(const TCHAR* Name)
	{
		// Each name gets a package of its own, and RF_Standalone keeps the asset through garbage
		// collection although nothing refers to it.
		return NewObject<UObject>(CreatePackage(*FString::Printf(TEXT("/Game/Editors/%s"), Name)), Name, RF_Public | RF_Standalone);
	}

	// The editor's own tab manager holds its spawner and opens the layout's tab; the subsystem
	// finds the editor by its asset, and the editor lives on without anyone else holding it.
	TEST(AssetEditorToolkit, OpensTheLayoutsTabInItsOwnTabManagerAndKeepsItselfAlive)
	{
		FEditorFrame Frame;
		TArray<EAssetEditorCloseReason> Requests;
		UObject* Asset = NewAsset(TEXT("Opened"));
		// The shared reference returned by Open ends with this statement, so the pin below
		// succeeds only if something else holds the editor.
		TWeakPtr<FTestToolkit> Weak = FTestToolkit::Open(Asset, Requests);
		const TSharedPtr<FTestToolkit> Toolkit = Weak.Pin();
		ASSERT_TRUE(Toolkit);
		UAssetEditorSubsystem* Editors = GEditor->GetEditorSubsystem<UAssetEditorSubsystem>();
		// The cast selects the interface base, whose address can differ from that of the toolkit
		// itself.
		EXPECT_EQ(Editors->FindEditorForAsset(Asset, false), static_cast<IAssetEditorInstance*>(Toolkit.Get()));
		EXPECT_EQ(Toolkit->GetEditorName(), FName(TEXT("TestTools")));

		const TSharedPtr<FTabManager> Tabs = Toolkit->GetTabManager();
		ASSERT_TRUE(Tabs);
		const TSharedPtr<SDockTab> Tab = Tabs->FindExistingLiveTab(TestTabId);
		ASSERT_TRUE(Tab);
		EXPECT_EQ(Tab->GetTabLabel().ToString(), TEXT("Test Editor"));
		const TSharedPtr<const FTabSpawnerEntry> Entry = Tabs->FindTabSpawnerEntry(TestTabId);
		ASSERT_TRUE(Entry);
		EXPECT_EQ(Entry->GetGroup(), Toolkit->GetWorkspaceMenuCategory());
		// The spawner belongs to the editor's own manager and must not leak into the global one.
		EXPECT_FALSE(FGlobalTabmanager::Get()->HasTabSpawner(TestTabId));
		ASSERT_EQ(Tabs->GetLocalWorkspaceMenuCategories().Num(), 2);
		EXPECT_EQ(Tabs->GetLocalWorkspaceMenuCategories()[0]->GetDisplayName().ToString(), TEXT("Test Panel"));

		// Requests is destroyed before Frame, so the editor is closed here, while the array it
		// writes to still exists.
		Editors->CloseAllEditorsForAsset(Asset);
	}

	// Every close goes through OnRequestClose with its reason; a close that is allowed closes the
	// tab, unregisters the spawners and releases the editor, a refused one leaves it open.
	TEST(AssetEditorToolkit, ClosingAsksTheEditorWithItsReasonThenUnregistersAndReleasesIt)
	{
		FEditorFrame Frame;
		UAssetEditorSubsystem* Editors = GEditor->GetEditorSubsystem<UAssetEditorSubsystem>();
		struct FCase
		{
			const TCHAR* Name;
			TFunction<void(UObject*, FAssetEditorToolkit&)> Close;
			EAssetEditorCloseReason Expected;
		};
		const FCase Cases[] = {
			{TEXT("UserClose"), [](UObject*, FAssetEditorToolkit& Toolkit) { Toolkit.CloseWindow(EAssetEditorCloseReason::AssetEditorHostClosed); }, EAssetEditorCloseReason::AssetEditorHostClosed},
			{TEXT("ForAsset"), [Editors](UObject* Asset, FAssetEditorToolkit&) { Editors->CloseAllEditorsForAsset(Asset); }, EAssetEditorCloseReason::CloseAllEditorsForAsset},
			{TEXT("All"), [Editors](UObject*, FAssetEditorToolkit&) { EXPECT_TRUE(Editors->CloseAllAssetEditors()); }, EAssetEditorCloseReason::CloseAllAssetEditors},
			{TEXT("Deleted"), [](UObject* Asset, FAssetEditorToolkit&) { EXPECT_EQ(ObjectTools::ForceDeleteObjects({Asset}, false), 1); }, EAssetEditorCloseReason::RemoveAssetFromAllEditors},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
			TArray<EAssetEditorCloseReason> Requests;
			UObject* Asset = NewAsset(Case.Name);
			TWeakPtr<FTestToolkit> Weak = FTestToolkit::Open(Asset, Requests);
			TWeakPtr<FTabManager> Tabs = Weak.Pin()->GetTabManager();
			TWeakPtr<SDockTab> Tab = Tabs.Pin()->FindExistingLiveTab(TestTabId);
			// The pinned temporary lasts until the call returns, so the toolkit cannot be
			// destroyed in the middle of its own close. The weak pointer can be checked straight
			// afterwards.
			Case.Close(Asset, *Weak.Pin());
			// Exactly one entry is expected, so a route that asks twice fails as well.
			EXPECT_EQ(Requests, TArray<EAssetEditorCloseReason>{Case.Expected});
			EXPECT_FALSE(Weak.IsValid());
			// The tab may be gone already, or still be held elsewhere; in the second case it must
			// at least be marked as closing.
			EXPECT_TRUE(!Tab.IsValid() || Tab.Pin()->IsCloseRequested());
			EXPECT_EQ(Editors->FindEditorForAsset(Asset, false), nullptr);
		}

		TArray<EAssetEditorCloseReason> Requests;
		UObject* Asset = NewAsset(TEXT("Refusing"));
		TWeakPtr<FTestToolkit> Weak = FTestToolkit::Open(Asset, Requests, true);
		EXPECT_FALSE(Weak.Pin()->CloseWindow(EAssetEditorCloseReason::AssetEditorHostClosed));
		ASSERT_TRUE(Weak.IsValid());
		EXPECT_TRUE(Weak.Pin()->GetTabManager()->HasTabSpawner(TestTabId));
		EXPECT_NE(Editors->FindEditorForAsset(Asset, false), nullptr);
		// The refusal does not cover this reason, so the same editor now closes and is released.
		Editors->CloseAllEditorsForAsset(Asset);
		EXPECT_FALSE(Weak.IsValid());
	}
}
