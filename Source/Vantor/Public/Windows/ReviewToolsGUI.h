// The state of the operator window's review panel: its review widget and its dropdowns, which the
// editor refreshes when the core's takes or equipment change, and the review page's sections.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "UObject/WeakObjectPtr.h"

class SWidget;
namespace Quill { class Dropdown; }

DECLARE_DELEGATE_OneParam(FOnSetRecordingID, uint32);

class VANTOR_API FReviewToolsGUI
{
public:
	// Passes a companion app's review selection on to the review widget.
	FOnSetRecordingID OnSetRecordingID;

	// The "Select Review Clip" section: the review widget, or a notice while a take records.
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

	// The panel's camera, format and lens dropdowns.
	void RefreshDropdowns();
	// The checkpoints of the take selected for review.
	void RefreshShotTrackingData();
	// The review widget reloads the take's rating.
	void ReloadRating();

	// None until the panel builds them.
	TWeakObjectPtr<UObject> ReviewWidget;
	TSharedPtr<Quill::Dropdown> ReviewCameraDropdown;
	TSharedPtr<Quill::Dropdown> ReviewFormatDropdown;
	TSharedPtr<Quill::Dropdown> ReviewLensDropdown;
	TSharedPtr<Quill::Dropdown> CheckpointDropdown;
};
