// The operator window opened as the operator opens it ("Operator Main" of the Vantor menu) in a
// headless editor with a fresh project and the real core, in a window tall enough for its whole
// page; its widgets found by the texts they show and worked through the Slate application.
#pragma once

#include "EditorModuleSession.h"

#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/Docking/TabManager.h"
#include "ListInput.h"
#include "SlateState.h"
#include "UserInput.h"
#include "Vantor/VantorModule.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Input/SSpinBox.h"
#include "Widgets/SQuillDropdownList.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"

#include <nlohmann/json.hpp>

#include <fstream>

class FOperatorWindowSession : public FEditorModuleSession
{
protected:
	void OpenOperatorWindow()
	{
		const FVantorModule& Module = FModuleManager::GetModuleChecked<FVantorModule>(TEXT("Vantor"));
		ASSERT_TRUE(Module.GetPluginCommands()->TryExecuteAction(
			FInputBindingManager::Get().FindCommandInContext(TEXT("VirtualCamera"), TEXT("OpenPluginWindow")).ToSharedRef()));
		Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorMainTabId));
		ASSERT_TRUE(Tab);
		const TSharedPtr<SWindow> Window = Tab->GetParentWindow();
		ASSERT_TRUE(Window);
		Window->Resize(FVector2D(800.0, 1400.0));
		RunFrames(2);
	}

	void RunFrames(int32 Count = 1)
	{
		for (int32 Index = 0; Index < Count; ++Index) Frame->Run(1.0f / 30.0f);
	}

	// The widget that showed the text in the last frame; the test fails without one.
	TSharedRef<SWidget> Shown(const FString& Text)
	{
		const TSharedPtr<SWidget> Widget = SlateTest::FindWidgetShowingText(Text);
		if (!Widget) ADD_FAILURE() << "nothing showed \"" << TCHAR_TO_UTF8(*Text) << "\"";
		return Widget ? Widget.ToSharedRef() : SNullWidget::NullWidget;
	}
	bool IsShown(const FString& Text) const { return SlateTest::FindWidgetShowingText(Text).IsValid(); }

	// The nearest widget of that type around the one that showed the text: a field by its label.
	TSharedRef<SWidget> Around(const FString& Text, const FString& Type)
	{
		const TSharedPtr<SWidget> Found = SlateTest::FindWidgetOfTypeNearText(Text, Type);
		if (!Found) ADD_FAILURE() << "no " << TCHAR_TO_UTF8(*Type) << " around \"" << TCHAR_TO_UTF8(*Text) << "\"";
		return Found ? Found.ToSharedRef() : SNullWidget::NullWidget;
	}

	// The button of the tab whose tooltip starts with the text; the test fails without one.
	TSharedRef<SWidget> ButtonWithToolTip(const FString& ToolTipStart)
	{
		const TSharedPtr<SWidget> Found = SlateTest::FindWidgetWithToolTip(Tab.ToSharedRef(), TEXT("SButton"), ToolTipStart);
		if (!Found) ADD_FAILURE() << "no button with the tooltip \"" << TCHAR_TO_UTF8(*ToolTipStart) << "\"";
		return Found ? Found.ToSharedRef() : SNullWidget::NullWidget;
	}

	TSharedRef<Quill::DropdownList> Dropdown(const FString& Label) { return StaticCastSharedRef<Quill::DropdownList>(Around(Label, TEXT("DropdownList"))); }
	// A field's spin box; the vector fields' components name their type in full.
	template <typename T = float>
	TSharedRef<SSpinBox<T>> SpinBox(const FString& Label, const TCHAR* Type = TEXT("SSpinBox<T>")) { return StaticCastSharedRef<SSpinBox<T>>(Around(Label, Type)); }

	// The text the dropdown's button shows.
	FString Showing(const FString& Label)
	{
		return StaticCastSharedRef<STextBlock>(SlateTest::FindWidgetsOfType(Dropdown(Label), TEXT("STextBlock"))[0])->GetText().ToString();
	}

	// Opens the dropdown's menu and reads its rows' texts.
	TArray<FString> MenuOf(const FString& Label)
	{
		TArray<FString> Texts;
		const TSharedRef<Quill::DropdownList> List = Dropdown(Label);
		EXPECT_TRUE(SlateTest::OpenCombo(List));
		RunFrames(2);
		const TSharedPtr<STableViewBase> Menu = SlateTest::ComboList(*List);
		if (!Menu) return Texts;
		for (const TSharedRef<SWidget>& Row : SlateTest::ListRows(*Menu))
		{
			Texts.Add(StaticCastSharedRef<STextBlock>(SlateTest::FindWidgetsOfType(Row, TEXT("STextBlock"))[0])->GetText().ToString());
		}
		return Texts;
	}

	// Closes the open menu as the user does, with a click on the dropdown's button.
	void CloseMenu(const FString& Label)
	{
		ASSERT_TRUE(SlateTest::Click(Dropdown(Label)));
		RunFrames();
		ASSERT_FALSE(Dropdown(Label)->IsOpen());
	}

	// Picks the option of that text from the dropdown's menu with a click.
	void Choose(const FString& Label, const FString& Option)
	{
		const int32 Row = MenuOf(Label).Find(Option);
		ASSERT_NE(Row, INDEX_NONE) << TCHAR_TO_UTF8(*Option);
		ASSERT_TRUE(SlateTest::PickComboRow(Dropdown(Label), Row, SlateTest::EComboPick::Click));
		RunFrames();
	}

	// Types into the spin box of the field and presses Enter.
	template <typename T = float>
	void TypeInto(const FString& Label, const FString& Text, const TCHAR* Type = TEXT("SSpinBox<T>"))
	{
		const TSharedRef<SSpinBox<T>> Box = SpinBox<T>(Label, Type);
		ASSERT_TRUE(SlateTest::Click(Box));
		ASSERT_TRUE(Box->IsInTextMode());
		SlateTest::Type(Text);
		SlateTest::PressKey(EKeys::Enter);
		RunFrames();
	}

	// A take recorded through the function library for RecordedFrames frames, its files written.
	FVantorIdentifier RecordTake(int32 RecordedFrames = 3)
	{
		EXPECT_TRUE(UVantorFunctions::StartRecording());
		EXPECT_TRUE(RunFramesUntil([] { return UVantorFunctions::IsRecording(); }));
		RunFrames(RecordedFrames);
		const FVantorIdentifier Take = UVantorFunctions::StopRecording();
		RunFrames();
		EXPECT_NE(Take.Identifier, 0u);
		return Take;
	}

	// The settings file once the core has written its newest state; null when it cannot be read.
	static nlohmann::json ReadSettings(const std::filesystem::path& File)
	{
		TessalyTest::AwaitCoreSettingsFiles();
		std::ifstream Stream(File);
		return nlohmann::json::parse(Stream, nullptr, false);
	}
	static std::filesystem::path ProjectSettingsFile() { return std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectDir())) / "ProjectSettings.cfg"; }
	static std::filesystem::path GlobalSettingsFile() { return std::filesystem::path(std::getenv("APPDATA")) / "Corvel" / "Vantor" / "GlobalSettings.cfg"; }

	TSharedPtr<SDockTab> Tab;
};
