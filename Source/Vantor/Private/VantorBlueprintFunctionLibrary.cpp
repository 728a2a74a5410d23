#include "VantorBlueprintFunctionLibrary.h"

#include "Converters/SceneConverters.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/ProjectRecords.h"

FPlatformTarget UVCamFunctions::GetFocusTarget()
{
	Tessaly::FocusSettings Focus;
	Tessaly::API::CAM_GetFocusSettings(&Focus);
	return SceneObjectToPlatformTarget(Focus.FocusTarget);
}

FPlatformTarget UVCamFunctions::GetPlatformTarget()
{
	Tessaly::PlatformSettings Platforming;
	Tessaly::API::TRACK_GetPlatformTarget(&Platforming);
	return SceneObjectToPlatformTarget(Platforming.PlatformTarget);
}
