#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

FVantorIdentifier UVantorFunctions::GetCurrentDisplayedRecording()
{
	return FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetReviewSequence();
}

bool UVantorFunctions::IsReviewingSequence()
{
	return GetCurrentDisplayedRecording().Identifier != 0;
}
