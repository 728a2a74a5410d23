// The editor module in a headless editor, seen as a user and the engine see it: the level
// editor's Window menu, its toolbar and the tool-menus toolbar opened by clicks, Shift+X on the
// focused level viewport, and the engine's own registries of layouts and track editors.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "Editor.h"
#include "EditorFrame.h"
#include "Engine/RendererSettings.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Docking/TabManager.h"
#include "ISequencerModule.h"
#include "LevelEditor.h"
#include "LevelEditorViewport.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorLensStructs.h"
#include "Styles/QuillStyles.h"
#include "ToolMenus.h"
#include "UserInput.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "Viewport/SVirtualCameraLevelViewport.h"
#include "Viewports/VirtualCameraViewportClient.h"
#include "EnginePrinters.h"
#include "WidgetQueries.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Styling/AppStyle.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/String.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
	// The type name a pane reports while it shows the plug-in viewport. The tests tell the two
	// kinds of pane apart by comparing GetType() with it.
	const FName VantorViewportType(TEXT("Vantor Viewport"));
	const FName ToolBarMenuName(TEXT("LevelEditor.LevelEditorToolBar.User"));
	// Pressed through the focused viewport in both directions: the same chord switches to the
	// plug-in viewport and back.
	const FInputChord ShiftX(EModifierKey::Shift, EKeys::X);

	// Looked up at each call and not kept, since one test unloads the level editor and loads it
	// again. The checked look-up needs the module to be loaded at that moment.
	FLevelEditorModule& LevelEditor()
	{
		return FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
	}

	// The texts a widget tree shows, in tree order.
	TArray<FString> TextsIn(const TSharedRef<SWidget>& Root)
	{
		TArray<FString> Texts;
		// StaticCastSharedRef checks nothing at run time; the cast holds because the search
		// returned widgets of just this type name.
		for (const TSharedRef<SWidget>& Text : SlateTest::FindWidgetsOfType(Root, TEXT("STextBlock"))) Texts.Add(StaticCastSharedRef<STextBlock>(Text)->GetText().ToString());
		return Texts;
	}

	// Counts the entries named VantorMenu over the menu's sections. A null menu counts as 0, so a
	// menu that is gone and a menu without the entry give the same answer after a shutdown.
	int32 VantorEntriesIn(const UToolMenu* Menu)
	{
		if (!Menu) return 0;
		int32 Count = 0;
		for (const FToolMenuSection& Section : Menu->Sections)
		{
			for (const FToolMenuEntry& Entry : Section.Blocks) Count += Entry.Name == TEXT("VantorMenu") ? 1 : 0;
		}
		return Count;
	}
}

// Builds the surroundings the module needs and takes them down in reverse. The core is initialised
// first, then the editor frame is made, then the module is loaded; at the end the module goes
// while the frame still stands. Tests put menus and toolbars into real windows with Show, let the
// frame run so that they are laid out, and click them as a user would.
class FVantorLevelEditorIntegration : public testing::Test
{
protected:
	void SetUp() override
	{
		// HOME must be set in the environment, since a path cannot be built from a null pointer.
		const std::filesystem::path Home(std::getenv("HOME"));
		const std::filesystem::path Project(TCHAR_TO_UTF8(*FPaths::ProjectDir()));
		ASSERT_TRUE(Tessaly::API::MAIN_Initialize(String("VantorEditorTest"), String(Project.c_str()), String(Home.c_str()), 100.0f));
		Frame = MakeUnique<FEditorFrame>();
		// Loaded last, so the core is initialised and the editor frame exists when the module
		// starts up.
		ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Vantor")), nullptr);
	}

