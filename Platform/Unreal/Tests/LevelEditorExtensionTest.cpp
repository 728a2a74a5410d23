// What other modules add to the level editor: viewport types whose activation command every
// level viewport maps, extensions of its menus that run through their own command lists, tool-menus
// entries taken back by their owner, and property layouts found by a struct's name.
#include "EditorFrame.h"
#include "EnginePrinters.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "ItemFixture.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "ToolMenus.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
	const FName TestViewportType(TEXT("Test Viewport"));

	// Makes a command in one binding context shared by all calls, with its name also used as label
	// and description. An empty chord gives a command without a shortcut.
	TSharedPtr<FUICommandInfo> MakeTestCommand(const TCHAR* Name, const FInputChord& Chord)
	{
		static const TSharedRef<FBindingContext> Context = MakeShared<FBindingContext>(TEXT("LevelEditorExtensionTest"), FText::FromString(TEXT("Test")), NAME_None, NAME_None);
		TSharedPtr<FUICommandInfo> Command;
		FUICommandInfo::MakeCommandInfo(Context, Command, Name, FText::FromString(Name), FText::FromString(Name), EUserInterfaceActionType::RadioButton, Chord);
		return Command;
	}

	// The least a viewport pane needs to be shown by the level editor: an empty widget, the type
	// name it was registered under and a level viewport of its own.
	class FTestViewportEntity : public ILevelViewportLayoutEntity
	{
	public:
		TSharedRef<SWidget> AsWidget() const override { return SNullWidget::NullWidget; }
		void SetKeyboardFocus() override {}
		void OnLayoutDestroyed() override { ++DestroyedLayouts; }
		void SaveConfig(const FString&) override {}
		FName GetType() const override { return TestViewportType; }
		void TakeHighResScreenShot() const override {}
		TSharedPtr<SLevelViewport> AsLevelViewport() const override { return LevelViewport; }
		FLevelEditorViewportClient& GetLevelViewportClient() const override { return LevelViewport->GetLevelViewportClient(); }
		bool IsPlayInEditorViewportActive() const override { return false; }
		void RegisterGameViewportIfPIE() override {}

		// Static because the module creates the panes through the registered factory, so a test
		// has no instance to ask.
		static int32 DestroyedLayouts;

	private:
		// Created with the pane, so a chord pressed while the pane is shown has a viewport to go
		// to.
		TSharedRef<SLevelViewport> LevelViewport = SNew(SLevelViewport, FAssetEditorViewportConstructionArgs());
	};

	int32 FTestViewportEntity::DestroyedLayouts = 0;

	class LevelEditorExtension : public testing::Test
	{
	protected:
		FLevelEditorModule& LevelEditor() { return FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor")); }
		// NAME_None when no viewport is active, so a comparison with a real type fails instead of
		// dereferencing null.
		FName PaneType() { return LevelEditor().GetActiveViewportInterface() ? LevelEditor().GetActiveViewportInterface()->GetType() : NAME_None; }

		void RegisterTestType()
		{
			// Ties three things together: the type name, the factory for its panes and the command
			// that toggles it. The name must equal what the pane's GetType returns, since the
			// tests recognise a shown pane by it.
			LevelEditor().RegisterViewportType(TestViewportType,
				FViewportTypeDefinition([](const FAssetEditorViewportConstructionArgs&, TSharedPtr<ILevelEditor>) { return MakeShared<FTestViewportEntity>(); }, Toggle));
		}

		// Declared first, so the frame exists before the command below is made and is destroyed
		// after it.
		FEditorFrame Frame;
		const FInputChord ShiftR{EModifierKey::Shift, EKeys::R};
		// Uses ShiftR in its initialiser, so it has to stay declared after it.
		const TSharedPtr<FUICommandInfo> Toggle = MakeTestCommand(TEXT("ToggleTestViewport"), ShiftR);
	};
}

