// The state of the operator window's review panel: its review widget and its dropdowns, which the
// editor refreshes when the core's takes or equipment change.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "UObject/WeakObjectPtr.h"

namespace Quill { class Dropdown; }

DECLARE_DELEGATE_OneParam(FOnSetRecordingID, uint32);

class VANTOR_API FReviewToolsGUI
{
public:
	// Passes a companion app's review selection on to the review widget.
	FOnSetRecordingID OnSetRecordingID;

	// The panel's camera, format and lens dropdowns.
	void RefreshDropdowns();
	// The checkpoints of the take selected for review.
	void RefreshShotTrackingData();
	// The review widget reloads the take's rating.
	void ReloadRating();

	// None until the panel builds them.
	TWeakObjectPtr<UObject> ReviewWidget;
	TSharedPtr<Quill::Dropdown> CameraDropdown;
	TSharedPtr<Quill::Dropdown> FormatDropdown;
	TSharedPtr<Quill::Dropdown> LensDropdown;
	TSharedPtr<Quill::Dropdown> CheckpointDropdown;
};
