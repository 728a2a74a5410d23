// The review of takes: the selection, the take under review, the recordings filter, the focal
// length under review, and opening the level a selected take was recorded in.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorIdentifierStructs.h"

// A level's path as the review tools and snapshots compare them: without the play-in-editor
// instance prefix ("UEDPIE_<n>_") and without the object name after the first '.'.
VANTORRUNTIME_API bool NormalizeLevelPath(FString& Path);

class VANTORRUNTIME_API FReviewTools
{
public:
	// Show only the recordings of the current level.
	bool ShouldFilterRecordings() const { return bFilterRecordings; }
	void ToggleRecordingsFilter() { bFilterRecordings = !bFilterRecordings; }
	bool ShouldChangeMap() const { return bChangeMap; }
	// The take was recorded in the level open now (both paths normalised); false without stored
	// levels or a valid world.
	bool ShouldRecordingBeVisible(const FVantorIdentifier& ID) const;
	// The take under review: the selected one while additive recording is on, otherwise only
	// while the operator UI shows its review page; 0 when none. Without a selected take the
	// answer is none either way, found in place: the read-outs ask every frame.
	FVantorIdentifier GetReviewSequence() const { return ReviewSequence.Identifier == 0 ? ReviewSequence : GetSelectedReviewSequence(); }
	// Opens the level of the selected take, which a selection asked for; clears the request.
	void ChangeMapOnSelectRecording();
	void ResetPreview() { bReviewedFocalLengthSet = false; }
	// Refused while the core records, before anything else; exactly one recording becomes the
	// one under review, asking (with bPrompt) to open its level when another one is open.
	bool NotifySelectionChange(const TArray<FVantorIdentifier>& Recordings, bool bPrompt);
	TArray<FVantorIdentifier> GetSelectedRecordings() const { return SelectedRecordings; }
	// Closes the Sequencer editors of the reviewed take's sequence and of the master sequence.
	void CloseSequencerForMasterAndReviewSequence();
	// The operator's focal length for review, with the one the camera showed at that moment.
	void SetReviewedFocalLength(float FocalLength);
	// The operator's focal length when one is set, else the camera's (which is then kept).
	float GetReviewedFocalLength();
	// Written so that a focal length that is not a number never counts as a change.
	bool IsFLChanged() const
	{
		return bReviewedFocalLengthSet && (ReviewedFocalLength < FocalLengthAtOverride || ReviewedFocalLength > FocalLengthAtOverride);
	}

private:
	// The selected take while it is under review, else none.
	FVantorIdentifier GetSelectedReviewSequence() const;
	void SetReviewSequence(FVantorIdentifier Recording);

	FVantorIdentifier ReviewSequence;
	TArray<FVantorIdentifier> SelectedRecordings;
	bool bFilterRecordings = false;
	bool bChangeMap = false;
	bool bReviewedFocalLengthSet = false;
	float ReviewedFocalLength = 0.0f;
	// The focal length in effect when the reviewed one was set.
	float FocalLengthAtOverride = 0.0f;
};
