// UOpenColorIOConfiguration: an asset naming an OpenColorIO configuration file and the colour
// spaces of it that the project uses. The file is read and checked by the OpenColorIO library.
#pragma once

#include "Engine/EngineTypes.h"
#include "OpenColorIOColorSpace.h"
#include "UObject/Object.h"

#include <memory>

#include "OpenColorIOConfiguration.generated.h"

struct FColor;
struct FOpenColorIOConversion;
struct FOpenColorIOLoadedConfig;

namespace UE::StandIn
{
	// What the engine's colour-conversion shader does, in the engine's two steps: the
	// conversion's resources are found on the game thread, and the pass converts pixels with them
	// on the render thread. The library's CPU processor converts each value decoded from its
	// colour space's 8-bit encoding (sRGB's transfer for a linear space, the code values for any
	// other) and encodes it in the destination's; alpha stays.
	// Null (said once per reload of the configuration) when the settings name no loaded
	// configuration or colour spaces it cannot convert between.
	OPENCOLORIO_API std::shared_ptr<const FOpenColorIOConversion> FindColorConversion(const FOpenColorIOColorConversionSettings& Settings);
	// Any thread: Count pixels of Source converted into Destination, which may be Source itself.
	OPENCOLORIO_API void ConvertColors(const FOpenColorIOConversion& Conversion, const FColor* Source, FColor* Destination, int32 Count);
	// Both steps on the pixels in place; false, leaving them as they were, without a conversion.
	OPENCOLORIO_API bool ApplyColorConversion(const FOpenColorIOColorConversionSettings& Settings, TArray<FColor>& Pixels);
}

UCLASS(BlueprintType)
class OPENCOLORIO_API UOpenColorIOConfiguration : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Config", meta = (FilePathFilter = "ocio", RelativeToGameDir))
	FFilePath ConfigurationFile;

	UPROPERTY(EditAnywhere, Category = "ColorSpace")
	TArray<FOpenColorIOColorSpace> DesiredColorSpaces;

	// Reads and checks the configuration file, then gives each desired colour space the file's
	// index and family; one the file lacks keeps its entry with INDEX_NONE. A file that is
	// missing or fails the check is said in the log and leaves the colour spaces as they were.
	void ReloadExistingColorspaces(bool bForce = false);

	// Whether the last reload read a valid file.
	bool IsLoaded() const { return Loaded != nullptr; }

private:
	friend std::shared_ptr<const FOpenColorIOConversion> UE::StandIn::FindColorConversion(const FOpenColorIOColorConversionSettings&);

	std::shared_ptr<FOpenColorIOLoadedConfig> Loaded;
	// A conversion that cannot be made is said once per reload, not once per frame.
	bool bSaidConversionUnavailable = false;
};

