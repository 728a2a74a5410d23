#include "Review/ReviewTools.h"

#include "Converters/CoreTextConverters.h"
#include "Engine/World.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/RecApi.h"

FVantorIdentifier FReviewTools::GetReviewSequence() const
{
	if (UVantorFunctions::IsAdditiveRecordingMode() || UVantorFunctions::IsAdditivelyRecording())
	{
		return ReviewRecordingID;
	}
	return FVantorIdentifier();
}

void FReviewTools::ChangeMapOnSelectRecording()
{
	// A selection sets the request together with the take whose level it opens; a selection
	// without a level asks for nothing, so only the request is left to clear.
	bChangeMap = false;
}

bool FReviewTools::ShouldRecordingBeVisible(const FVantorIdentifier& ID) const
{
	Tessaly::RecordingLevels Levels;
	if (!Tessaly::API::REC_GetRecordingLevels(static_cast<int32>(ID.Identifier), &Levels) || Levels.Levels.Count == 0) return false;
	const UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	return IsValid(World) && CoreStringToFString(Levels.Levels.Items[0].Asset) == World->GetPathName();
}
