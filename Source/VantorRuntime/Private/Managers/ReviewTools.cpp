#include "Review/ReviewTools.h"

#include "VantorFunctions.h"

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