	void TearDown() override
	{
		// Open menus go before the windows they were opened from.
		FSlateApplication::Get().DismissAllMenus();
		for (const TSharedRef<SWindow>& Window : Windows) FSlateApplication::Get().RequestDestroyWindow(Window);
		// RequestDestroyWindow only queues the windows. This frame carries the destruction out
		// while the module is still loaded, so its widgets do not outlive its code.
		Frame->Run(0.1f);
		FModuleManager::Get().UnloadModule(TEXT("Vantor"));
		// The runtime behaviour is a singleton that would outlast the module; resetting it keeps a
		// camera or viewport from one test out of the next.
		FVantorRuntimeBehaviour::ResetInstance();
		Frame.Reset();
	}

	// The widget in a window of its own beside the others, after a frame has laid it out.
	TSharedRef<SWidget> Show(const TSharedRef<SWidget>& Widget)
	{
		// Windows stand 900 units apart and are 800 wide, so the second starts at 900 with a gap
		// of 100. Without the offset they would cover each other and a click could land in the
		// wrong one.
		const FVector2D Position(900.0 * Windows.Num(), 0.0);
		Windows.Add(FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(800.0, 600.0)).ScreenPosition(Position)[Widget]));
		Frame->Run(0.1f);
		return Widget;
	}

	// Clicks the combo button showing this label and gives the texts of the menu it opens, joined.
	FString OpenMenuOf(const TSharedRef<SWidget>& Root, const FString& Label)
	{
		for (const TSharedRef<SWidget>& Widget : SlateTest::FindWidgetsOfType(Root, TEXT("SComboButton")))
		{
			// Contains compares whole texts, so a button showing "Vantor Setup" would not be taken
			// for "Vantor".
			if (!TextsIn(Widget).Contains(Label)) continue;
			// The depth is noted before the click, so the check below asks for exactly one more
			// menu and does not depend on what was open already.
			const int32 MenusBefore = FSlateApplication::Get().GetMenuStack().Num();
			SlateTest::Click(StaticCastSharedRef<SComboButton>(Widget)->GetButton());
			Frame->Run(0.1f);
			if (FSlateApplication::Get().GetMenuStack().Num() != MenusBefore + 1) return TEXT("<no menu opened>");
			FString Joined;
			// The newest menu is the last on the stack, and its texts come in tree order, so the
			// joined string also pins the order of the entries.
			for (const FString& Text : TextsIn(FSlateApplication::Get().GetMenuStack().Last()->GetContent().ToSharedRef()))
			{
				// The separator is left out while the string is still empty: "Setup" and
				// "Snapshots" become "Setup | Snapshots".
				Joined += (Joined.IsEmpty() ? TEXT("") : TEXT(" | ")) + Text;
			}
			// Closed again so that the next call starts without this menu on the stack.
			FSlateApplication::Get().DismissAllMenus();
			return Joined;
		}
		// The failure markers are returned as text, so a comparison with the expected entries
		// fails and prints the reason.
		return TEXT("<no combo button>");
	}

	// Counts instead of stopping at the first match, so a second registration left over from an
	// earlier load shows up as 2.
	int32 CombosShowing(const TSharedRef<SWidget>& Root, const FString& Label)
	{
		int32 Count = 0;
		for (const TSharedRef<SWidget>& Widget : SlateTest::FindWidgetsOfType(Root, TEXT("SComboButton"))) Count += TextsIn(Widget).Contains(Label) ? 1 : 0;
		return Count;
	}

	// Made in SetUp after the core is initialised and released as the last step of TearDown.
	TUniquePtr<FEditorFrame> Frame;
	// Windows opened by Show. Their number also decides where the next one is placed, and TearDown
	// destroys them.
	TArray<TSharedRef<SWindow>> Windows;
};

