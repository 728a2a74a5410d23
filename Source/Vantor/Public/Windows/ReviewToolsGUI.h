// The operator window's review panel: the review page's UMG panel, made from the plug-in's
// content and made again with the level, the sections of the take under review, the handles of
// the widgets the editor refreshes when the core's takes or equipment change, and the core's
// shot-tracking buffer of the reviewed take.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"
#include "Widgets/Layout/SWidgetSwitcher.h"

class SWidget;
class UEditorUtilityWidget;
class UUserWidget;
class UWorld;
enum class EMapChangeType : uint8;
namespace Quill { class Dropdown; class ListView; }
namespace Tessaly { struct ShotTrackingData; }

DECLARE_DELEGATE_OneParam(FOnRecordingIDSelected, int32);

class VANTOR_API FReviewToolsGUI
{
public:
	FReviewToolsGUI();
	~FReviewToolsGUI();
	FReviewToolsGUI(const FReviewToolsGUI&) = delete;
	FReviewToolsGUI& operator=(const FReviewToolsGUI&) = delete;

	// A companion app's review selection, handed on to the UMG panel.
	FOnRecordingIDSelected OnRecordingIDSelected;
	const FString ReviewPanelClassPath = TEXT("/Vantor/VantorReviewPanel.VantorReviewPanel_c");

	// The "Select Review Clip" section: a new UMG panel, or a notice while a take records.
	TSharedRef<SWidget> Construct();
	// The review sections of one selected take; each call builds new widgets.
	TSharedRef<SWidget> BuildClipInformationSection();
	TSharedRef<SWidget> BuildShotTrackingSection();
	TSharedRef<SWidget> BuildCustomPropertiesSection();
	TSharedRef<SWidget> BuildSmoothingSection();
	TSharedRef<SWidget> BuildExportSection();
	// The export's image settings for JPG (width and quality) and PNG (width).
	TSharedRef<SWidget> BuildJpgImageSettings();
	TSharedRef<SWidget> BuildPngImageSettings();
	// The recordings selected for review; 0 when none.
	int32 GetNumSelectedRecordings() const;

	// The custom properties' rows and the camera, format and lens dropdowns.
	void RefreshDropdowns();
	// The shot-tracking data of the first selected take.
	void RefreshShotTrackingData();
	// The UMG panel reloads the take's rating.
	void ReloadRating();
	// The UMG panel selects the take; nothing for 0.
	void SetRecordingID(int32 RecordingID);

	// None until the panel builds them.
	TSharedPtr<Quill::ListView> CustomPropertiesListView;
	TSharedPtr<Quill::Dropdown> ReviewCameraDropdown;
	TSharedPtr<Quill::Dropdown> ReviewFormatDropdown;
	TSharedPtr<Quill::Dropdown> ReviewLensDropdown;
	TSharedPtr<Quill::Dropdown> CheckpointDropdown;
	// True from the UMG panel's destruction until it is made again.
	bool bRecreateReviewWidget = false;
	// The switcher slot that shows the UMG panel; set by Construct.
	SWidgetSwitcher::FSlot* ReviewWidgetSlot = nullptr;
	TSubclassOf<UEditorUtilityWidget> ReviewEditorUtilityWidget;
	// The UMG panel; collected with its world, so checked before every call.
	TWeakObjectPtr<UUserWidget> UserWidget;
	FDelegateHandle MapChangedHandle;
	Tessaly::ShotTrackingData* ShotTrackingBuffer = nullptr;

private:
	// The UMG panel of the content's class in the current world; false when there is none.
	bool CreateReviewWidget();
	void DestroyReviewWidget();
	void RecreateReviewWidget();
	void HandleMapChanged(UWorld* World, EMapChangeType ChangeType);
	static void ApplySearchFieldStyle(UUserWidget& Widget);
	// Links the first selected take to the product's checkpoint of that dropdown entry; 0 clears it.
	void SelectCheckpoint(int32 Option);
	// A cell of the custom properties' table: the row's property in that column.
	TSharedRef<SWidget> MakeCustomPropertyCell(int32 Row, FName Column);

	FDelegateHandle SessionStartupHandle;
	FDelegateHandle SessionShutdownHandle;
	FDelegateHandle PreExitHandle;
	FDelegateHandle DestroyReviewWidgetHandle;
};
