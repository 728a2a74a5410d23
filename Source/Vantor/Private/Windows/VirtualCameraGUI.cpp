#include "Windows/VirtualCameraGUI.h"

#include "Vantor/LevelEditorModuleName.h"
#include "Brushes/SlateColorBrush.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillTab.h"

namespace
{
	const FSlateColorBrush OperatorWindowBackgroundBrush(FLinearColor(0.3f, 0.3f, 0.3f, 0.5f));
}

FVirtualCameraGUI::FVirtualCameraGUI()
{
	FVantorRuntimeDelegates::OnFormatChanged.BindRaw(this, &FVirtualCameraGUI::HandleFormatChanged);
	LensChangedHandle = FVantorRuntimeDelegates::OnLensChanged.AddRaw(this, &FVirtualCameraGUI::HandleLensChanged);
	FVantorRuntimeDelegates::OnMasterSequenceChanged.BindRaw(this, &FVirtualCameraGUI::HandleMasterSequenceChanged);
}

FVirtualCameraGUI::~FVirtualCameraGUI()
{
	// At shut-down the level editor may have gone before the window: its subscriptions went with it.
	if (MapChangedHandle.IsValid() && FModuleManager::Get().IsModuleLoaded(LevelEditorModuleName))
	{
		FModuleManager::GetModuleChecked<FLevelEditorModule>(LevelEditorModuleName).OnMapChanged().Remove(MapChangedHandle);
	}
	FVantorRuntimeDelegates::OnFormatChanged.Unbind();
	FVantorRuntimeDelegates::OnLensChanged.Remove(LensChangedHandle);
	FVantorRuntimeDelegates::OnMasterSequenceChanged.Unbind();
}

TSharedRef<SDockTab> FVirtualCameraGUI::SpawnTab()
{
	const TArray<FString> PageNames = {TEXT("Operator Main"), TEXT("Review")};
	const TArray<TSharedRef<SWidget>> OperatorPage = {
		MakeCameraPositionSection(), MakeCameraMovementSection(), MakeCameraSettingsSection(), SnapshotGUI.BuildSnapshotsSection(), MakeRecordingSection()};

	const TSharedRef<SWidget> ReviewPanel = Construct();
	const TSharedRef<SWidget> ReviewDetails = SNew(SWidgetSwitcher).WidgetIndex_Lambda([this]() { return GetReviewDetailsIndex(); })
		+ SWidgetSwitcher::Slot()[SNullWidget::NullWidget]
		+ SWidgetSwitcher::Slot()[SNew(Quill::Section)
			+ Quill::Section::Slot()[BuildClipInformationSection()]
			+ Quill::Section::Slot()[BuildShotTrackingSection()]
			+ Quill::Section::Slot()[BuildCustomPropertiesSection()]
			+ Quill::Section::Slot()[BuildSmoothingSection()]
			+ Quill::Section::Slot()[BuildExportSection()]]
		+ SWidgetSwitcher::Slot()[BuildExportSection()];
	const TArray<TSharedRef<SWidget>> ReviewPage = {ReviewPanel, ReviewDetails};

	const TSharedRef<SWidget> Pages = SNew(Quill::Tab)
		.TabNames(PageNames)
		.TabContents(TArray<TArray<TSharedRef<SWidget>>>{OperatorPage, ReviewPage})
		.TabsEnabled_Lambda([this]() { return ArePageButtonsEnabled(); })
		.ScrollToStartOnTabClick(true)
		.ActiveIndex_Lambda([this]() { return GetActivePageIndex(); })
		.OnTabChanged_Raw(this, &FVirtualCameraGUI::HandleTabChanged);

	return SNew(SDockTab).TabRole(ETabRole::NomadTab)
		[
			SNew(SBorder)
			.BorderImage(&OperatorWindowBackgroundBrush)
			.BorderBackgroundColor(FLinearColor(0.2f, 0.2f, 0.2f, 1.0f))
			.OnMouseButtonDown_Lambda([](const FGeometry&, const FPointerEvent&) { return FReply::Handled(); })
			.OnMouseButtonUp_Lambda([](const FGeometry&, const FPointerEvent&) { return FReply::Handled(); })
			[
				Pages
			]
		];
}

void FVirtualCameraGUI::HandleFormatChanged(FVantorIdentifier /*Format*/)
{
	if (CameraDropdown) CameraDropdown->RefreshOptions();
	if (FormatDropdown) FormatDropdown->RefreshOptions();
}

void FVirtualCameraGUI::HandleLensChanged(FVantorAssetIdentifier /*Lens*/)
{
	if (LensDropdown) LensDropdown->RefreshOptions();
}

int32 FVirtualCameraGUI::GetActivePageIndex() const { return UVantorFunctions::IsUIInReviewMode() ? 1 : 0; }

bool FVirtualCameraGUI::ArePageButtonsEnabled() const { return !UVantorFunctions::IsRecording(); }

void FVirtualCameraGUI::HandleTabChanged(int32 PageIndex)
{
	if (UVantorFunctions::IsRecording()) return;
	if (PageIndex == 1) UVantorFunctions::SetAdditiveRecordingMode(false);
	UVCamFunctions::SetReviewMode(PageIndex == 1);
	for (const TSharedPtr<Quill::Dropdown>& Dropdown : {FormatDropdown, LensDropdown, CameraDropdown})
	{
		if (Dropdown) Dropdown->RefreshOptions();
	}
	RefreshDropdowns();
}

int32 FVirtualCameraGUI::GetReviewDetailsIndex() const
{
	const int32 Selected = GetNumSelectedRecordings();
	return Selected <= 0 ? 0 : Selected == 1 ? 1 : 2;
}

bool FVirtualCameraGUI::IsMetadataDriveActive()
{
	return FVantorRuntimeBehaviour::GetInstance()->IsReceivingMetadata() && UVantorFunctions::GetHUDSettings().bOverrideVantorViewport;
}

FString FVirtualCameraGUI::MetadataDriveToolTip(const TCHAR* Plain)
{
	return IsMetadataDriveActive() ? FString(Plain) + TEXT(" (Disabled whilst evaluating a Metadata track)") : FString(Plain);
}