// Follows one pane through both switches, checking the pane's type, its widget, the client
// registered with the runtime and the camera actor.
TEST_F(FVantorLevelEditorIntegration, ShiftXTurnsTheFocusedViewportIntoTheVantorViewportWithTheCameraAndBack)
{
	ASSERT_TRUE(LevelEditor().GetActiveViewportInterface());
	// The starting state is pinned first, otherwise the checks after the key press could pass
	// without a switch.
	EXPECT_NE(LevelEditor().GetActiveViewportInterface()->GetType(), VantorViewportType);
	EXPECT_FALSE(FVantorRuntimeBehaviour::GetInstance()->IsVantorCameraActorValid());

	ASSERT_TRUE(UE::StandIn::PressChordInFocusedLevelViewport(LevelEditor(), ShiftX));
	TSharedPtr<ILevelViewportLayoutEntity> Pane = LevelEditor().GetActiveViewportInterface();
	ASSERT_TRUE(Pane);
	EXPECT_EQ(Pane->GetType(), VantorViewportType);
	EXPECT_EQ(Pane->AsWidget()->GetType(), TEXT("SVirtualCameraLevelViewport"));
	EXPECT_EQ(LevelEditor().GetFirstActiveLevelViewport(), Pane->AsLevelViewport());
	// Its client is the one the runtime shows the camera in, and the camera actor is in the level.
	const TArray<TWeakPtr<FVirtualCameraViewportClient>> Registered = FVantorRuntimeBehaviour::GetInstance()->GetActiveVantorViewports();
	ASSERT_EQ(Registered.Num(), 1);
	// The registered client is cast to the base class so that both sides are pointers of the same
	// type; the test is for the very same object, not an equal one.
	EXPECT_EQ(static_cast<FLevelEditorViewportClient*>(Registered[0].Pin().Get()), &Pane->GetLevelViewportClient());
	EXPECT_TRUE(FVantorRuntimeBehaviour::GetInstance()->IsVantorCameraActorValid());

	// This shared pointer would keep the pane and its client alive through the switch back, and
	// the expiry check at the end would fail.
	Pane.Reset();
	ASSERT_TRUE(UE::StandIn::PressChordInFocusedLevelViewport(LevelEditor(), ShiftX));
	ASSERT_TRUE(LevelEditor().GetActiveViewportInterface());
	EXPECT_NE(LevelEditor().GetActiveViewportInterface()->GetType(), VantorViewportType);
	// Registered holds weak pointers copied before the switch, so it can show that the client was
	// destroyed and not merely taken off the runtime's list.
	EXPECT_FALSE(Registered[0].IsValid()) << "the plug-in viewport's client went with its pane";
}

// Reaches the same switch through the runtime's delegates instead of the keyboard, and sends the
// second event twice to show that repeating it changes nothing.
TEST_F(FVantorLevelEditorIntegration, TheRuntimesViewportTypeEventsSwitchTheViewportBothWays)
{
	FVirtualCameraBehaviour::GetInstance();
	ASSERT_TRUE(LevelEditor().GetFirstActiveLevelViewport());
	FVantorRuntimeDelegates::OnSetViewportToVantorViewportType.Broadcast(LevelEditor().GetFirstActiveLevelViewport().Get());
	ASSERT_TRUE(LevelEditor().GetActiveViewportInterface());
	EXPECT_EQ(LevelEditor().GetActiveViewportInterface()->GetType(), VantorViewportType);

	// The viewport is fetched afresh for each broadcast, because the switch before has replaced
	// the one passed earlier.
	FVantorRuntimeDelegates::OnSetViewportToDefaultViewportType.Broadcast(LevelEditor().GetFirstActiveLevelViewport().Get());
	ASSERT_TRUE(LevelEditor().GetActiveViewportInterface());
	EXPECT_NE(LevelEditor().GetActiveViewportInterface()->GetType(), VantorViewportType);
	// Already the default one: it stays.
	FVantorRuntimeDelegates::OnSetViewportToDefaultViewportType.Broadcast(LevelEditor().GetFirstActiveLevelViewport().Get());
	EXPECT_NE(LevelEditor().GetActiveViewportInterface()->GetType(), VantorViewportType);
}

