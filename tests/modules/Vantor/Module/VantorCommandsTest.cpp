// The editor commands as the input binding manager lists them, and what the module's command
// list does with them.
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/Docking/TabManager.h"
#include "HeadlessSlate.h"
#include "Modules/ModuleManager.h"
#include "Vantor/VantorCommands.h"
#include "Vantor/VantorModule.h"
#include "VantorEditorConstants.h"
#include "Widgets/Docking/SDockTab.h"

#include <gtest/gtest.h>

namespace
{
	// Compares the commands registered under one binding context with a table, then runs them
	// through the module's command list. The table drives two tests: one checks names, labels,
	// tooltips and chords by position, the other opens the tab named in each row that has one. The
	// remaining tests cover a context that exists before the module loads and the removal of the
	// context on unload. Each test loads the module itself, and TearDown unloads it while the
	// Slate application is still alive.
	const FName VantorCommandContext(TEXT("VirtualCamera"));

	// One row of the expected table. The text fields are compared as displayed strings, and an
	// empty Chord means the command has no default key.
	struct FExpectedVantorCommand
	{
		const TCHAR* Name;
		const TCHAR* Label;
		const TCHAR* Tooltip;
		EUserInterfaceActionType Kind;
		FInputChord Chord;
		// The tab its handler opens; null for a command the module's list does not open a tab for.
		const FName* OpensTab;
	};

	// The order of rows is part of the check, because the context's commands are compared with
	// them index by index. A command added or moved in the module needs the same change here.
	const FExpectedVantorCommand ExpectedVantorCommands[] = {
		{TEXT("OpenPluginWindow"), TEXT("Operator Main"), TEXT("Bring up Operator main window"), EUserInterfaceActionType::Button, FInputChord(), &VantorMainTabId},
		{TEXT("OpenBindingWindow"), TEXT("Joystick Bindings"), TEXT("Bring up Binding window"), EUserInterfaceActionType::Button, FInputChord(), &VantorJoystickBindingTabId},
		{TEXT("OpenSetupWindow"), TEXT("Setup"), TEXT("Bring up Setup window"), EUserInterfaceActionType::Button, FInputChord(), &VantorSetupTabId},
		{TEXT("OpenFrameRatePresetsWindow"), TEXT("Frame Rate Presets"), TEXT("Bring up Frame Rate Preset window"), EUserInterfaceActionType::Button,
			FInputChord(), &VantorFrameRatePresetsTabId},
		{TEXT("OpenSnapshotWindow"), TEXT("Snapshots"), TEXT("Bring up Snapshot window"), EUserInterfaceActionType::Button, FInputChord(), &VantorSnapshotsTabId},
		{TEXT("OpenSimulcamWindow"), TEXT("Simulcam"), TEXT("Bring up Simulcam window"), EUserInterfaceActionType::Button, FInputChord(), nullptr},
		{TEXT("ToggleCinematicViewportCommand"), TEXT("Vantor Viewport"), TEXT("A viewport layout tailored to Vantor preview"),
			EUserInterfaceActionType::RadioButton, FInputChord(EModifierKey::Shift, EKeys::X), nullptr},
		{TEXT("RecordAll"), TEXT("Record"), TEXT("Record all recordings"), EUserInterfaceActionType::Button,
			FInputChord(EModifierKey::Control | EModifierKey::Shift, EKeys::R), nullptr},
		{TEXT("StopAll"), TEXT("StopAll"), TEXT("Stop all recordings"), EUserInterfaceActionType::Button,
			FInputChord(EModifierKey::Control | EModifierKey::Shift, EKeys::S), nullptr},
		{TEXT("ImportUnrealLens"), TEXT("Import Vantor Lens From ULens"), TEXT("Create Vantor Lens from .ULens file"), EUserInterfaceActionType::Button,
			FInputChord(), nullptr},
	};

	// Loads the module if needed and otherwise returns the loaded one. The cast is unchecked and
	// relies on the module of this name being an FVantorModule.
	FVantorModule& LoadVantorModule()
	{
		return static_cast<FVantorModule&>(FModuleManager::Get().LoadModuleChecked(TEXT("Vantor")));
	}
}

// Tabs open in windows of their own, so a Slate application runs.
class FVantorEditorCommands : public testing::Test
{
protected:
	// Runs before the Slate member is destroyed, so the module can still reach the application as
	// it shuts down.
	void TearDown() override { FModuleManager::Get().UnloadModule(TEXT("Vantor")); }

	SlateTest::FHeadlessSlate Slate;
};

