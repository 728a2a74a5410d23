/*
 * Reads and checks the configuration file, publishes it in Loaded, then refreshes the index and
 * family of each desired color space. A failed load clears Loaded, so conversions stop rather than
 * go on with the earlier file. Exceptions from loading end in LoadCheckedConfig, which turns them
 * into null and a message.
 */
#include "OpenColorIOConfiguration.h"

#include "HAL/FileManager.h"
#include "OpenColorIOLoadedConfig.h"
#include "OpenColorIOLog.h"

DEFINE_LOG_CATEGORY(LogOpenColorIO);

namespace
{
	namespace OCIO = OCIO_NAMESPACE;

	// Null, with the library's reason, when the file cannot be read or fails its check.
	OCIO::ConstConfigRcPtr LoadCheckedConfig(const FString& Filename, FString& OutFailure)
	{
		try
		{
			OCIO::ConstConfigRcPtr Config = OCIO::Config::CreateFromFile(TCHAR_TO_UTF8(*Filename));
			Config->validate();
			return Config;
		}
		catch (const std::exception& Error)
		{
			OutFailure = UTF8_TO_TCHAR(Error.what());
			return nullptr;
		}
	}
}

void UOpenColorIOConfiguration::ReloadExistingColorspaces(bool)
{
	const FString Filename = IFileManager::Get().ConvertToAbsolutePathForExternalAppForRead(*ConfigurationFile.FilePath);
	// Cleared on every reload, so a conversion that still fails is logged once more.
	bSaidConversionUnavailable = false;
	FString Failure;
	OCIO::ConstConfigRcPtr Config = LoadCheckedConfig(Filename, Failure);
	if (!Config)
	{
		Loaded.reset();
		UE_LOG(LogOpenColorIO, Warning, TEXT("Could not load the OpenColorIO configuration %s: %s"), *Filename, *Failure);
		return;
	}
	Loaded = std::make_shared<FOpenColorIOLoadedConfig>(Config);
	for (FOpenColorIOColorSpace& ColorSpace : DesiredColorSpaces)
	{
		const FTCHARToUTF8 Name(*ColorSpace.ColorSpaceName);
		OCIO::ConstColorSpaceRcPtr Found = Config->getColorSpace(Name.Get());
		if (!Found)
		{
			ColorSpace.ColorSpaceIndex = INDEX_NONE;
			UE_LOG(LogOpenColorIO, Warning, TEXT("The OpenColorIO configuration %s has no color space %s."), *Filename, *ColorSpace.ColorSpaceName);
			continue;
		}
		// The lookup also accepts a role name, so the index is asked for by the found space's own
		// name.
		ColorSpace.ColorSpaceIndex = Config->getIndexForColorSpace(Found->getName());
		ColorSpace.FamilyName = UTF8_TO_TCHAR(Found->getFamily());
	}
}
