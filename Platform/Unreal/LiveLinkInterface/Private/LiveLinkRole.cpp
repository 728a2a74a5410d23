#include "LiveLinkRole.h"

bool ULiveLinkRole::InitializeBlueprintData(const FLiveLinkSubjectFrameData&, FLiveLinkBlueprintDataStruct&) const
{
	return false;
}
