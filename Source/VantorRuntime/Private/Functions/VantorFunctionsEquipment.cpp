#include "VantorFunctions.h"

#include "Converters/CoreTextConverters.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/PkgApi.h"

using namespace Tessaly::API;

namespace
{
	Tessaly::CameraSettings ReadCameraSettings()
	{
		Tessaly::CameraSettings Settings;
		CAM_GetCameraSettings(&Settings);
		return Settings;
	}
}

FVantorAssetIdentifier UVantorFunctions::GetEquippedLens()
{
	return CoreAssetIdentifierToFVantorAssetIdentifier(ReadCameraSettings().LensProfile);
}

FVantorAssetIdentifier UVantorFunctions::GetEquippedCamera()
{
	return CoreAssetIdentifierToFVantorAssetIdentifier(ReadCameraSettings().CameraProfile);
}

FVantorIdentifier UVantorFunctions::GetEquippedFormat()
{
	FVantorIdentifier Format;
	Format.Identifier = ReadCameraSettings().OutputFormat;
	return Format;
}

void UVantorFunctions::GetOutputColorSpace(FColorProfileSettings& OutputColorSpace)
{
	String Name;
	PKG_GetOutputColorSpace(&Name);
	OutputColorSpace.ColorSpaceName = CoreStringToFString(Name);
}

void UVantorFunctions::SetOutputColorSpace(FColorProfileSettings OutputColorSpace)
{
	PKG_SetOutputColorSpace(FStringToCoreString(OutputColorSpace.ColorSpaceName));
}
