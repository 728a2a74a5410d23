#include "QuillDemo.h"

#include "DesktopPlatformModule.h"
#include "Framework/Application/SlateApplication.h"
#include "Styling/AppStyle.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillConfirmPopup.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillHelpBox.h"
#include "Widgets/SQuillInfoLabel.h"
#include "Widgets/SQuillListView.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillObjectPicker.h"
#include "Widgets/SQuillPathPicker.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillTab.h"
#include "Widgets/SQuillToggle.h"
#include "Widgets/SQuillVector2Field.h"
#include "Widgets/SQuillVector3Field.h"
#include "Widgets/SWindow.h"

namespace
{
	// One set per editor process, never saved.
	TSharedPtr<SWindow> DemoWindow;
	int32 DemoSelectedItem = 0;
	int32 DemoMessageType = 0;
	float DemoNumericValue = 0.0f;
	FString DemoSavePath;
	FAssetData DemoPickedAsset;
	TSharedPtr<Quill::ObjectPicker> DemoObjectPicker;
	TSharedPtr<Quill::Button> DemoPopupButton;

	TSharedRef<SWidget> MakeDemoInfoLabel(const TCHAR* Label)
	{
		return SNew(Quill::InfoLabel).Label(Label);
	}

	TSharedRef<SWidget> MakeDemoObjectRow()
	{
		return SNew(Quill::Row).Label(TEXT("This a Row with a Toggle (With actions related to toggling)"))
			+ Quill::Row::FillSlot().FillWidth(0.5f)[SAssignNew(DemoObjectPicker, Quill::ObjectPicker)
				.Label(TEXT("ObjectPicker"))
				.ObjectPath_Lambda([]() { return DemoPickedAsset.IsValid() ? DemoPickedAsset.GetObjectPathString() : FString(); })
				.OnObjectChanged_Lambda([](const FAssetData& Asset) { DemoPickedAsset = Asset; })]
			+ Quill::Row::FillSlot().FillWidth(0.5f)[SNew(Quill::Toggle)
				.Label(TEXT("Toggle"))
				.IsChecked_Lambda([]() { return DemoObjectPicker->GetVisibility() == EVisibility::Collapsed; })
				.OnToggled_Lambda([](bool bChecked) { DemoObjectPicker->SetVisibility(bChecked ? EVisibility::Collapsed : EVisibility::Visible); })];
	}

	TSharedRef<SWidget> MakeDemoMessageTypeRow()
	{
		return SNew(Quill::Row)
			+ Quill::Row::FillSlot().FillWidth(0.5f)[SNew(Quill::Dropdown)
				.Label(TEXT("Message type"))
				.Options_Lambda([]() {
					return TArray<FString>{TEXT("EHelpboxMessageType::Info"), TEXT("EHelpboxMessageType::Warning"), TEXT("EHelpboxMessageType::Error")};
				})
				.SelectedIndex_Lambda([]() { return DemoMessageType; })
				.OnSelectionChanged_Lambda([](int32 Index) { DemoMessageType = Index; })]
			+ Quill::Row::FillSlot().FillWidth(0.5f)[SNew(Quill::HelpBox)
				.Message(TEXT("This is a Helpbox, change the type in the dropdown to cycle between MessageTypes."))
				.MessageType_Lambda([]() { return static_cast<EHelpboxMessageType>(DemoMessageType); })];
	}

	TSharedRef<SWidget> MakeDemoListView()
	{
		return SNew(Quill::ListView)
			.Columns({Quill::ListViewColumn(TEXT("This is a ListView"), TEXT(""), 0.0f)})
			.SelectionMode(ESelectionMode::Multi)
			.NumRows_Lambda([]() { return 10; })
			.OnGenerateColumnWidget_Lambda([](int32, FName) -> TSharedRef<SWidget> { return MakeDemoInfoLabel(TEXT("This is a row")); })
			.OnRowSelected_Lambda([](int32) {})
			.OnRowRightClicked_Lambda([](int32) {});
	}

	void BrowseDemoSavePath()
	{
		FDesktopPlatformModule& DesktopPlatform = FModuleManager::LoadModuleChecked<FDesktopPlatformModule>(TEXT("DesktopPlatform"));
		// Whatever the dialog leaves in the path is shown, chosen or not.
		DesktopPlatform.GetSingleton()->OpenDirectoryDialog(FSlateApplication::Get().FindBestParentWindowHandleForDialogs(nullptr),
			TEXT("Select a directory"), DemoSavePath, DemoSavePath);
	}

