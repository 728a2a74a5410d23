// The "VantorSetup" tab opened in a headless editor over the real core, with its rows found by
// their labels and captions and worked through the Slate application.
#pragma once

#include "EditorModuleSession.h"
#include "Framework/Docking/TabManager.h"
#include "ListInput.h"
#include "UserInput.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SSpinBox.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWindow.h"
#include "Widgets/SQuillDropdownList.h"
#include "Widgets/Text/STextBlock.h"

#include <cstdlib>
#include <filesystem>

namespace SetupTest
{
	// The widget that drew the text in the last frame.
	inline TSharedRef<SWidget> Shown(const FString& Text)
	{
		const TSharedPtr<SWidget> Widget = SlateTest::FindWidgetShowingText(Text);
		EXPECT_TRUE(Widget) << "nothing shows " << TCHAR_TO_UTF8(*Text);
		return Widget ? Widget.ToSharedRef() : SNullWidget::NullWidget;
	}

	// The kit's widget (field, dropdown, button) around the text it shows.
	inline TSharedRef<SWidget> QuillWidgetShowing(const FString& Text)
	{
		TSharedPtr<SWidget> Widget = Shown(Text);
		while (Widget && !Widget->GetTypeAsString().StartsWith(TEXT("Quill::"))) Widget = Widget->GetParentWidget();
		EXPECT_TRUE(Widget) << "no kit widget shows " << TCHAR_TO_UTF8(*Text);
		return Widget ? Widget.ToSharedRef() : SNullWidget::NullWidget;
	}

	template <typename WidgetType>
	TSharedRef<WidgetType> Inner(const TSharedRef<SWidget>& Root, const FString& Type)
	{
		const TArray<TSharedRef<SWidget>> Found = SlateTest::FindWidgetsOfType(Root, Type);
		EXPECT_FALSE(Found.IsEmpty()) << "no " << TCHAR_TO_UTF8(*Type);
		return StaticCastSharedRef<WidgetType>(Found.IsEmpty() ? Root : Found[0]);
	}

	inline TSharedRef<Quill::DropdownList> DropdownLabelled(const FString& Label) { return Inner<Quill::DropdownList>(QuillWidgetShowing(Label), TEXT("DropdownList")); }
	// The text the dropdown shows as its choice.
	inline FString DropdownChoice(const FString& Label) { return Inner<STextBlock>(DropdownLabelled(Label), TEXT("STextBlock"))->GetText().ToString(); }
	template <typename T>
	TSharedRef<SSpinBox<T>> SpinBoxLabelled(const FString& Label) { return Inner<SSpinBox<T>>(QuillWidgetShowing(Label), TEXT("SSpinBox<T>")); }
	inline TSharedRef<SEditableTextBox> TextBoxLabelled(const FString& Label) { return Inner<SEditableTextBox>(QuillWidgetShowing(Label), TEXT("SEditableTextBox")); }
	inline TSharedRef<SCheckBox> CheckBoxLabelled(const FString& Label) { return Inner<SCheckBox>(QuillWidgetShowing(Label), TEXT("SCheckBox")); }
	inline TSharedRef<SButton> ButtonCaptioned(const FString& Caption) { return Inner<SButton>(QuillWidgetShowing(Caption), TEXT("SButton")); }