TEST_F(FVantorEditorCommands, TheContextHoldsTheTenCommandsAsTabled)
{
	LoadVantorModule();
	const TSharedPtr<FBindingContext> Context = FInputBindingManager::Get().GetContextByName(VantorCommandContext);
	ASSERT_TRUE(Context);
	EXPECT_EQ(Context->GetContextDesc().ToString(), TEXT("Vantor Plugin"));
	EXPECT_EQ(Context->GetContextParent(), NAME_None);
	EXPECT_EQ(Context->GetStyleSetName(), FName(TEXT("QuillStyles")));
	const TArray<TSharedPtr<FUICommandInfo>> Commands = FInputBindingManager::Get().GetCommandInfosFromContext(VantorCommandContext);
	// Stops the test on a different count, so the loop below cannot index past the ten rows of the
	// table.
	ASSERT_EQ(Commands.Num(), 10);
	for (int32 Index = 0; Index < Commands.Num(); ++Index)
	{
		const FExpectedVantorCommand& Expected = ExpectedVantorCommands[Index];
		SCOPED_TRACE(TCHAR_TO_UTF8(Expected.Name));
		EXPECT_EQ(Commands[Index]->GetCommandName(), FName(Expected.Name));
		EXPECT_EQ(Commands[Index]->GetLabel().ToString(), Expected.Label);
		EXPECT_EQ(Commands[Index]->GetDescription().ToString(), Expected.Tooltip);
		EXPECT_EQ(Commands[Index]->GetUserInterfaceType(), Expected.Kind);
		EXPECT_EQ(Commands[Index]->GetDefaultChord(EMultipleKeyBindingIndex::Primary), Expected.Chord);
		// No command has a second default chord, including those with a primary one such as
		// Shift+X.
		EXPECT_FALSE(Commands[Index]->GetDefaultChord(EMultipleKeyBindingIndex::Secondary).IsValidChord());
	}
}

TEST_F(FVantorEditorCommands, TheWindowCommandsOpenTheirTabsAndTheRecordingChordsAreNotConsumed)
{
	const TSharedPtr<FUICommandList> PluginCommands = LoadVantorModule().GetPluginCommands();
	ASSERT_TRUE(PluginCommands);
	for (const FExpectedVantorCommand& Expected : ExpectedVantorCommands)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Expected.Name));
		const TSharedPtr<FUICommandInfo> Command = FInputBindingManager::Get().FindCommandInContext(VantorCommandContext, Expected.Name);
		ASSERT_TRUE(Command);
		// Rows without a tab are only checked for being registered. Five of the ten rows go on to
		// be executed.
		if (!Expected.OpensTab) continue;
		// The tab must not be open yet, or finding it after the command would prove nothing.
		EXPECT_FALSE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(*Expected.OpensTab)));
		EXPECT_TRUE(PluginCommands->TryExecuteAction(Command.ToSharedRef()));
		const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(*Expected.OpensTab));
		ASSERT_TRUE(Tab);
		// Again, and the same tab comes forward.
		EXPECT_TRUE(PluginCommands->TryExecuteAction(Command.ToSharedRef()));
		// Comparing the pointers shows that the second run reused the live tab and did not spawn
		// another.
		EXPECT_EQ(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(*Expected.OpensTab)), Tab);
		Tab->RequestCloseTab();
	}
	// Record and StopAll keep their chords but nothing here takes them.
	EXPECT_FALSE(PluginCommands->ProcessCommandBindings(FInputChord(EModifierKey::Control | EModifierKey::Shift, EKeys::S)));
	// False means the chord was not handled, although RecordAll has Control+Shift+R as its
	// default: the chord belongs to the command, but this list has no action that takes it.
	EXPECT_FALSE(PluginCommands->ProcessCommandBindings(FInputChord(EModifierKey::Control | EModifierKey::Shift, EKeys::R)));
}

TEST_F(FVantorEditorCommands, AnExistingContextOfThatNameIsReusedWithoutCommands)
{
	// As an earlier load of the module can leave it.
	const TSharedRef<FVantorCommands> Existing = MakeShared<FVantorCommands>();
	// The context is added without registering its commands, and before the module loads, so the
	// module finds the name already taken.
	FInputBindingManager::Get().AddContext(Existing);
	LoadVantorModule();
	EXPECT_EQ(FInputBindingManager::Get().GetContextByName(VantorCommandContext), TSharedPtr<FBindingContext>(Existing));
	EXPECT_TRUE(FInputBindingManager::Get().GetCommandInfosFromContext(VantorCommandContext).IsEmpty());
	// The existing object is kept as it was, so its command pointers stay null. Code that uses
	// them after such a load has to allow for that.
	EXPECT_FALSE(Existing->OpenPluginWindow);
}

TEST_F(FVantorEditorCommands, ShutdownRemovesTheContext)
{
	// Counts change broadcasts for this context alone. Loading brings it to 1, so the ten commands
	// are announced together and not one by one, and unloading brings it to 2.
	int32 Changes = 0;
	// The level editor the module loads registers its viewport's commands too.
	const FDelegateHandle Counting = FBindingContext::CommandsChanged.AddLambda([&Changes](const FBindingContext& Context) {
		Changes += Context.GetContextName() == VantorCommandContext ? 1 : 0;
	});
	LoadVantorModule();
	EXPECT_EQ(Changes, 1);
	FModuleManager::Get().UnloadModule(TEXT("Vantor"));
	EXPECT_EQ(Changes, 2);
	EXPECT_FALSE(FInputBindingManager::Get().GetContextByName(VantorCommandContext));
	// The handler refers to a local of this test, so it has to go before TearDown asks for another
	// unload.
	FBindingContext::CommandsChanged.Remove(Counting);
}
