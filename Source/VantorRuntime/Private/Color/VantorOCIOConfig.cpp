#include "Color/VantorOCIOConfig.h"

#include "CoreGlobals.h"
#include "HAL/FileManager.h"
#include "Interfaces/IPluginManager.h"
#include "OpenColorIOConfiguration.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"
#include "VantorFunctions.h"
#include "VantorLog.h"

#include "Tessaly/API/MainApi.h"

const FString VantorOCIOConfig::InputPrefix = TEXT("Input - ");
const FString VantorOCIOConfig::LinearAffix = TEXT("Linear - ");
const FString VantorOCIOConfig::OutputPrefix = TEXT("Output - ");
const FString VantorOCIOConfig::Separator = TEXT(" - ");
const FString VantorOCIOConfig::UnrealDefaultSourceColorSpace = TEXT("Utility - Linear - Rec.709");

namespace
{
	const TCHAR* const OCIOConfigAssetPath = TEXT("/Vantor/Composure/VN_OCIO");
	const TCHAR* const OCIOConfigFileInPlugin = TEXT("/Resources/OpenColorIO/aces_1.0.3/config.ocio");

	// The colour spaces of a configuration asset that lists none of its own.
	const FOpenColorIOColorSpace DefaultOCIOColorSpaces[] = {
		{TEXT("ACES - ACEScg"), 4, TEXT("ACES")},
		{TEXT("Utility - Linear - sRGB"), 130, TEXT("Utility")},
		{TEXT("Input - ARRI - V3 LogC (EI800) - Wide Gamut"), 14, TEXT("Input/ARRI")},
		{TEXT("Input - RED - REDLog3G10 - REDWideGamutRGB"), 63, TEXT("Input/RED")},
		{TEXT("Input - Panasonic - V-Log - V-Gamut"), 54, TEXT("Input/Panasonic")},
		{TEXT("Input - Panasonic - Curve - V-Log"), 55, TEXT("Input/Panasonic")},
		{TEXT("Utility - Linear - Rec.709"), 129, TEXT("Utility")},
		{TEXT("Utility - Linear - Rec.2020"), 128, TEXT("Utility")},
		{TEXT("Utility - Linear - P3-DCI"), 126, TEXT("Utility")},
		{TEXT("Output - Rec.709"), 96, TEXT("Output")},
		{TEXT("Output - Rec.2020"), 95, TEXT("Output")},
		{TEXT("Output - P3-DCI"), 94, TEXT("Output")},
		{TEXT("Output - sRGB"), 98, TEXT("Output")},
	};

	// The plug-in's own configuration file with the default colour spaces, changed in memory only.
	void FillWithDefaultColorSpaces(UOpenColorIOConfiguration& Config)
	{
		const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("Vantor"));
		const FString BaseDir = Plugin ? IFileManager::Get().ConvertToAbsolutePathForExternalAppForRead(*Plugin->GetBaseDir()) : FString();
		Config.ConfigurationFile.FilePath = BaseDir + OCIOConfigFileInPlugin;
		Config.DesiredColorSpaces.Reset();
		for (const FOpenColorIOColorSpace& ColorSpace : DefaultOCIOColorSpaces) Config.DesiredColorSpaces.Add(ColorSpace);
		Config.ReloadExistingColorspaces(false);
	}

	FString ProjectOutputColorSpace()
	{
		FColorProfileSettings Output;
		UVantorFunctions::GetOutputColorSpace(Output);
		return Output.ColorSpaceName;
	}
}

VantorOCIOConfig& VantorOCIOConfig::Get()
{
	static VantorOCIOConfig Instance;
	return Instance;
}

VantorOCIOConfig::VantorOCIOConfig()
{
	// Loading an asset is for the game thread only.
	check(IsInGameThread());
	Config = Cast<UOpenColorIOConfiguration>(FSoftObjectPath(OCIOConfigAssetPath).TryLoad());
	if (!Config)
	{
		UE_LOG(VantorLog, Warning, TEXT("%s is missing or not an OpenColorIO configuration. Using the default color spaces."), OCIOConfigAssetPath);
		Config = NewObject<UOpenColorIOConfiguration>(GetTransientPackage());
		FillWithDefaultColorSpaces(*Config);
	}
	else if (Config->DesiredColorSpaces.IsEmpty())
	{
		FillWithDefaultColorSpaces(*Config);
	}
	BuildColorSpaceLists();
	if (InputColorSpaceNames.IsEmpty())
	{
		UE_LOG(VantorLog, Warning, TEXT("%s lists no input color space. Using the default color spaces."), *Config->GetPathName());
		Config = NewObject<UOpenColorIOConfiguration>(GetTransientPackage());
		FillWithDefaultColorSpaces(*Config);
		BuildColorSpaceLists();
	}
	check(InputColorSpaceNames.Num() > 0 && OutputColorSpaceNames.Num() > 0);
}