	// The open Setup tab; the test fails without one.
	inline TSharedRef<SWidget> SetupTab()
	{
		const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorSetupTabId));
		EXPECT_TRUE(Tab) << "the Setup tab is not open";
		return Tab ? StaticCastSharedRef<SWidget>(Tab.ToSharedRef()) : SNullWidget::NullWidget;
	}

	// A labelled field by its tooltip, for labels that several sections use ("Port").
	template <typename T>
	TSharedRef<SSpinBox<T>> SpinBoxWithToolTip(const FString& ToolTip)
	{
		TSharedPtr<SWidget> Field = SlateTest::FindWidgetWithToolTip(SetupTab(), TEXT("STextBlock"), ToolTip);
		EXPECT_TRUE(Field) << "no field's tooltip is " << TCHAR_TO_UTF8(*ToolTip);
		while (Field && !Field->GetTypeAsString().StartsWith(TEXT("Quill::"))) Field = Field->GetParentWidget();
		return Inner<SSpinBox<T>>(Field ? Field.ToSharedRef() : SNullWidget::NullWidget, TEXT("SSpinBox<T>"));
	}

	// The colour the button was given in the last frame: its painted tint less its style's own.
	inline FLinearColor ButtonColor(const FString& Caption)
	{
		const TArray<const FSlateDrawElement*> Painted = SlateTest::LastPaintedElements(*ButtonCaptioned(Caption));
		if (Painted.IsEmpty()) return FLinearColor::Transparent;
		const FLinearColor Tint = Painted[0]->GetTint();
		const FLinearColor Style = Painted[0]->GetBrush().TintColor.GetSpecifiedColor();
		return FLinearColor(Tint.R / Style.R, Tint.G / Style.G, Tint.B / Style.B, Tint.A / Style.A);
	}

	// Whether the button was given that colour, to float precision.
	inline testing::AssertionResult HasButtonColor(const FString& Caption, const FLinearColor& Want)
	{
		const FLinearColor Got = ButtonColor(Caption);
		const bool bNear = FMath::Abs(Got.R - Want.R) < 1e-4f && FMath::Abs(Got.G - Want.G) < 1e-4f && FMath::Abs(Got.B - Want.B) < 1e-4f && FMath::Abs(Got.A - Want.A) < 1e-4f;
		if (bNear) return testing::AssertionSuccess();
		return testing::AssertionFailure() << TCHAR_TO_UTF8(*Caption) << " is (" << Got.R << ", " << Got.G << ", " << Got.B << ", " << Got.A << ")";
	}
}

// An editor session (Base) whose operator opens and works the Setup tab.
template <typename Base>
class TSetupWindowSession : public Base
{
protected:
	void OpenSetupTab()
	{
		const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorSetupTabId));
		ASSERT_TRUE(Tab.IsValid());
		// Tall enough that every section is painted.
		if (const TSharedPtr<SWindow> Window = Tab->GetParentWindow()) Window->Resize(FVector2D(700.0, 2600.0));
		RunFrames(2);
	}

	void RunFrames(int32 Count = 1)
	{
		for (int32 Index = 0; Index < Count; ++Index) this->Frame->Run(0.1f);
	}

	// Opens the dropdown's menu and clicks the row at that index.
	void Pick(const FString& Label, int32 Row)
	{
		const TSharedRef<Quill::DropdownList> List = SetupTest::DropdownLabelled(Label);
		ASSERT_TRUE(SlateTest::OpenCombo(List));
		RunFrames(2);
		ASSERT_TRUE(SlateTest::PickComboRow(List, Row, SlateTest::EComboPick::Click));
		RunFrames();
	}

	// Clicks into the spin box, which then holds its value selected, types and presses Enter.
	void TypeInto(const TSharedRef<SWidget>& SpinBox, const FString& Text)
	{
		ASSERT_TRUE(SlateTest::Click(SpinBox));
		SlateTest::Type(Text);
		SlateTest::PressKey(EKeys::Enter);
		RunFrames();
	}

	// Clicks into the text box (the caret goes to the end), erases what it holds, types and
	// presses Enter.
	void Retype(const TSharedRef<SEditableTextBox>& Box, const FString& Text)
	{
		ASSERT_TRUE(SlateTest::Click(Box));
		for (int32 Erased = Box->GetText().ToString().Len(); Erased > 0; --Erased) SlateTest::Type(TEXT("\b"));
		SlateTest::Type(Text);
		SlateTest::PressKey(EKeys::Enter);
		RunFrames();
	}

	// Moves the pointer onto the text, so no button shows its hover highlight.
	void PointerOnto(const FString& Text)
	{
		SlateTest::Hover(SetupTest::Shown(Text));
		RunFrames();
	}

	// The per-user settings file after the core's next frame, once it holds the core's newest state.
	std::string GlobalSettingsText()
	{
		RunFrames();
		TessalyTest::AwaitCoreSettingsFiles();
		const char* AppData = std::getenv("APPDATA");
		return ReadTextFile(UTF8_TO_TCHAR((std::filesystem::path(AppData ? AppData : "") / "Corvel" / "Vantor" / "GlobalSettings.cfg").c_str()));
	}
};
