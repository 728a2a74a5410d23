#include "OpenColorIOConfiguration.h"
#include "OpenColorIOLoadedConfig.h"
#include "OpenColorIOLog.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
	namespace OCIOConversion = OCIO_NAMESPACE;

	uint8 ToByte(float Value)
	{
		return static_cast<uint8>(std::lround(std::clamp(Value, 0.0f, 1.0f) * 255.0f));
	}

	// Null, with the library's reason, when the two colour spaces cannot be converted between.
	OCIOConversion::ConstCPUProcessorRcPtr MakeProcessor(const OCIOConversion::ConstConfigRcPtr& Config, const FString& Source, const FString& Destination, FString& OutFailure)
	{
		try
		{
			return Config->getProcessor(TCHAR_TO_UTF8(*Source), TCHAR_TO_UTF8(*Destination))->getDefaultCPUProcessor();
		}
		catch (const std::exception& Error)
		{
			OutFailure = UTF8_TO_TCHAR(Error.what());
			return nullptr;
		}
	}
}

namespace UE::StandIn
{
	bool ApplyColorConversion(const FOpenColorIOColorConversionSettings& Settings, TArray<FColor>& Pixels)
	{
		UOpenColorIOConfiguration* Configuration = Settings.ConfigurationSource;
		if (!Configuration) return false;
		FString Failure = TEXT("the configuration file is not loaded");
		OCIOConversion::ConstCPUProcessorRcPtr Processor;
		if (Configuration->Loaded)
		{
			Processor = MakeProcessor(Configuration->Loaded->Config, Settings.SourceColorSpace.ColorSpaceName, Settings.DestinationColorSpace.ColorSpaceName, Failure);
		}
		if (!Processor)
		{
			if (!Configuration->bSaidConversionUnavailable)
			{
				Configuration->bSaidConversionUnavailable = true;
				UE_LOG(LogOpenColorIO, Warning, TEXT("Cannot convert from %s to %s with %s (%s); frames pass unconverted."), *Settings.SourceColorSpace.ColorSpaceName,
					*Settings.DestinationColorSpace.ColorSpaceName, *Configuration->GetPathName(), *Failure);
			}
			return false;
		}
		std::vector<float> Values(static_cast<size_t>(Pixels.Num()) * 4);
		for (int32 Index = 0; Index < Pixels.Num(); ++Index)
		{
			const FColor& Pixel = Pixels[Index];
			float* Value = &Values[static_cast<size_t>(Index) * 4];
			Value[0] = Pixel.R / 255.0f;
			Value[1] = Pixel.G / 255.0f;
			Value[2] = Pixel.B / 255.0f;
			Value[3] = Pixel.A / 255.0f;
		}
		OCIOConversion::PackedImageDesc Image(Values.data(), Pixels.Num(), 1, 4);
		Processor->apply(Image);
		for (int32 Index = 0; Index < Pixels.Num(); ++Index)
		{
			const float* Value = &Values[static_cast<size_t>(Index) * 4];
			FColor& Pixel = Pixels[Index];
			Pixel.R = ToByte(Value[0]);
			Pixel.G = ToByte(Value[1]);
			Pixel.B = ToByte(Value[2]);
			Pixel.A = ToByte(Value[3]);
		}
		return true;
	}
}
