// The review of takes: the selection, the recordings filter and the focal length under review.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorIdentifierStructs.h"

class VANTORRUNTIME_API FReviewTools
{
public:
	// Show only the recordings of the current level.
	bool ShouldFilterRecordings() const { return bFilterRecordings; }
	void ToggleRecordingsFilter() { bFilterRecordings = !bFilterRecordings; }
	bool ShouldChangeMap() const { return bChangeMap; }
	// The take was recorded in the world the system works in (its first stored level is that
	// world's path); false without stored levels or a valid world.
	bool ShouldRecordingBeVisible(const FVantorIdentifier& ID) const;
	// The take under review: the selected one while recording additively or in additive mode,
	// otherwise only while the editor's review UI is shown (there is none without the editor
	// module); 0 when none.
	FVantorIdentifier GetReviewSequence() const;
	// Opens the level of the selected take when a selection asked for it, and clears the request.
	void ChangeMapOnSelectRecording();
	void ResetPreview() { bFocalLengthPreview = false; }
	// Exactly one recording becomes the one under review; refused while the core records.
	bool NotifySelectionChange(const TArray<FVantorIdentifier>& Recordings, bool bPrompt);
	TArray<FVantorIdentifier> GetSelectedRecordings() const { return SelectedRecordings; }
	// The operator's focal length for review, with the one the camera showed at that moment.
	void SetReviewedFocalLength(float FocalLength);
	// The operator's focal length when one is set, else the camera's (which is then kept).
	float GetReviewedFocalLength();
	// Written so that a focal length that is not a number never counts as a change.
	bool IsFLChanged() const
	{
		return bFocalLengthPreview && (ReviewedFocalLength < CoreFocalLength || ReviewedFocalLength > CoreFocalLength);
	}

private:
	void SetReviewSequence(FVantorIdentifier Recording);

	FVantorIdentifier ReviewRecordingID;
	TArray<FVantorIdentifier> SelectedRecordings;
	bool bFilterRecordings = false;
	bool bChangeMap = false;
	bool bFocalLengthPreview = false;
	float ReviewedFocalLength = 0.0f;
	// The focal length in effect when the reviewed one was set.
	float CoreFocalLength = 0.0f;
};
