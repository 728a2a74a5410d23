#include "Roles/LiveLinkCameraRole.h"

bool ULiveLinkCameraRole::InitializeBlueprintData(const FLiveLinkSubjectFrameData& InSourceData, FLiveLinkBlueprintDataStruct& OutBlueprintData) const
{
	FLiveLinkCameraBlueprintData* BlueprintData = OutBlueprintData.Cast<FLiveLinkCameraBlueprintData>();
	const FLiveLinkCameraStaticData* StaticData = InSourceData.StaticData.Cast<FLiveLinkCameraStaticData>();
	const FLiveLinkCameraFrameData* FrameData = InSourceData.FrameData.Cast<FLiveLinkCameraFrameData>();
	if (!BlueprintData || !StaticData || !FrameData) return false;
	BlueprintData->StaticData = *StaticData;
	BlueprintData->FrameData = *FrameData;
	return true;
}
