// A headless editor with the editor module loaded (so its property layouts are registered) and a
// details view shown in a window of its own, worked through the Slate application.
#pragma once

#include "EditorModuleSession.h"

#include "EditorTransactions.h"
#include "Framework/Application/SlateApplication.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "SlateState.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"

class FDetailsViewSession : public FEditorModuleSession
{
protected:
	void TearDown() override
	{
		if (Window) FSlateApplication::Get().RequestDestroyWindow(Window.ToSharedRef());
		Window.Reset();
		Frame->Run(0.1f);
		FEditorModuleSession::TearDown();
	}

	static FPropertyEditorModule& PropertyEditor() { return FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor")); }

	void Show(const TSharedRef<SWidget>& View)
	{
		Window = FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(700.0, 1400.0))[View]);
		Frame->Run(0.1f);
		UE::StandIn::TakeTransactions();
	}

	// Every widget of the type below Root, in tree order.
	template <typename WidgetType = SWidget>
	static TArray<TSharedRef<WidgetType>> FindAll(const TSharedRef<SWidget>& Root, const FString& Type)
	{
		TArray<TSharedRef<WidgetType>> Found;
		for (const TSharedRef<SWidget>& Widget : SlateTest::FindWidgetsOfType(Root, Type)) Found.Add(StaticCastSharedRef<WidgetType>(Widget));
		return Found;
	}

	// The first text block below Root that shows exactly this text.
	static TSharedPtr<SWidget> FindText(const TSharedRef<SWidget>& Root, const FString& Text)
	{
		for (const TSharedRef<STextBlock>& Block : FindAll<STextBlock>(Root, TEXT("STextBlock")))
		{
			if (Block->GetText().ToString() == Text) return Block;
		}
		return nullptr;
	}

	// The top menu's content, after the frame that shows it.
	TSharedPtr<SWidget> OpenMenu()
	{
		Frame->Run(0.1f);
		const TArray<TSharedRef<FMenuInPopup>>& Menus = SlateTest::OpenMenus();
		return Menus.IsEmpty() ? nullptr : Menus.Last()->GetContent();
	}

	TSharedPtr<SWindow> Window;
};