// One row of the menu test: the state to set up and the entries expected from it.
struct FVantorMenuCase
{
	// Becomes the suffix of the test's name, so it must be unique among the rows and hold just
	// letters, digits or underscores.
	const char* Name;
	ERecordingType VideoRecordingType;
	EUApplicationMode Mode;
	// Whether the alpha setting and the compositing actor are put in place before the menus are
	// opened.
	bool bSimulcamSetUp;
	// The menu's texts in order, joined with " | " exactly as OpenMenuOf returns them.
	const TCHAR* Entries;
};

class FVantorPluginMenu : public FVantorLevelEditorIntegration, public testing::WithParamInterface<FVantorMenuCase>
{
};

// Brings the settings, the application mode and the simulcam set-up into the row's state, then
// opens the menu from three places and expects the same list from each.
TEST_P(FVantorPluginMenu, TheWindowSubMenuTheToolbarComboAndTheToolMenusComboListAlike)
{
	const FVantorMenuCase& Case = GetParam();
	// Read, changed in one field and written back, so the other recording settings keep their
	// values.
	FVideoRecordingSettings Video = UVantorFunctions::GetVideoRecordingSettings();
	Video.Type = Case.VideoRecordingType;
	UVantorFunctions::SetVideoRecordingSettings(Video);
	Tessaly::API::MAIN_SetApplicationMode(static_cast<uint8_t>(Case.Mode));
	// The set-up a user makes: the alpha setting on (after a restart) and the compositing actor.
	if (Case.bSimulcamSetUp)
	{
		// This changes the class default object, which the whole process shares and which outlives
		// the test.
		GetMutableDefault<URendererSettings>()->bEnableAlphaChannelInPostProcessing = EAlphaChannelMode::AllowThroughTonemapper;
		FSimulcamSetup::Get().Setup();
	}
	// Also guards the rows without a set-up: a state left behind by an earlier row would stop the
	// test here and not show as a wrong menu.
	ASSERT_EQ(FSimulcamSetup::Get().IsSimulcamSetUp(), Case.bSimulcamSetUp);

	// Each widget gets its own window, so the three combos can be on screen together and be
	// clicked separately.
	const TSharedRef<SWidget> WindowMenu = Show(UE::StandIn::MakeLevelEditorWindowMenu(LevelEditor()));
	const TSharedRef<SWidget> ToolBar = Show(UE::StandIn::MakeLevelEditorToolBar(LevelEditor()));
	const TSharedRef<SWidget> ToolMenusBar = Show(UToolMenus::Get()->GenerateWidget(ToolBarMenuName, FToolMenuContext()));
	EXPECT_EQ(OpenMenuOf(WindowMenu, TEXT("Vantor")), FString(Case.Entries));
	EXPECT_EQ(OpenMenuOf(ToolBar, TEXT("Vantor")), FString(Case.Entries));
	EXPECT_EQ(OpenMenuOf(ToolMenusBar, TEXT("Vantor")), FString(Case.Entries));
	// Put back because the default object is shared; a later row that expects no set-up would
	// otherwise find the alpha setting on.
	GetMutableDefault<URendererSettings>()->bEnableAlphaChannelInPostProcessing = EAlphaChannelMode::Disabled;
}

