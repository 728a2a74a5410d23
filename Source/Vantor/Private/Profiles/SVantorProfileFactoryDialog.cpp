#include "Profiles/SVantorProfileFactoryDialog.h"

#include "Editor.h"
#include "Framework/Application/SlateApplication.h"
#include "Styling/AppStyle.h"
#include "VantorFunctions.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SUniformGridPanel.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/Text/STextBlock.h"

#define LOCTEXT_NAMESPACE "VantorProfileFactoryDialog"

void SVantorProfileFactoryDialog::ConstructDialog(int32* InTemplateIndex, bool* InConfirmed, const TSharedPtr<SWindow>& InParentWindow, const FText& DialogText,
	const FString& DropdownLabel)
{
	TemplateIndex = InTemplateIndex;
	bConfirmed = InConfirmed;
	ParentWindow = InParentWindow;
	SelectedIndex = 0;
	ChildSlot
	[
		SNew(SBorder)
		.BorderImage(FAppStyle::GetBrush(TEXT("Menu.Background")))
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot()
			[
				SNew(SBorder)
				.BorderImage(FAppStyle::GetBrush(TEXT("ToolPanel.GroupBorder")))
				.Padding(2.0f)
				[
					SNew(SVerticalBox)
					+ SVerticalBox::Slot().AutoHeight()
					[
						SNew(STextBlock)
						.Text(DialogText)
						.Font(FAppStyle::GetFontStyle(TEXT("NormalFontBold")))
						.AutoWrapText(true)
					]
					+ SVerticalBox::Slot().AutoHeight().Padding(0.0f, 10.0f, 0.0f, 0.0f)
					[
						SNew(STextBlock).Text(FText::FromString(DropdownLabel))
					]
					+ SVerticalBox::Slot().AutoHeight()
					[
						SNew(Quill::Dropdown)
						.Options_Lambda([this] { return GetTemplateOptions(); })
						.SelectedIndex_Lambda([this] { return SelectedIndex; })
						.OnSelectionChanged_Lambda([this](int32 Index) { OnTemplateSelected(Index); })
					]
				]
			]
			+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Right).VAlign(VAlign_Bottom).Padding(8.0f)
			[
				SNew(SUniformGridPanel)
				.SlotPadding(FAppStyle::GetMargin(TEXT("StandardDialog.SlotPadding")))
				.MinDesiredSlotWidth(FAppStyle::GetFloat(TEXT("StandardDialog.MinDesiredSlotWidth")))
				.MinDesiredSlotHeight(FAppStyle::GetFloat(TEXT("StandardDialog.MinDesiredSlotHeight")))
				+ SUniformGridPanel::Slot(0, 0)
				[
					SNew(SButton)
					.HAlign(HAlign_Center)
					.ContentPadding(FAppStyle::GetMargin(TEXT("StandardDialog.ContentPadding")))
					.Text(LOCTEXT("OK", "OK"))
					.OnClicked(this, &SVantorProfileFactoryDialog::OnOkClicked)
				]
				+ SUniformGridPanel::Slot(1, 0)
				[
					SNew(SButton)
					.HAlign(HAlign_Center)
					.ContentPadding(FAppStyle::GetMargin(TEXT("StandardDialog.ContentPadding")))
					.Text(LOCTEXT("Cancel", "Cancel"))
					.OnClicked(this, &SVantorProfileFactoryDialog::OnCancelClicked)
				]
			]
		]
	];
}

void SVantorProfileFactoryDialog::OnTemplateSelected(int32 Index)
{
	SelectedIndex = Index;
	*TemplateIndex = Index;
}

FReply SVantorProfileFactoryDialog::OnOkClicked()
{
	CloseDialog(true);
	return FReply::Handled();
}

FReply SVantorProfileFactoryDialog::OnCancelClicked()
{
	CloseDialog(false);
	return FReply::Handled();
}

void SVantorProfileFactoryDialog::CloseDialog(bool bConfirm)
{
	*bConfirmed = bConfirm;
	if (const TSharedPtr<SWindow> Window = ParentWindow.Pin()) FSlateApplication::Get().RequestDestroyWindow(Window.ToSharedRef());
}

void SVantorLensProfileFactoryDialog::Construct(const FArguments& InArgs)
{
	ConstructDialog(InArgs._TemplateIndex, InArgs._bConfirmed, InArgs._ParentWindow,
		LOCTEXT("LensDialogText", "Select an existing Lens Profile to duplicate it or create a new Lens Profile from scratch"), TEXT("Lens Profile Template"));
}

TArray<FString> SVantorLensProfileFactoryDialog::GetTemplateOptions() const
{
	TArray<FString> Options = {TEXT("None")};
	for (int32 Index = 0; Index < UVantorFunctions::GetNumLenses(); ++Index) Options.Add(UVantorFunctions::GetLens(UVantorFunctions::GetLensIDByIndex(Index)).Name);
	return Options;
}

void SVantorCameraProfileFactoryDialog::Construct(const FArguments& InArgs)
{
	ConstructDialog(InArgs._TemplateIndex, InArgs._bConfirmed, InArgs._ParentWindow,
		LOCTEXT("CameraDialogText", "Select an existing Camera Profile to duplicate it or create a new Camera Profile from scratch"), TEXT("Camera Profile Template"));
}

TArray<FString> SVantorCameraProfileFactoryDialog::GetTemplateOptions() const
{
	TArray<FString> Options = {TEXT("None")};
	for (int32 Index = 0; Index < UVantorFunctions::GetNumCameras(); ++Index) Options.Add(UVantorFunctions::GetCamera(UVantorFunctions::GetCameraIDByIndex(Index)).Name);
	return Options;
}

template <typename DialogType>
bool VantorProfileFactoryDialog::Show(const FText& Title, int32& TemplateIndex, bool& bConfirmed)
{
	TemplateIndex = 0;
	bConfirmed = false;
	const TSharedRef<SWindow> Window = SNew(SWindow).Title(Title).ClientSize(FVector2D(350.0, 160.0)).SupportsMinimize(false).SupportsMaximize(false);
	Window->SetContent(SNew(DialogType).TemplateIndex(&TemplateIndex).bConfirmed(&bConfirmed).ParentWindow(Window));
	GEditor->EditorAddModalWindow(Window);
	return bConfirmed;
}

template bool VantorProfileFactoryDialog::Show<SVantorLensProfileFactoryDialog>(const FText&, int32&, bool&);
template bool VantorProfileFactoryDialog::Show<SVantorCameraProfileFactoryDialog>(const FText&, int32&, bool&);

#undef LOCTEXT_NAMESPACE