	TSharedRef<SWidget> MakeDemoTabs()
	{
		return SNew(Quill::Tab)
			.TabNames(TArray<FString>{TEXT("Tab1"), TEXT("Tab2")})
			.TabContents(TArray<TArray<TSharedRef<SWidget>>>{{MakeDemoInfoLabel(TEXT("Tab1Content"))}, {MakeDemoInfoLabel(TEXT("Tab2Content"))}});
	}
}

void OpenQuillDemoSuite()
{
	if (DemoWindow) return;
	const TSharedRef<SWindow> Window = SNew(SWindow)
		.Title(FText::FromString(TEXT("Quill Demo Suite")))
		.ClientSize(FVector2D(900.0, 840.0))
		.HasCloseButton(true)
		.SupportsMaximize(true)
		.SupportsMinimize(true);
	Window->SetContent(BuildQuillDemoContent());
	DemoWindow = FSlateApplication::Get().AddWindow(Window, true);
}

TSharedRef<SWidget> BuildQuillDemoContent()
{
	return SNew(SBorder).BorderImage(FAppStyle::Get().GetBrush(TEXT("ToolPanel.GroupBorder")))[
		SNew(Quill::Section).Title(TEXT("This is a Section with a HeaderTitle"))
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("This is a Dropdown"))
			.Options_Lambda([]() { return TArray<FString>{TEXT("Item1"), TEXT("Item2"), TEXT("Item3")}; })
			.SelectedIndex_Lambda([]() { return DemoSelectedItem; })
			.OnSelectionChanged_Lambda([](int32 Index) { DemoSelectedItem = Index; })]
		+ Quill::Section::Slot()[SNew(Quill::Row).Label(TEXT("This a Row with a Label (Using Different RowLayout Options)"))
			+ Quill::Row::FillSlot()[SNew(Quill::Button).Text(TEXT("Button1"))]
			+ Quill::Row::IconSlot()[SNew(Quill::Button).Text(TEXT("2"))]
			+ Quill::Row::RightSlot()[SNew(Quill::Button).Text(TEXT("Button3"))]]
		+ Quill::Section::Slot()[SNew(Quill::Vector2Field).Label(TEXT("Vector2Field"))]
		+ Quill::Section::Slot()[SNew(Quill::Vector3Field).Label(TEXT("Vector3Field"))]
		+ Quill::Section::Slot()[MakeDemoObjectRow()]
		+ Quill::Section::Slot()[SNew(Quill::Row).Label(TEXT("This a Row with a Confirm Popup"))
			+ Quill::Row::FillSlot().FillWidth(1.0f)[SAssignNew(DemoPopupButton, Quill::Button)
				.Text(TEXT("Create Popup"))
				.OnClicked_Lambda([]() { ShowQuillDemoPopup(DemoPopupButton.ToSharedRef()); })]]
		+ Quill::Section::Slot()[MakeDemoMessageTypeRow()]
		+ Quill::Section::Slot()[SNew(Quill::InfoLabel).Label(TEXT("This is an InfoLabel"))]
		+ Quill::Section::Slot()[MakeDemoListView()]
		+ Quill::Section::Slot()[SNew(Quill::Row).Label(TEXT("This a Numeric field ->"))
			+ Quill::Row::FillSlot()[SNew(Quill::NumericField<float>)
				.MinValue(1.0f)
				.MaxValue(1000.0f)
				.Value_Lambda([]() { return DemoNumericValue; })
				.OnValueChanged_Lambda([](float Value) { DemoNumericValue = Value; })]]
		+ Quill::Section::Slot()[SNew(Quill::PathPicker)
			.Label(TEXT("Save Path"))
			.ToolTip(TEXT("Choose a file path for saving"))
			.Path_Lambda([]() { return DemoSavePath; })
			.OnBrowse_Lambda([]() { BrowseDemoSavePath(); })
			.OnPathCommitted_Lambda([](const FString& Text, ETextCommit::Type Kind) {
				if (Kind != ETextCommit::Default) DemoSavePath = Text;
			})]
		+ Quill::Section::Slot()[MakeDemoTabs()]];
}

void ShowQuillDemoPopup(const TSharedRef<SWidget>& Parent)
{
	// Kept by nobody: each click makes a new one, which closes itself on either answer.
	const TSharedRef<Quill::ConfirmPopup> Popup = SNew(Quill::ConfirmPopup)
		.Message(TEXT("This is a popup, Press yes or no"))
		.ConfirmText(TEXT("Yes"))
		.CancelText(TEXT("No"))
		.OnConfirm_Lambda([]() {})
		.OnCancel_Lambda([]() {});
	Popup->Show(Parent);
}