// The rows isolate two conditions. "Frame Rate Presets" is absent just in the row that records
// with a viewport stream. "Simulcam" appears just in the last row, where the mode is Simulcam and
// the set-up is done; the rows with one of the two but not the other show that neither is enough
// alone.
INSTANTIATE_TEST_SUITE_P(Cases, FVantorPluginMenu,
	testing::Values(
		FVantorMenuCase{"AnimationSequence", ERecordingType::ANIMATION_SEQUENCE, EUApplicationMode::VirtualCamera, false,
			TEXT("Setup | Operator Main | Joystick Bindings | Import Vantor Lens From ULens | Frame Rate Presets | Snapshots")},
		FVantorMenuCase{"WithViewportStream", ERecordingType::ANIMATION_SEQUENCE_VIEWPORT_STREAM, EUApplicationMode::VirtualCamera, false,
			TEXT("Setup | Operator Main | Joystick Bindings | Import Vantor Lens From ULens | Snapshots")},
		FVantorMenuCase{"VirtualCameraModeSetUp", ERecordingType::ANIMATION_SEQUENCE, EUApplicationMode::VirtualCamera, true,
			TEXT("Setup | Operator Main | Joystick Bindings | Import Vantor Lens From ULens | Frame Rate Presets | Snapshots")},
		FVantorMenuCase{"SimulcamNotSetUp", ERecordingType::ANIMATION_SEQUENCE, EUApplicationMode::Simulcam, false,
			TEXT("Setup | Operator Main | Joystick Bindings | Import Vantor Lens From ULens | Frame Rate Presets | Snapshots")},
		FVantorMenuCase{"SimulcamSetUp", ERecordingType::ANIMATION_SEQUENCE, EUApplicationMode::Simulcam, true,
			TEXT("Setup | Operator Main | Joystick Bindings | Import Vantor Lens From ULens | Frame Rate Presets | Snapshots | Simulcam")}),
	[](const testing::TestParamInfo<FVantorMenuCase>& Info) { return std::string(Info.param.Name); });

// Goes the whole way from the toolbar button through a menu entry to the live tab that the entry's
// command opens.
TEST_F(FVantorLevelEditorIntegration, AMenuEntryRunsItsCommand)
{
	const TSharedRef<SWidget> ToolBar = Show(UE::StandIn::MakeLevelEditorToolBar(LevelEditor()));
	// The combos are clicked without looking at their label; the assertion below that one menu is
	// open makes sure the following steps work on a definite menu.
	for (const TSharedRef<SWidget>& Combo : SlateTest::FindWidgetsOfType(ToolBar, TEXT("SComboButton"))) SlateTest::Click(StaticCastSharedRef<SComboButton>(Combo)->GetButton());
	Frame->Run(0.1f);
	ASSERT_EQ(FSlateApplication::Get().GetMenuStack().Num(), 1);
	const TSharedRef<SWidget> Menu = FSlateApplication::Get().GetMenuStack().Last()->GetContent().ToSharedRef();
	for (const TSharedRef<SWidget>& Entry : SlateTest::FindWidgetsOfType(Menu, TEXT("SButton")))
	{
		// The entry is found by the text inside its button, so a renamed label would leave the tab
		// unopened and fail the check below.
		if (TextsIn(Entry).Contains(TEXT("Snapshots"))) SlateTest::Click(Entry);
	}
	EXPECT_TRUE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(TEXT("VantorSnapshots"))));
	EXPECT_EQ(FSlateApplication::Get().GetMenuStack().Num(), 0) << "a selection closes the menu";
}

// Inspects how the menu was built: which style set the builder used, and whether a selection
// closes just its own menu or the whole stack.
TEST_F(FVantorLevelEditorIntegration, TheToolbarMenuIsBuiltInTheApplicationStyleAndASelectionClosesTheWholeStack)
{
	const TSharedRef<SWidget> ToolBar = Show(UE::StandIn::MakeLevelEditorToolBar(LevelEditor()));
	for (const TSharedRef<SWidget>& Combo : SlateTest::FindWidgetsOfType(ToolBar, TEXT("SComboButton"))) SlateTest::Click(StaticCastSharedRef<SComboButton>(Combo)->GetButton());
	Frame->Run(0.1f);
	ASSERT_EQ(FSlateApplication::Get().GetMenuStack().Num(), 1);
	// The menu's list, made by the module's builder, inside what the combo wraps it in.
	UE::StandIn::FMadeMenuSettings Settings;
	// Counts the boxes that carry menu settings. Exactly one is required, so there is no doubt
	// which list the settings describe.
	int32 Made = 0;
	for (const TSharedRef<SWidget>& Box : SlateTest::FindWidgetsOfType(FSlateApplication::Get().GetMenuStack().Last()->GetContent().ToSharedRef(), TEXT("SVerticalBox")))
	{
		Made += UE::StandIn::GetMadeMenuSettings(*Box, Settings) ? 1 : 0;
	}
	ASSERT_EQ(Made, 1);
	// Compares addresses: the menu has to use the application's own style set object.
	EXPECT_EQ(Settings.StyleSet, &FAppStyle::Get());
	// False means that a selection closes the whole stack of menus, so nothing stays open above or
	// below the chosen entry.
	EXPECT_FALSE(Settings.bCloseSelfOnly);
	FSlateApplication::Get().DismissAllMenus();
}