TEST_F(LevelEditorExtension, AViewportTypesCommandTogglesTheFocusedPaneOnEveryLevelViewport)
{
	EXPECT_FALSE(UE::StandIn::PressChordInFocusedLevelViewport(LevelEditor(), ShiftR)) << "no type maps the chord yet";
	RegisterTestType();
	// The first press swaps the default pane for the test type, the second swaps it back and
	// destroys the test pane's layout, which is counted once.
	ASSERT_TRUE(UE::StandIn::PressChordInFocusedLevelViewport(LevelEditor(), ShiftR));
	EXPECT_EQ(PaneType(), TestViewportType);
	// The pane of the type has a level viewport of its own, which maps the command too.
	ASSERT_TRUE(UE::StandIn::PressChordInFocusedLevelViewport(LevelEditor(), ShiftR));
	EXPECT_EQ(PaneType(), FName(TEXT("Default")));
	EXPECT_EQ(FTestViewportEntity::DestroyedLayouts, 1);

	// A viewport tab opened again maps the types registered before it.
	UE::StandIn::CloseLevelViewportTab(LevelEditor());
	// With the tab closed there is no focused viewport to take the chord, though the type is still
	// registered.
	EXPECT_FALSE(UE::StandIn::PressChordInFocusedLevelViewport(LevelEditor(), ShiftR));
	LevelEditor().GetLevelEditorTabManager()->TryInvokeTab(FName(TEXT("LevelEditorViewport")));
	ASSERT_TRUE(UE::StandIn::PressChordInFocusedLevelViewport(LevelEditor(), ShiftR));
	EXPECT_EQ(PaneType(), TestViewportType);
}

TEST_F(LevelEditorExtension, UnregisteringAShownTypeTurnsItsPaneBackAndUnmapsItsCommand)
{
	RegisterTestType();
	ASSERT_TRUE(UE::StandIn::PressChordInFocusedLevelViewport(LevelEditor(), ShiftR));
	// The pane is on screen at this point, so the module has to replace it as well as forget the
	// type.
	LevelEditor().UnregisterViewportType(TestViewportType);
	EXPECT_EQ(PaneType(), FName(TEXT("Default")));
	EXPECT_FALSE(UE::StandIn::PressChordInFocusedLevelViewport(LevelEditor(), ShiftR));
}

TEST_F(LevelEditorExtension, AnExtensionsEntriesRunThroughItsOwnCommandListAroundTheirHook)
{
	int32 Runs = 0;
	// Has no chord, so the click further down is what runs it.
	const TSharedPtr<FUICommandInfo> Command = MakeTestCommand(TEXT("CountRun"), FInputChord());
	const TSharedRef<FUICommandList> Commands = MakeShared<FUICommandList>();
	Commands->MapAction(Command, FExecuteAction::CreateLambda([&Runs] { ++Runs; }));
	const TSharedRef<FExtender> Extender = MakeShared<FExtender>();
	// Registered before the entry for the other side of the hook, so the order checked below must
	// come from the hook position and not from the order of registration. The lambda refers to the
	// local command, so menus have to be built while this test runs.
	Extender->AddMenuExtension(TEXT("WindowLayout"), EExtensionHook::After, Commands, FMenuExtensionDelegate::CreateLambda([&Command](FMenuBuilder& Menu) {
		Menu.AddMenuEntry(Command, NAME_None, FText::FromString(TEXT("After")));
	}));
	Extender->AddMenuExtension(TEXT("WindowLayout"), EExtensionHook::Before, Commands, FMenuExtensionDelegate::CreateLambda([&Command](FMenuBuilder& Menu) {
		Menu.AddMenuEntry(Command, NAME_None, FText::FromString(TEXT("Before")));
	}));
	// Names a hook that the window menu is not expected to have. Its entry must not turn up, which
	// leaves two texts and not three.
	Extender->AddMenuExtension(TEXT("Other"), EExtensionHook::After, Commands, FMenuExtensionDelegate::CreateLambda([&Command](FMenuBuilder& Menu) {
		Menu.AddMenuEntry(Command, NAME_None, FText::FromString(TEXT("Elsewhere")));
	}));
	LevelEditor().GetMenuExtensibilityManager()->AddExtender(Extender);

	const TSharedRef<SWidget> Menu = UE::StandIn::MakeLevelEditorWindowMenu(LevelEditor());
	// Clicking needs widgets with a place on screen, so the menu is put in a window and a frame is
	// run to lay it out.
	FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(400.0, 300.0))[Menu]);
	Frame.Run(0.1f);
	const TArray<TSharedRef<SWidget>> Texts = SlateTest::FindWidgetsOfType(Menu, TEXT("STextBlock"));
	ASSERT_EQ(Texts.Num(), 2);
	EXPECT_EQ(StaticCastSharedRef<STextBlock>(Texts[0])->GetText().ToString(), TEXT("Before"));
	EXPECT_EQ(StaticCastSharedRef<STextBlock>(Texts[1])->GetText().ToString(), TEXT("After"));
	// Index 1 is the "After" entry. Its action is mapped in the extension's own list, so a count
	// of one shows that the click was routed there.
	SlateTest::Click(SlateTest::FindWidgetsOfType(Menu, TEXT("SButton"))[1]);
	EXPECT_EQ(Runs, 1);

	LevelEditor().GetMenuExtensibilityManager()->RemoveExtender(Extender);
	// Builds a new menu, since the one made earlier still holds the entries it was built with.
	EXPECT_TRUE(SlateTest::FindWidgetsOfType(UE::StandIn::MakeLevelEditorWindowMenu(LevelEditor()), TEXT("STextBlock")).IsEmpty());
}

