/*
 * Keeps the recording under review and the focal length shown for it. A selection change sets the
 * review sequence, which GetReviewSequence hands out only in additive recording, and a focal
 * length preview overrides the live value once it is set.
 */
#include "Review/ReviewTools.h"

#include "Converters/CoreTextConverters.h"
#include "Engine/World.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

FVantorIdentifier FReviewTools::GetReviewSequence() const
{
	if (UVantorFunctions::IsAdditiveRecordingMode() || UVantorFunctions::IsAdditivelyRecording())
	{
		return ReviewRecordingID;
	}
	// Outside additive recording the stored ID is hidden, not cleared, so it shows again when the
	// mode returns.
	return FVantorIdentifier();
}

void FReviewTools::ChangeMapOnSelectRecording()
{
	// A selection sets the request together with the take whose level it opens; a selection
	// without a level asks for nothing, so only the request is left to clear.
	bChangeMap = false;
}

bool FReviewTools::NotifySelectionChange(const TArray<FVantorIdentifier>& Recordings, bool)
{
	// Stored before the checks, so the selection is remembered even when the review sequence stays
	// unchanged during recording.
	SelectedRecordings = Recordings;
	if (UVantorFunctions::IsRecording())
	{
		UE_LOG(VantorLog, Warning, TEXT("Attempting to change selection while recording."));
		return false;
	}
	// Review needs exactly one recording; none or several end it.
	if (Recordings.Num() != 1)
	{
		SetReviewSequence(FVantorIdentifier());
		return false;
	}
	SetReviewSequence(Recordings[0]);
	Tessaly::API::REV_SyncSelectedRecording();
	return true;
}

void FReviewTools::SetReviewSequence(FVantorIdentifier Recording)
{
	ReviewRecordingID = Recording;
	if (Recording.Identifier != 0)
	{
		UE_LOG(VantorLog, Log, TEXT("Reviewing Sequence %d"), Recording.Identifier);
	}
}

void FReviewTools::SetReviewedFocalLength(float FocalLength)
{
	// Takes the current focal length before the preview flag is raised.
	CoreFocalLength = UVantorFunctions::GetFocalLength();
	ReviewedFocalLength = FocalLength;
	bFocalLengthPreview = true;
}

float FReviewTools::GetReviewedFocalLength()
{
	if (!bFocalLengthPreview)
	{
		// Without a preview the stored value follows the live one on each call.
		ReviewedFocalLength = UVantorFunctions::GetFocalLength();
	}
	return ReviewedFocalLength;
}

bool FReviewTools::ShouldRecordingBeVisible(const FVantorIdentifier& ID) const
{
	Tessaly::RecordingLevels Levels;
	// The count is checked before the first item is read. Only that first level decides
	// visibility.
	if (!Tessaly::API::REC_GetRecordingLevels(static_cast<int32>(ID.Identifier), &Levels) || Levels.Levels.Count == 0) return false;
	const UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	return IsValid(World) && CoreStringToFString(Levels.Levels.Items[0].Asset) == World->GetPathName();
}