// Reads the registered entry itself, without building a widget. Each look-up is asserted before
// the next, since menu, section and entry are reached through pointers that may be null.
TEST_F(FVantorLevelEditorIntegration, TheToolMenusEntryIsACalloutComboInTheVantorSection)
{
	UToolMenu* Menu = UToolMenus::Get()->FindMenu(ToolBarMenuName);
	ASSERT_TRUE(Menu);
	FToolMenuSection* Section = Menu->FindSection(TEXT("Vantor"));
	ASSERT_TRUE(Section);
	const FToolMenuEntry* Entry = Section->FindEntry(TEXT("VantorMenu"));
	ASSERT_TRUE(Entry);
	EXPECT_EQ(Entry->Type, EMultiBlockType::ToolBarComboButton);
	EXPECT_EQ(Entry->StyleNameOverride, FName(TEXT("CalloutToolbar")));
	EXPECT_FALSE(Entry->bSimpleComboBox);
	EXPECT_EQ(Entry->Label.Get().ToString(), TEXT("Vantor"));
	// An icon is a pair of names, so the style set and the brush in it are checked separately.
	EXPECT_EQ(Entry->Icon.Get().GetStyleSetName(), QuillStyles::GetStyleSetName());
	EXPECT_EQ(Entry->Icon.Get().GetStyleName(), FName(TEXT("Quill.VntrIcon")));
}

TEST_F(FVantorLevelEditorIntegration, StartupRegistersTheLayoutsUnderTheirStructsNamesAndTheTrackEditor)
{
	FPropertyEditorModule& PropertyEditor = FModuleManager::GetModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	// Reflection names leave out the F prefix: FCurveFloatPair is registered as "CurveFloatPair".
	// The arrays are compared element by element, so the order counts as well.
	const TArray<FName> Expected = {TEXT("FunctionRef"), TEXT("MovieSceneVantorMetadataOverrides"), TEXT("CurveFloatPair"), TEXT("CurveVector2Pair"),
		TEXT("CurveVector3Pair"), TEXT("ColorProfileSettings")};
	EXPECT_EQ(UE::StandIn::GetCustomPropertyTypeLayoutNames(PropertyEditor), Expected);
	for (const UStruct* Struct : {FColorProfileSettings::StaticStruct(), FCurveFloatPair::StaticStruct(), FCurveVector2Pair::StaticStruct(), FCurveVector3Pair::StaticStruct()})
	{
		// The map passed in is empty, so a true result has to come from the module's global
		// registrations and not from a layout given for one view.
		EXPECT_TRUE(PropertyEditor.IsCustomizedStruct(Struct, FCustomPropertyTypeLayoutMap())) << TCHAR_TO_UTF8(*Struct->GetFName().ToString());
	}
	EXPECT_EQ(UE::StandIn::NumRegisteredTrackEditors(FModuleManager::GetModuleChecked<ISequencerModule>(TEXT("Sequencer"))), 1);
}

