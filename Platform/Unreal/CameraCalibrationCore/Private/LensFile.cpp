#include "LensFile.h"

bool ULensFile::EvaluateNodalPointOffset(float InFocus, float InZoom, FNodalPointOffset& OutEvaluatedValue) const
{
	return UE::StandIn::LensTables::GetPoint(NodalOffsetTable.FocusPoints, InFocus, InZoom, OutEvaluatedValue, UE_KINDA_SMALL_NUMBER);
}