void VantorOCIOConfig::BuildColorSpaceLists()
{
	InputColorSpaceNames.Reset();
	OutputColorSpaceNames.Reset();
	InputColorSpaceDisplayNames.Reset();
	OutputColorSpaceDisplayNames.Reset();
	if (FindColorSpaceByFullName(TEXT("Output - Rec.709")))
	{
		InputColorSpaceNames.Add(TEXT("Output - Rec.709"));
		InputColorSpaceDisplayNames.Add(TEXT("sRGB"));
	}
	bool bOutputSeen = false;
	bool bInputSeen = false;
	for (const FOpenColorIOColorSpace& ColorSpace : Config->DesiredColorSpaces)
	{
		const FString& Name = ColorSpace.ColorSpaceName;
		if (bOutputSeen || Name.StartsWith(OutputPrefix, ESearchCase::IgnoreCase))
		{
			bOutputSeen = true;
			OutputColorSpaceNames.Add(Name);
			// Outputs after the first may have another family: their whole name is shown.
			const bool bPrefixed = Name.StartsWith(OutputPrefix, ESearchCase::IgnoreCase);
			OutputColorSpaceDisplayNames.Add(bPrefixed ? Name.RightChop(OutputPrefix.Len()) : Name);
		}
		else if (bInputSeen || Name.StartsWith(InputPrefix, ESearchCase::IgnoreCase))
		{
			bInputSeen = true;
			// A name without a family is its own display name.
			const int32 SeparatorAt = Name.Find(Separator, ESearchCase::IgnoreCase);
			FString DisplayName = SeparatorAt == INDEX_NONE ? Name : Name.Mid(SeparatorAt + Separator.Len());
			if (DisplayName.StartsWith(LinearAffix, ESearchCase::IgnoreCase)) DisplayName = DisplayName.RightChop(LinearAffix.Len());
			InputColorSpaceNames.Add(Name);
			InputColorSpaceDisplayNames.Add(DisplayName);
		}
	}
	OutputColorSpaceNames.Add(TEXT("ACES - ACEScg"));
	OutputColorSpaceDisplayNames.Add(TEXT("ACEScg"));
}

FOpenColorIOColorSpace* VantorOCIOConfig::FindColorSpaceByFullName(const FString& Name)
{
	for (FOpenColorIOColorSpace& ColorSpace : Config->DesiredColorSpaces)
	{
		if (ColorSpace.ColorSpaceName.Equals(Name, ESearchCase::IgnoreCase)) return &ColorSpace;
	}
	return nullptr;
}

FOpenColorIOColorSpace* VantorOCIOConfig::FindColorSpaceByPartialName(const FString& Name)
{
	for (FOpenColorIOColorSpace& ColorSpace : Config->DesiredColorSpaces)
	{
		if (ColorSpace.ColorSpaceName.Contains(Name, ESearchCase::IgnoreCase)) return &ColorSpace;
	}
	return nullptr;
}

bool VantorOCIOConfig::SayFallback(EFallback Fallback, const FString& Name)
{
	TOptional<FString>& Said = FallbackSaidFor[static_cast<int32>(Fallback)];
	if (Said.IsSet() && Said.GetValue().Equals(Name, ESearchCase::CaseSensitive)) return false;
	Said = Name;
	return true;
}

void VantorOCIOConfig::ForgetFallback(EFallback Fallback, const FString& Name)
{
	TOptional<FString>& Said = FallbackSaidFor[static_cast<int32>(Fallback)];
	if (Said.IsSet() && Said.GetValue().Equals(Name, ESearchCase::CaseSensitive)) Said.Reset();
}