TEST_F(LevelEditorExtension, UnregisteringAToolMenusOwnerTakesBackOnlyItsEntries)
{
	// The address of each integer identifies an owner; the values are not used.
	int32 OwnerA = 0;
	int32 OwnerB = 0;
	UToolMenu* Menu = UToolMenus::Get()->ExtendMenu(TEXT("LevelEditorExtensionTest.ToolBar"));
	{
		// Entries added while this object lives belong to its owner, so each owner has a block of
		// its own. Both blocks name the same section, to prove that removal goes by entry and not
		// by section.
		FToolMenuOwnerScoped Scope(&OwnerA);
		Menu->FindOrAddSection(TEXT("Shared")).AddEntry(FToolMenuEntry::InitComboButton(TEXT("A"), FUIAction(), FNewToolMenuChoice()));
	}
	{
		FToolMenuOwnerScoped Scope(&OwnerB);
		Menu->FindOrAddSection(TEXT("Shared")).AddEntry(FToolMenuEntry::InitComboButton(TEXT("B"), FUIAction(), FNewToolMenuChoice()));
	}
	ASSERT_EQ(Menu->FindSection(TEXT("Shared"))->Blocks.Num(), 2);
	UToolMenus::UnregisterOwner(&OwnerA);
	EXPECT_FALSE(Menu->FindSection(TEXT("Shared"))->FindEntry(TEXT("A")));
	EXPECT_TRUE(Menu->FindSection(TEXT("Shared"))->FindEntry(TEXT("B")));
	EXPECT_EQ(UToolMenus::Get()->ExtendMenu(TEXT("LevelEditorExtensionTest.ToolBar")), Menu) << "extending again finds the same menu";
}

namespace
{
	// Does nothing, because the test asks whether a layout is registered and never shows one.
	class FEmptyCustomization : public IPropertyTypeCustomization
	{
	public:
		void CustomizeHeader(TSharedRef<IPropertyHandle>, FDetailWidgetRow&, IPropertyTypeCustomizationUtils&) override {}
		void CustomizeChildren(TSharedRef<IPropertyHandle>, IDetailChildrenBuilder&, IPropertyTypeCustomizationUtils&) override {}
	};
}

TEST_F(LevelEditorExtension, APropertyLayoutIsFoundByItsStructsNameWithoutThePrefix)
{
	FPropertyEditorModule& PropertyEditor = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	const UStruct* Struct = FFixtureBaseItem::StaticStruct();
	// The map passed in holds layouts of a single view. It is empty here, so the answer depends on
	// the module's own registrations.
	EXPECT_FALSE(PropertyEditor.IsCustomizedStruct(Struct, FCustomPropertyTypeLayoutMap()));
	const FOnGetPropertyTypeCustomizationInstance Layout =
		FOnGetPropertyTypeCustomizationInstance::CreateLambda([] { return TSharedRef<IPropertyTypeCustomization>(MakeShared<FEmptyCustomization>()); });
	// Registered as "FixtureBaseItem" for the struct FFixtureBaseItem, since reflected struct
	// names leave out the F.
	PropertyEditor.RegisterCustomPropertyTypeLayout(TEXT("FixtureBaseItem"), Layout);
	PropertyEditor.RegisterCustomPropertyTypeLayout(TEXT("FixtureBaseItem"), Layout);
	EXPECT_TRUE(PropertyEditor.IsCustomizedStruct(Struct, FCustomPropertyTypeLayoutMap()));
	EXPECT_EQ(UE::StandIn::GetCustomPropertyTypeLayoutNames(PropertyEditor).Num(), 1) << "registering a name again replaces its layout";
	// One call is enough after two registrations, as the second replaced the first instead of
	// adding to it.
	PropertyEditor.UnregisterCustomPropertyTypeLayout(TEXT("FixtureBaseItem"));
	EXPECT_FALSE(PropertyEditor.IsCustomizedStruct(Struct, FCustomPropertyTypeLayoutMap()));
}