// Unloads the module while its viewport is on screen, looks for remains in each registry, then
// loads it again. Counting after the reload reveals a registration that was not removed, since it
// would appear twice.
TEST_F(FVantorLevelEditorIntegration, ShutdownRemovesTheMenusViewportTypeLayoutsAndTrackEditorSoAReloadGivesOneOfEach)
{
	// Both references stay usable across the unload below, because just the Vantor module is
	// unloaded.
	FPropertyEditorModule& PropertyEditor = FModuleManager::GetModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	ISequencerModule& Sequencer = FModuleManager::GetModuleChecked<ISequencerModule>(TEXT("Sequencer"));
	// A pane showing the plug-in viewport goes back to a level viewport.
	ASSERT_TRUE(UE::StandIn::PressChordInFocusedLevelViewport(LevelEditor(), ShiftX));
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("Vantor")));

	EXPECT_NE(LevelEditor().GetActiveViewportInterface()->GetType(), VantorViewportType);
	// The chord now finds no command, so the key press is reported as not handled.
	EXPECT_FALSE(UE::StandIn::PressChordInFocusedLevelViewport(LevelEditor(), ShiftX));
	EXPECT_TRUE(UE::StandIn::GetCustomPropertyTypeLayoutNames(PropertyEditor).IsEmpty());
	EXPECT_EQ(UE::StandIn::NumRegisteredTrackEditors(Sequencer), 0);
	// Nothing left in the menus calls into the unloaded module.
	EXPECT_EQ(CombosShowing(UE::StandIn::MakeLevelEditorWindowMenu(LevelEditor()), TEXT("Vantor")), 0);
	EXPECT_EQ(CombosShowing(UE::StandIn::MakeLevelEditorToolBar(LevelEditor()), TEXT("Vantor")), 0);
	EXPECT_EQ(VantorEntriesIn(UToolMenus::Get()->FindMenu(ToolBarMenuName)), 0);

	// From here on the counts must be 1, not merely above 0: a leftover from the first load would
	// make them 2.
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Vantor")), nullptr);
	EXPECT_EQ(CombosShowing(UE::StandIn::MakeLevelEditorWindowMenu(LevelEditor()), TEXT("Vantor")), 1);
	EXPECT_EQ(CombosShowing(UE::StandIn::MakeLevelEditorToolBar(LevelEditor()), TEXT("Vantor")), 1);
	EXPECT_EQ(VantorEntriesIn(UToolMenus::Get()->FindMenu(ToolBarMenuName)), 1);
	// Six is the number of names that the startup test lists one by one.
	EXPECT_EQ(UE::StandIn::GetCustomPropertyTypeLayoutNames(PropertyEditor).Num(), 6);
	EXPECT_EQ(UE::StandIn::NumRegisteredTrackEditors(Sequencer), 1);
	ASSERT_TRUE(UE::StandIn::PressChordInFocusedLevelViewport(LevelEditor(), ShiftX));
	EXPECT_EQ(LevelEditor().GetActiveViewportInterface()->GetType(), VantorViewportType);
}

// Covers the other order of unloading, with the level editor already gone when this module shuts
// down. The layouts, the track editor, the menu entry and the tab spawner must still be removed.
TEST_F(FVantorLevelEditorIntegration, ShutdownAfterTheLevelEditorWasUnloadedSkipsOnlyTheViewportType)
{
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("LevelEditor")));
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("Vantor")));

	EXPECT_TRUE(UE::StandIn::GetCustomPropertyTypeLayoutNames(FModuleManager::GetModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"))).IsEmpty());
	EXPECT_EQ(UE::StandIn::NumRegisteredTrackEditors(FModuleManager::GetModuleChecked<ISequencerModule>(TEXT("Sequencer"))), 0);
	EXPECT_EQ(VantorEntriesIn(UToolMenus::Get()->FindMenu(ToolBarMenuName)), 0);
	EXPECT_FALSE(FGlobalTabmanager::Get()->HasTabSpawner(TEXT("Vantor")));
	// The level editor loads again for the fixture's reload.
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("LevelEditor")), nullptr);
	// Loaded second, so the level editor is there when the module starts up. TearDown then unloads
	// the module as in the other tests.
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Vantor")), nullptr);
}
