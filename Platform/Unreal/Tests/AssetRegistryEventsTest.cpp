// The asset registry's events where the editor raises them, package reloads and modal windows.
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetToolsModule.h"
#include "Editor.h"
#include "EditorFrame.h"
#include "EditorLoadingAndSavingUtils.h"
#include "ForgetObjectsUnder.h"
#include "Engine/Texture2D.h"
#include "Framework/Application/SlateApplication.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "ObjectTools.h"
#include "UObject/Package.h"
#include "UObject/PackageReload.h"
#include "UObject/UObjectHash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
	// Gives each test a temporary project folder and an editor frame, and turns registry events
	// into strings in one list. Comparing that list checks the order, path and loading state of
	// the events together, and shows up unexpected ones.
	class FAssetRegistryEvents : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// mkdtemp replaces the X characters in place, so this has to be a writable array and
			// not a pointer to a literal.
			char Template[] = "/tmp/asset-registry-events-XXXXXX";
			ASSERT_NE(mkdtemp(Template), nullptr);
			Project = Template;
			// Set before the frame is created, so that whatever the frame starts already sees the
			// temporary folder.
			setenv("UE_PROJECT_DIR", Project.c_str(), 1);
			Frame = MakeUnique<FEditorFrame>();
			IAssetRegistry& AssetRegistry = Registry();
			AssetRegistry.OnAssetAdded().AddLambda([this](const FAssetData& Data) { Record("added", Data); });
			// FastGetAsset does not load by default, so the text tells whether the asset was still
			// in memory when its removal was announced.
			AssetRegistry.OnAssetRemoved().AddLambda([this](const FAssetData& Data) { Record(Data.FastGetAsset() ? "removed loaded" : "removed", Data); });
			AssetRegistry.OnAssetRenamed().AddLambda([this](const FAssetData& Data, const FString& Old) {
				Events.push_back("renamed " + std::string(TCHAR_TO_UTF8(*Data.GetObjectPathString())) + " from " + TCHAR_TO_UTF8(*Old));
			});
			AssetRegistry.OnInMemoryAssetCreated().AddLambda([this](UObject* Object) { Record("created", FAssetData(Object)); });
		}

		void TearDown() override
		{
			// Objects are dropped while the frame still exists, and the folder goes last. Passing
			// an error code keeps a failed removal from throwing.
			ForgetObjectsUnder({TEXT("/Game/Events/")});
			Frame.Reset();
			unsetenv("UE_PROJECT_DIR");
			std::error_code Error;
			std::filesystem::remove_all(Project, Error);
		}

		static IAssetRegistry& Registry() { return FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get(); }
		static IAssetTools& AssetTools() { return FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get(); }

		void Record(const char* What, const FAssetData& Data)
		{
			// An event during a scan reads "added while loading /Game/Events/OnDisk.OnDisk";
			// outside one, the middle words are absent.
			Events.push_back(std::string(What) + (Registry().IsLoadingAssets() ? " while loading " : " ") + TCHAR_TO_UTF8(*Data.GetObjectPathString()));
		}

		// Saved, then out of memory as after a restart.
		static void SaveAndForget(UObject* Asset)
		{
			UPackage* Package = Asset->GetOutermost();
			// A failed assertion here leaves this helper only; the calling test goes on.
			ASSERT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Package}, false));
			// RF_Standalone would keep the asset through the collection, so the flags are cleared
			// before the asset and its package are marked as garbage.
			Asset->ClearFlags(RF_Standalone | RF_Public);
			Asset->MarkAsGarbage();
			Package->MarkAsGarbage();
			CollectGarbage();
		}

		std::string Project;
		TUniquePtr<FEditorFrame> Frame;
		std::vector<std::string> Events;
	};

	TEST_F(FAssetRegistryEvents, ANewAssetIsAddedThenToldOfAsMadeInMemory)
	{
		ASSERT_NE(AssetTools().CreateAsset(TEXT("Made"), TEXT("/Game/Events"), UTexture2D::StaticClass(), nullptr), nullptr);

		EXPECT_EQ(Events, (std::vector<std::string>{"added /Game/Events/Made.Made", "created /Game/Events/Made.Made"}));
	}

	TEST_F(FAssetRegistryEvents, ADeleteIsAskedFirstAndItsAssetIsStillLoadedWhenRemoved)
	{
		UObject* Asset = AssetTools().CreateAsset(TEXT("Deleted"), TEXT("/Game/Events"), UTexture2D::StaticClass(), nullptr);
		// Creating the asset has recorded events of its own; they are dropped so that the list
		// shows the deletion alone.
		Events.clear();
		int32 Checks = 0;
		bool bAllow = false;
		FEditorDelegates::OnAssetsCanDelete.AddLambda([&](const TArray<UObject*>& Objects, FCanDeleteAssetResult& Result) {
			++Checks;
			EXPECT_EQ(Objects.Num(), 1);
			Result.Set(bAllow);
			// Another listener's yes does not undo a no.
			Result.Set(true);
		});

		// The listener says no, so the count of deleted objects is 0, the asset survives and no
		// event is raised. The second attempt is allowed and brings the number of checks to 2, one
		// for each attempt.
		EXPECT_EQ(ObjectTools::ForceDeleteObjects({Asset}, false), 0);
		EXPECT_TRUE(IsValid(Asset));
		EXPECT_TRUE(Events.empty());
		bAllow = true;
		EXPECT_EQ(ObjectTools::ForceDeleteObjects({Asset}, false), 1);

		EXPECT_EQ(Checks, 2);
		EXPECT_FALSE(IsValid(Asset));
		EXPECT_EQ(Events, (std::vector<std::string>{"removed loaded /Game/Events/Deleted.Deleted"}));
		// The delegate is global and its lambda refers to locals of this test, so it must be
		// emptied before they go out of scope.
		FEditorDelegates::OnAssetsCanDelete.Clear();
	}

	TEST_F(FAssetRegistryEvents, AMoveTellsTheNewAssetAndItsOldPath)
	{
		UObject* Asset = AssetTools().CreateAsset(TEXT("Moved"), TEXT("/Game/Events"), UTexture2D::StaticClass(), nullptr);
		Events.clear();

		ASSERT_TRUE(AssetTools().RenameAssets({FAssetRenameData(Asset, TEXT("/Game/Elsewhere"), TEXT("MovedTo"))}));

		// Changing both folder and name gives a single rename event, not a removal followed by an
		// addition.
		EXPECT_EQ(Events, (std::vector<std::string>{"renamed /Game/Elsewhere/MovedTo.MovedTo from /Game/Events/Moved.Moved"}));
	}

	TEST_F(FAssetRegistryEvents, TheFirstScanAddsEveryAssetWhileLoadingAndAFileThatGoesIsRemoved)
	{
		SaveAndForget(AssetTools().CreateAsset(TEXT("OnDisk"), TEXT("/Game/Events"), UTexture2D::StaticClass(), nullptr));
		Events.clear();
		int32 FilesLoaded = 0;
		Registry().OnFilesLoaded().AddLambda([&FilesLoaded] { ++FilesLoaded; });

		// The argument asks for a synchronous search, so the scan has finished when the next line
		// reports the file as deleted.
		Registry().SearchAllAssets(true);
		Registry().PackageFileDeleted(TEXT("/Game/Events/OnDisk"));

		EXPECT_FALSE(Registry().IsLoadingAssets());
		EXPECT_EQ(FilesLoaded, 1);
		// The asset was never loaded after being forgotten, so its removal reads "removed" and not
		// "removed loaded".
		EXPECT_EQ(Events, (std::vector<std::string>{"added while loading /Game/Events/OnDisk.OnDisk", "removed /Game/Events/OnDisk.OnDisk"}));
		EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Events/OnDisk")));
	}

	TEST_F(FAssetRegistryEvents, AnAssetsClassIsKnownWithoutLoadingIt)
	{
		SaveAndForget(AssetTools().CreateAsset(TEXT("Unloaded"), TEXT("/Game/Events"), UTexture2D::StaticClass(), nullptr));
		TArray<FAssetData> Assets;
		Registry().GetAssetsByPath(FName(TEXT("/Game/Events")), Assets);
		ASSERT_EQ(Assets.Num(), 1);

		EXPECT_EQ(Assets[0].GetClass(), UTexture2D::StaticClass());
		// Asked before the loading call below, this shows that neither the path query nor GetClass
		// brought the asset into memory.
		EXPECT_EQ(Assets[0].FastGetAsset(false), nullptr);
		UObject* Loaded = Assets[0].FastGetAsset(true);
		ASSERT_NE(Loaded, nullptr);
		EXPECT_EQ(Assets[0].FastGetAsset(false), Loaded);
	}

	TEST_F(FAssetRegistryEvents, AReloadAnnouncesEachPhaseWithTheNewPackageInItsFixup)
	{
		UObject* Asset = AssetTools().CreateAsset(TEXT("Reloaded"), TEXT("/Game/Events"), UTexture2D::StaticClass(), nullptr);
		UPackage* Old = Asset->GetOutermost();
		// A reload reads the package from disk, so it has to be saved first.
		ASSERT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Old}, false));
		std::vector<std::pair<EPackageReloadPhase, UPackage*>> Phases;
		const FDelegateHandle Handle = FCoreUObjectDelegates::OnPackageReloaded.AddLambda([&Phases](EPackageReloadPhase Phase, FPackageReloadedEvent* Event) {
			// Null is recorded both when there is no event and when the event has no new package.
			Phases.emplace_back(Phase, Event ? Event->GetNewPackage() : nullptr);
		});

		UPackage* New = ReloadPackage(Old);
		// The lambda refers to the local Phases, so it is removed as soon as the reload is over.
		FCoreUObjectDelegates::OnPackageReloaded.Remove(Handle);

		ASSERT_NE(New, nullptr);
		EXPECT_NE(New, Old);
		EXPECT_EQ(New->GetName(), TEXT("/Game/Events/Reloaded"));
		EXPECT_FALSE(IsValid(Old));
		EXPECT_FALSE(IsValid(Asset));
		EXPECT_NE(StaticFindObject(UTexture2D::StaticClass(), New, TEXT("Reloaded")), nullptr);
		// Built after the reload because it needs the new package's pointer. The new package
		// appears after the load and during the fixup itself, and is null in the phases around
		// them.
		const std::vector<std::pair<EPackageReloadPhase, UPackage*>> Expected = {{EPackageReloadPhase::PrePackageLoad, nullptr},
			{EPackageReloadPhase::PostPackageLoad, New}, {EPackageReloadPhase::PrePackageFixup, nullptr}, {EPackageReloadPhase::OnPackageFixup, New},
			{EPackageReloadPhase::PostPackageFixup, nullptr}, {EPackageReloadPhase::PostBatchPreGC, nullptr}, {EPackageReloadPhase::PostBatchPostGC, nullptr}};
		EXPECT_EQ(Phases, Expected);
	}

	TEST_F(FAssetRegistryEvents, AModalWindowRunsItsScriptAfterItsFirstFrameAndIsClosedAfter)
	{
		FString Seen;
		// The script is registered before the window is added, because by the time AddModalWindow
		// returns the script has run and the window is gone.
		UE::StandIn::ScriptModalWindow([&Seen](const TSharedRef<SWindow>& Window) {
			Seen = Window->GetTitle().ToString();
			EXPECT_TRUE(FSlateApplication::Get().GetTopLevelWindows().Contains(Window));
		});

		FSlateApplication::Get().AddModalWindow(SNew(SWindow).Title(FText::FromString(TEXT("Asked"))).ClientSize(FVector2D(200.0, 100.0)), nullptr);

		EXPECT_EQ(Seen, TEXT("Asked"));
		// Searched by title, since the test keeps no reference to the window.
		EXPECT_FALSE(FSlateApplication::Get().GetTopLevelWindows().ContainsByPredicate([](const TSharedRef<SWindow>& Window) {
			return Window->GetTitle().ToString() == TEXT("Asked");
		}));
	}
}
