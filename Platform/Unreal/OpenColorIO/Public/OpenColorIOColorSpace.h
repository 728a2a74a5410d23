// The colour-space records of the engine's OpenColorIO integration: a colour space of a
// configuration, a conversion between two of them and a viewport's display configuration.
#pragma once

#include "UObject/Class.h"

#include "OpenColorIOColorSpace.generated.h"

class UOpenColorIOConfiguration;

USTRUCT(BlueprintType)
struct OPENCOLORIO_API FOpenColorIOColorSpace
{
	GENERATED_BODY()

	FOpenColorIOColorSpace() = default;
	FOpenColorIOColorSpace(const FString& InColorSpaceName, int32 InColorSpaceIndex, const FString& InFamilyName)
		: ColorSpaceName(InColorSpaceName), ColorSpaceIndex(InColorSpaceIndex), FamilyName(InFamilyName)
	{
	}

	UPROPERTY(VisibleAnywhere, Category = ColorSpace)
	FString ColorSpaceName;

	// The colour space's index in its configuration file; INDEX_NONE when the file lacks it.
	UPROPERTY()
	int32 ColorSpaceIndex = INDEX_NONE;

	UPROPERTY()
	FString FamilyName;

	void Reset() { *this = FOpenColorIOColorSpace(); }

	bool operator==(const FOpenColorIOColorSpace& Other) const { return ColorSpaceName == Other.ColorSpaceName; }
};

USTRUCT(BlueprintType)
struct OPENCOLORIO_API FOpenColorIOColorConversionSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = ColorSpace)
	UOpenColorIOConfiguration* ConfigurationSource = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = ColorSpace)
	FOpenColorIOColorSpace SourceColorSpace;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = ColorSpace)
	FOpenColorIOColorSpace DestinationColorSpace;

	void Reset()
	{
		ConfigurationSource = nullptr;
		SourceColorSpace.Reset();
		DestinationColorSpace.Reset();
	}
};

USTRUCT(BlueprintType)
struct OPENCOLORIO_API FOpenColorIODisplayConfiguration
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = ColorSpace)
	bool bIsEnabled = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = ColorSpace)
	FOpenColorIOColorConversionSettings ColorConfiguration;
};
