// The editor module loaded and unloaded as the engine does, seen through the engine's own
// look-ups: the tab manager's spawners and live tabs, the asset tools' actions per class.
#include "AssetToolsModule.h"
#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "Framework/Docking/TabManager.h"
#include "Lenses/VantorLensProfile.h"
#include "LogCapture.h"
#include "Misc/CoreDelegates.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Styles/QuillStyles.h"
#include "Styling/SlateStyleRegistry.h"
#include "VantorEditorConstants.h"
#include "VirtualCameraPluginSettings.h"
#include "Widgets/Docking/SDockTab.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace
{
	// Holds the address of a tab id and not a copy. The ids are objects that may be constructed
	// later than the table below; through the pointer their value is read when a test runs.
	struct FExpectedVantorTab
	{
		const FName* TabId;
		const TCHAR* Title;
	};

	// Shared by the startup and the shutdown test, so a tab added here is checked for its
	// registration and its removal alike.
	const FExpectedVantorTab ExpectedVantorTabs[] = {
		{&VantorMainTabId, TEXT("Vantor")},
		{&VantorSetupTabId, TEXT("Vantor Setup")},
		{&VantorFrameRatePresetsTabId, TEXT("Frame Rate Presets")},
		{&VantorSnapshotsTabId, TEXT("Snapshots")},
		{&VantorJoystickBindingTabId, TEXT("Joystick Bindings")},
		{&VantorSimulcamTabId, TEXT("Simulcam")},
	};

	// LoadModuleChecked loads the asset tools if they are not loaded yet, so the tests need no
	// set-up step for them.
	IAssetTools& AssetTools()
	{
		return FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
	}

	// Counts the registered actions whose supported class is exactly this one. A count, unlike a
	// look-up per class, also tells one registration from two.
	int32 ActionsFor(UClass* Class)
	{
		TArray<TWeakPtr<IAssetTypeActions>> Actions;
		AssetTools().GetAssetTypeActionsList(Actions);
		int32 Count = 0;
		// The conditional covers the whole "and" expression. An expired weak pointer pins to null
		// and adds 0.
		for (const TWeakPtr<IAssetTypeActions>& Action : Actions) Count += Action.Pin() && Action.Pin()->GetSupportedClass() == Class ? 1 : 0;
		return Count;
	}
}