FOpenColorIOColorSpace* VantorOCIOConfig::FindColorSpace(const FString& Name)
{
	FOpenColorIOColorSpace* ColorSpace = FindColorSpaceByFullName(Name);
	if (ColorSpace)
	{
		for (EFallback Fallback : {EFallback::InputColorSpace, EFallback::OutputColorSpace, EFallback::ColorSpace}) ForgetFallback(Fallback, Name);
		return ColorSpace;
	}
	if (Name.StartsWith(InputPrefix, ESearchCase::IgnoreCase))
	{
		if (SayFallback(EFallback::InputColorSpace, Name))
		{
			UE_LOG(VantorLog, Warning, TEXT("Couldn't find input color space (%s). Using the first input color space available (%s)."), *Name, *InputColorSpaceNames[0]);
		}
		ColorSpace = FindColorSpaceByFullName(InputColorSpaceNames[0]);
	}
	else if (Name.StartsWith(OutputPrefix, ESearchCase::IgnoreCase))
	{
		if (SayFallback(EFallback::OutputColorSpace, Name))
		{
			UE_LOG(VantorLog, Warning, TEXT("Couldn't find output color space (%s). Using the first output color space available (%s)."), *Name, *OutputColorSpaceNames[0]);
		}
		ColorSpace = FindColorSpaceByFullName(OutputColorSpaceNames[0]);
	}
	// Also where the first input or output is one the configuration lacks ("ACES - ACEScg" is
	// always an output).
	if (!ColorSpace)
	{
		FOpenColorIOColorSpace& First = Config->DesiredColorSpaces[0];
		if (SayFallback(EFallback::ColorSpace, Name))
		{
			UE_LOG(VantorLog, Warning, TEXT("Couldn't find color space (%s). Using the first color space available (%s)."), *Name, *First.ColorSpaceName);
		}
		ColorSpace = &First;
	}
	check(ColorSpace != nullptr);
	return ColorSpace;
}

FString VantorOCIOConfig::SafeGetInputColorSpaceFullName(const FString& Name)
{
	if (Name.IsEmpty()) return FindColorSpace(UnrealDefaultSourceColorSpace)->ColorSpaceName;
	const FString FullName = GetInputColorSpaceFullName(Name);
	FString Resolved;
	if (FindColorSpaceByFullName(FullName)) Resolved = FullName;
	else if (const FOpenColorIOColorSpace* Partial = FindColorSpaceByPartialName(Name)) Resolved = Partial->ColorSpaceName;
	if (!Resolved.IsEmpty())
	{
		ForgetFallback(EFallback::InputPartialName, Name);
		return Resolved;
	}
	if (SayFallback(EFallback::InputPartialName, Name))
	{
		UE_LOG(VantorLog, Warning, TEXT("Couldn't find any color space with partial name (%s). Using the first input color space available (%s)."), *Name, *InputColorSpaceNames[0]);
	}
	return InputColorSpaceNames[0];
}

FString VantorOCIOConfig::SafeGetOutputColorSpaceFullName(const FString& Name)
{
	const FString FullName = GetOutputColorSpaceFullName(Name);
	FString Resolved;
	if (FindColorSpaceByFullName(FullName)) Resolved = FullName;
	else if (const FOpenColorIOColorSpace* Partial = FindColorSpaceByPartialName(Name)) Resolved = Partial->ColorSpaceName;
	if (!Resolved.IsEmpty())
	{
		ForgetFallback(EFallback::OutputPartialName, Name);
		return Resolved;
	}
	if (SayFallback(EFallback::OutputPartialName, Name))
	{
		UE_LOG(VantorLog, Warning, TEXT("Couldn't find any color space with partial name %s. Using the first output color space available (%s)."), *Name, *OutputColorSpaceNames[0]);
	}
	return OutputColorSpaceNames[0];
}

void VantorOCIOConfig::FillMainConversion(FOpenColorIOColorConversionSettings& Settings)
{
	const FOpenColorIOColorSpace Source = *FindColorSpace(UnrealDefaultSourceColorSpace);
	const FOpenColorIOColorSpace Destination = *FindColorSpace(SafeGetOutputColorSpaceFullName(ProjectOutputColorSpace()));
	Settings.ConfigurationSource = Config;
	Settings.SourceColorSpace = Source;
	Settings.DestinationColorSpace = Destination;
}

void VantorOCIOConfig::SetDisplayConfigurationForViewport(FOpenColorIODisplayConfiguration& Display)
{
	FOpenColorIOColorConversionSettings Conversion;
	FillMainConversion(Conversion);
	if (Tessaly::API::MAIN_GetApplicationMode() != 0)
	{
		Display.bIsEnabled = false;
		Display.ColorConfiguration.Reset();
		return;
	}
	Display.bIsEnabled = true;
	Display.ColorConfiguration = Conversion;
}

void VantorOCIOConfig::SetDisplayConfigurationForMainComp(FOpenColorIOColorConversionSettings& Settings)
{
	FillMainConversion(Settings);
}

void VantorOCIOConfig::SetDisplayConfigurationForMediaComp(FOpenColorIOColorConversionSettings& Settings, const FString& Source, const FString& Destination)
{
	Settings.ConfigurationSource = Config;
	Settings.SourceColorSpace = *FindColorSpace(Source);
	Settings.DestinationColorSpace = *FindColorSpace(Destination);
}

void VantorOCIOConfig::AddReferencedObjects(FReferenceCollector& Collector)
{
	Collector.AddReferencedObject(Config);
}
