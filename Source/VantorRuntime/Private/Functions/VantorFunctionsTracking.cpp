#include "VantorFunctions.h"

#include "Converters/CurvePairConverters.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/TrackApi.h"

using namespace Tessaly::API;

EUPlatformMode UVantorFunctions::GetPlatformMode()
{
	Tessaly::PlatformSettings Platform;
	TRACK_GetPlatformTarget(&Platform);
	switch (Platform.PlatformMode)
	{
	case Tessaly::PlatformSettings::NoPlatform: return EUPlatformMode::None;
	case Tessaly::PlatformSettings::FollowLocation: return EUPlatformMode::Location;
	default: return EUPlatformMode::LocationAndRotation;
	}
}

FVector UVantorFunctions::GetZeroLocation()
{
	Tessaly::Vector Position;
	Tessaly::Quaternion Rotation;
	TRACK_GetZeroTransform(&Position, &Rotation);
	return CoreVectorToFVector(Position);
}

bool UVantorFunctions::SetZeroLocation(FVector Position)
{
	FVantorRuntimeBehaviour::GetInstance()->SetHomeActorLocation(Position);
	Tessaly::Vector ZeroPosition;
	Tessaly::Quaternion ZeroRotation;
	TRACK_GetZeroTransform(&ZeroPosition, &ZeroRotation);
	ZeroPosition = FVectorToCoreVector(Position);
	return TRACK_SetZeroTransform(&ZeroPosition, &ZeroRotation);
}

EUApplicationMode UVantorFunctions::GetApplicationMode()
{
	return static_cast<EUApplicationMode>(MAIN_GetApplicationMode());
}