// Loads the module before each test and unloads it after, so each one sees fresh registrations. A
// test that unloads the module itself loads it again before it ends.
class FVantorModuleRegistration : public testing::Test
{
protected:
	void SetUp() override { ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Vantor")), nullptr); }
	void TearDown() override { FModuleManager::Get().UnloadModule(TEXT("Vantor")); }
};

// Takes each tab from its spawner to a live tab and closes it, then makes sure that none of the
// titles turns up in the tab menu.
TEST_F(FVantorModuleRegistration, StartupRegistersTheSixHiddenNomadTabsWithTheirTitles)
{
	const TSharedRef<FGlobalTabmanager> Tabs = FGlobalTabmanager::Get();
	for (const FExpectedVantorTab& Expected : ExpectedVantorTabs)
	{
		const TSharedPtr<const FTabSpawnerEntry> Spawner = Tabs->FindNomadTabSpawner(*Expected.TabId);
		// Asserted with the tab's id as the message, because the loop would not otherwise say
		// which row failed.
		ASSERT_TRUE(Spawner) << TCHAR_TO_UTF8(*Expected.TabId->ToString());
		EXPECT_TRUE(Tabs->HasTabSpawner(*Expected.TabId));
		EXPECT_EQ(Spawner->GetDisplayName().ToString(), Expected.Title);
		EXPECT_EQ(Spawner->GetMenuType(), ETabSpawnerMenuType::Hidden);
		// Spawned once, then the live tab comes back.
		const TSharedPtr<SDockTab> Tab = Tabs->TryInvokeTab(FTabId(*Expected.TabId));
		ASSERT_TRUE(Tab);
		EXPECT_EQ(Tab->GetTabRole(), ETabRole::NomadTab);
		EXPECT_EQ(Tab->GetTabLabel().ToString(), Expected.Title);
		// The second call must return the same object, which shows that an open tab is reused and
		// not spawned twice.
		EXPECT_EQ(Tabs->TryInvokeTab(FTabId(*Expected.TabId)), Tab);
		EXPECT_EQ(Tabs->FindExistingLiveTab(FTabId(*Expected.TabId)), Tab);
		// Closed so that no live tab is carried into the next check or the unload.
		Tab->RequestCloseTab();
	}
	// Hidden spawners must be left out of the menu listing even though they can be invoked by id.
	for (const FText& Listed : Tabs->GetTabMenuEntries())
	{
		for (const FExpectedVantorTab& Expected : ExpectedVantorTabs) EXPECT_NE(Listed.ToString(), Expected.Title);
	}
	EXPECT_TRUE(FVirtualCameraBehaviour::HasInstance());
}

// Checks the order of the two registrations, then the colour, category and number of each, and
// last that the category is stable.
TEST_F(FVantorModuleRegistration, StartupRegistersTheLensThenTheCameraActionsInTheVantorCategory)
{
	struct FExpectedActions
	{
		UClass* Class;
		FColor Colour;
	};
	const FExpectedActions Expected[] = {{UVantorLensProfile::StaticClass(), FColor(100, 255, 100)}, {UVantorCameraProfile::StaticClass(), FColor(255, 100, 100)}};
	TArray<TWeakPtr<IAssetTypeActions>> Registered;
	AssetTools().GetAssetTypeActionsList(Registered);
	// The index of the class looked for next. It moves on just when that class is met, so other
	// actions in between do no harm: lens, other, camera ends at 2, while camera, lens ends at 1
	// and fails.
	int32 Position = 0;
	for (const TWeakPtr<IAssetTypeActions>& Action : Registered)
	{
		if (Position < 2 && Action.Pin()->GetSupportedClass() == Expected[Position].Class) ++Position;
	}
	EXPECT_EQ(Position, 2) << "the lens actions first, then the camera actions";
	for (const FExpectedActions& Row : Expected)
	{
		const TSharedPtr<IAssetTypeActions> Actions = AssetTools().GetAssetTypeActionsForClass(Row.Class).Pin();
		ASSERT_TRUE(Actions);
		EXPECT_EQ(Actions->GetTypeColor(), Row.Colour);
		EXPECT_EQ(Actions->GetCategories(), 64u);
		EXPECT_FALSE(Actions->HasActions({}));
		EXPECT_EQ(ActionsFor(Row.Class), 1);
	}
	// The category keeps the bit it got first.
	const EAssetTypeCategories::Type Vantor = AssetTools().RegisterAdvancedAssetCategory(TEXT("Vantor"), FText::FromString(TEXT("Vantor")));
	EXPECT_GE(static_cast<uint32>(Vantor), static_cast<uint32>(EAssetTypeCategories::FirstUser));
	// Registering the same key again must return the bit already given out instead of using up
	// another.
	EXPECT_EQ(AssetTools().RegisterAdvancedAssetCategory(TEXT("Vantor"), FText::FromString(TEXT("Vantor"))), Vantor);
}

// Unloads the module with a tab still open and checks that the spawners, asset actions, style set,
// behaviour and exit handler are gone, then loads it again and counts.
TEST_F(FVantorModuleRegistration, ShutdownRemovesEveryRegistrationSoAReloadGivesOneOfEach)
{
	// Left open on purpose, so the shutdown has a live tab to close. The shared pointer keeps it
	// readable afterwards.
	const TSharedPtr<SDockTab> Open = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorMainTabId));
	ASSERT_TRUE(Open);
	// Without this, finding the delegate unbound after the unload would prove nothing.
	ASSERT_TRUE(FCoreDelegates::OnExit.IsBound());
	// Capturing starts just before the unload, so messages from loading the module are not
	// searched.
	FLogCapture Log;
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("Vantor")));

	// The tab closed and the behaviour went before the style set they paint with.
	EXPECT_TRUE(Open->IsCloseRequested());
	EXPECT_FALSE(FVirtualCameraBehaviour::HasInstance());
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(QuillStyles::GetStyleSetName()), nullptr);
	for (const FExpectedVantorTab& Expected : ExpectedVantorTabs)
	{
		EXPECT_FALSE(FGlobalTabmanager::Get()->HasTabSpawner(*Expected.TabId));
		EXPECT_FALSE(FGlobalTabmanager::Get()->TryInvokeTab(FTabId(*Expected.TabId)));
	}
	EXPECT_FALSE(AssetTools().GetAssetTypeActionsForClass(UVantorLensProfile::StaticClass()).Pin());
	EXPECT_FALSE(AssetTools().GetAssetTypeActionsForClass(UVantorCameraProfile::StaticClass()).Pin());
	// A later exit reaches no freed module.
	EXPECT_FALSE(FCoreDelegates::OnExit.IsBound());
	// Broadcasting with nothing bound does nothing. A handler left behind would be called here on
	// a module that no longer exists.
	FCoreDelegates::OnExit.Broadcast();
	// No tracker ran: nothing to warn about.
	EXPECT_FALSE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Warning, TEXT("Module shutdown while tracking still running!")));

	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Vantor")), nullptr);
	EXPECT_EQ(ActionsFor(UVantorLensProfile::StaticClass()), 1);
	EXPECT_EQ(ActionsFor(UVantorCameraProfile::StaticClass()), 1);
	EXPECT_TRUE(FGlobalTabmanager::Get()->HasTabSpawner(VantorSimulcamTabId));
}

// Changes a setting in memory, broadcasts the exit event in place of a real exit, and looks for
// the value first in the file and then through a reload.
TEST_F(FVantorModuleRegistration, TheEditorsExitSavesThePluginSettingsForTheNextStart)
{
	UVirtualCameraPluginSettings* Settings = GetMutableDefault<UVirtualCameraPluginSettings>();
	Settings->OSCPort = 9321;
	FCoreDelegates::OnExit.Broadcast();

	std::stringstream Saved;
	// Reads the whole file into the string. If the file could not be opened the string stays
	// empty, and the search below fails.
	Saved << std::ifstream(TCHAR_TO_UTF8(*(FPaths::GeneratedConfigDir() + TEXT("LinuxEditor/vCamConfig.ini")))).rdbuf();
	EXPECT_NE(Saved.str().find("OSCPort=9321"), std::string::npos) << Saved.str();
	// What the next start reads.
	Settings->OSCPort = 9000;
	// The value in memory was changed to 9000 first, so 9321 can come back only from the file.
	Settings->LoadConfig();
	EXPECT_EQ(Settings->OSCPort, 9321);
	// Both the object in memory and the file are put back to 9000, since they outlive this test.
	Settings->OSCPort = 9000;
	Settings->SaveConfig();
}
