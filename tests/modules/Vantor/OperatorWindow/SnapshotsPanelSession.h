// The snapshots panel as the operator finds it: the operator window's "Snapshots" section and
// the Snapshots tab (opened with the editor command), each in a window of its own, worked
// through the Slate application with the real core beneath; the texts a panel shows are looked
// up below its own window, so that the two panels never stand in for each other.
#pragma once

#include "OperatorWindowSession.h"

#include "Snapshots/SnapshotActor.h"
#include "Styles/QuillStyles.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/SQuillListView.h"

#include "Tessaly/API/SnapApi.h"

#include <cstring>

class FSnapshotsPanelSession : public FOperatorWindowSession
{
protected:
	void OpenSnapshotsTab()
	{
		const FVantorModule& Module = FModuleManager::GetModuleChecked<FVantorModule>(TEXT("Vantor"));
		ASSERT_TRUE(Module.GetPluginCommands()->TryExecuteAction(
			FInputBindingManager::Get().FindCommandInContext(TEXT("VirtualCamera"), TEXT("OpenSnapshotWindow")).ToSharedRef()));
		SnapshotsTab = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorSnapshotsTabId));
		ASSERT_TRUE(SnapshotsTab);
		ASSERT_TRUE(SnapshotsTab->GetParentWindow());
		SnapshotsTab->GetParentWindow()->Resize(FVector2D(700.0, 900.0));
		RunFrames(2);
	}

	// The panel of the operator window (its whole tab) or of the Snapshots tab.
	TSharedRef<SWidget> SectionPanel() const { return Tab.ToSharedRef(); }
	TSharedRef<SWidget> TabPanel() const { return SnapshotsTab.ToSharedRef(); }

	// The text widgets below Root that painted exactly this text in the last frame.
	static TArray<TSharedRef<STextBlock>> TextsShown(const TSharedRef<SWidget>& Root, const FString& Text)
	{
		TArray<TSharedRef<STextBlock>> Found;
		for (const TSharedRef<SWidget>& Widget : SlateTest::FindWidgetsOfType(Root, TEXT("STextBlock")))
		{
			const TSharedRef<STextBlock> Block = StaticCastSharedRef<STextBlock>(Widget);
			if (Block->GetText().ToString() == Text && !SlateTest::LastPaintedElements(*Block).IsEmpty()) Found.Add(Block);
		}
		return Found;
	}
	static bool ShowsIn(const TSharedRef<SWidget>& Root, const FString& Text) { return !TextsShown(Root, Text).IsEmpty(); }
	// The first widget below Root that painted the text; the test fails without one.
	TSharedRef<SWidget> ShownIn(const TSharedRef<SWidget>& Root, const FString& Text, int32 Nth = 0)
	{
		const TArray<TSharedRef<STextBlock>> Found = TextsShown(Root, Text);
		if (!Found.IsValidIndex(Nth)) ADD_FAILURE() << "the panel did not show \"" << TCHAR_TO_UTF8(*Text) << "\" " << Nth + 1 << " times";
		return Found.IsValidIndex(Nth) ? StaticCastSharedRef<SWidget>(Found[Nth]) : SNullWidget::NullWidget;
	}
	int32 TimesShownIn(const TSharedRef<SWidget>& Root, const FString& Text) const { return TextsShown(Root, Text).Num(); }

	// A button of the panel by the start of its tooltip, which an icon button's picture carries.
	TSharedRef<SWidget> ButtonIn(const TSharedRef<SWidget>& Root, const FString& ToolTipStart, const TCHAR* Type = TEXT("SButton"))
	{
		const TSharedPtr<SWidget> Found = SlateTest::FindWidgetWithToolTip(Root, Type, ToolTipStart);
		if (!Found) ADD_FAILURE() << "no button with the tooltip \"" << TCHAR_TO_UTF8(*ToolTipStart) << "\"";
		return Found ? Found.ToSharedRef() : SNullWidget::NullWidget;
	}
	TSharedRef<SWidget> IconButtonIn(const TSharedRef<SWidget>& Root, const FString& ToolTipStart) { return ButtonIn(Root, ToolTipStart, TEXT("SImage")); }
	static bool HasIconButton(const TSharedRef<SWidget>& Root, const FString& ToolTip) { return SlateTest::FindWidgetWithToolTip(Root, TEXT("SImage"), ToolTip).IsValid(); }

	// The rows the panel's list made, top to bottom.
	static TArray<TSharedRef<SWidget>> RowsIn(const TSharedRef<SWidget>& Root)
	{
		const TSharedPtr<STableViewBase> List = SlateTest::FindList(Root);
		return List ? SlateTest::ListRows(*List) : TArray<TSharedRef<SWidget>>();
	}
	// Whether the row was painted in the last frame (a row the filter collapsed is not).
	static bool IsRowShown(const TSharedRef<SWidget>& Row)
	{
		for (const TSharedRef<SWidget>& Text : SlateTest::FindWidgetsOfType(Row, TEXT("STextBlock")))
		{
			if (!SlateTest::LastPaintedElements(*Text).IsEmpty()) return true;
		}
		return false;
	}
	static TSharedRef<SEditableTextBox> NameFieldOf(const TSharedRef<SWidget>& Row)
	{
		return StaticCastSharedRef<SEditableTextBox>(SlateTest::FindWidgetsOfType(Row, TEXT("SEditableTextBox"))[0]);
	}
	// The thumbnail of a row: the last image in it, after the buttons' icons.
	static TSharedRef<SImage> ThumbnailOf(const TSharedRef<SWidget>& Row)
	{
		return StaticCastSharedRef<SImage>(SlateTest::FindWidgetsOfType(Row, TEXT("SImage")).Last());
	}
	// The resource of the brush the image drew in the last frame; null when it drew none.
	static const UObject* PaintedResource(const SWidget& Image)
	{
		const TArray<const FSlateDrawElement*> Painted = SlateTest::LastPaintedElements(Image);
		return Painted.IsEmpty() ? nullptr : Painted[0]->GetBrush().GetResourceObject();
	}
	static FName PaintedResourceName(const SWidget& Image)
	{
		const TArray<const FSlateDrawElement*> Painted = SlateTest::LastPaintedElements(Image);
		return Painted.IsEmpty() ? NAME_None : Painted[0]->GetBrush().GetResourceName();
	}

	// A snapshot of the live camera through the function library, with its marker and files
	// after the next frame.
	FVantorIdentifier TakeSnapshot()
	{
		const FVantorIdentifier Id = UVantorFunctions::TakeSnapshot();
		EXPECT_NE(Id.Identifier, 0u);
		RunFrames(2);
		return Id;
	}
	// A snapshot the core takes for another level, seen by the runtime at its next update.
	FVantorIdentifier TakeSnapshotOfLevel(const TCHAR* Level)
	{
		Tessaly::SceneObject Scene;
		Scene.Asset = String(TCHAR_TO_UTF8(Level));
		FVantorIdentifier Id;
		Id.Identifier = Tessaly::API::SNAP_TakeSnapshot(&Scene);
		EXPECT_NE(Id.Identifier, 0u);
		RunFrames(2);
		return Id;
	}

	static std::filesystem::path SnapshotFile(const FVantorIdentifier& Id)
	{
		return std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectDir())) / "Snapshots" / (std::to_string(Id.Identifier) + ".snap");
	}
	// The record of a ".snap" file: its JSON after the "SNA_" mark, the pixel count and the pixels.
	static nlohmann::json ReadSnapshotFile(const FVantorIdentifier& Id)
	{
		const std::string Content = ReadTextFile(FString(UTF8_TO_TCHAR(SnapshotFile(Id).c_str())));
		uint64_t Pixels = 0;
		if (Content.size() < 12 || Content.compare(0, 4, "SNA_") != 0) return nlohmann::json();
		std::memcpy(&Pixels, Content.data() + 4, sizeof(Pixels));
		if (Pixels > Content.size() - 12) return nlohmann::json();
		return nlohmann::json::parse(Content.begin() + 12 + static_cast<std::ptrdiff_t>(Pixels), Content.end(), nullptr, false);
	}

	TSharedPtr<SDockTab> SnapshotsTab;
};
