#include "OpenColorIOConfiguration.h"
#include "OpenColorIOLoadedConfig.h"
#include "OpenColorIOLog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
	namespace OCIOConversion = OCIO_NAMESPACE;

	// How a colour space's values sit in an 8-bit pixel. A linear colour space (a matrix away from
	// the reference, as the renderer's scene colour) is stored with sRGB's transfer, as the
	// engine's 8-bit colour surfaces store linear colour; any other (display, camera, data) holds
	// its own code values. The library expects the values themselves: linear ones decoded.
	class FByteEncoding
	{
	public:
		explicit FByteEncoding(bool bInLinear) : bLinear(bInLinear)
		{
			for (int32 Byte = 0; Byte < 256; ++Byte) Values[Byte] = bLinear ? SRGBToLinear(Byte / 255.0f) : Byte / 255.0f;
			// A value rounds to the byte whose code value is nearest, in the space's encoding.
			for (int32 Byte = 0; Byte < 255; ++Byte) RoundingBounds[Byte] = bLinear ? SRGBToLinear((Byte + 0.5f) / 255.0f) : (Byte + 0.5f) / 255.0f;
		}

		float Decode(uint8 Byte) const { return Values[Byte]; }

		uint8 Encode(float Value) const
		{
			if (!(Value > 0.0f)) return 0;
			return static_cast<uint8>(std::upper_bound(RoundingBounds.begin(), RoundingBounds.end(), Value) - RoundingBounds.begin());
		}

	private:
		static float SRGBToLinear(float Encoded) { return Encoded <= 0.04045f ? Encoded / 12.92f : std::pow((Encoded + 0.055f) / 1.055f, 2.4f); }

		bool bLinear;
		std::array<float, 256> Values{};
		std::array<float, 255> RoundingBounds{};
	};

	// True when every step between the colour space and the reference is a matrix; a data space
	// is left as its code values.
	bool IsLinearColorSpace(const OCIOConversion::ConstConfigRcPtr& Config, const FString& Name)
	{
		OCIOConversion::ConstColorSpaceRcPtr Space = Config->getColorSpace(TCHAR_TO_UTF8(*Name));
		if (!Space || Space->isData()) return false;
		for (OCIOConversion::ColorSpaceDirection Direction : {OCIOConversion::COLORSPACE_DIR_TO_REFERENCE, OCIOConversion::COLORSPACE_DIR_FROM_REFERENCE})
		{
			OCIOConversion::ConstTransformRcPtr Transform = Space->getTransform(Direction);
			if (!Transform) continue;
			OCIOConversion::ConstGroupTransformRcPtr Steps =
				Config->getProcessor(Transform)->getOptimizedProcessor(OCIOConversion::OPTIMIZATION_DEFAULT)->createGroupTransform();
			for (int Index = 0; Index < Steps->getNumTransforms(); ++Index)
			{
				if (Steps->getTransform(Index)->getTransformType() != OCIOConversion::TRANSFORM_TYPE_MATRIX) return false;
			}
		}
		return true;
	}

	struct FConversion
	{
		OCIOConversion::ConstCPUProcessorRcPtr Processor;
		bool bSourceLinear = false;
		bool bDestinationLinear = false;
	};

	// False, with the library's reason, when the two colour spaces cannot be converted between.
	bool MakeConversion(const OCIOConversion::ConstConfigRcPtr& Config, const FString& Source, const FString& Destination, FConversion& Out, FString& OutFailure)
	{
		try
		{
			Out.Processor = Config->getProcessor(TCHAR_TO_UTF8(*Source), TCHAR_TO_UTF8(*Destination))->getDefaultCPUProcessor();
			Out.bSourceLinear = IsLinearColorSpace(Config, Source);
			Out.bDestinationLinear = IsLinearColorSpace(Config, Destination);
			return true;
		}
		catch (const std::exception& Error)
		{
			OutFailure = UTF8_TO_TCHAR(Error.what());
			return false;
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
		FConversion Conversion;
		const bool bConvertible = Configuration->Loaded
			&& MakeConversion(Configuration->Loaded->Config, Settings.SourceColorSpace.ColorSpaceName, Settings.DestinationColorSpace.ColorSpaceName, Conversion, Failure);
		if (!bConvertible)
		{
			if (!Configuration->bSaidConversionUnavailable)
			{
				Configuration->bSaidConversionUnavailable = true;
				UE_LOG(LogOpenColorIO, Warning, TEXT("Cannot convert from %s to %s with %s (%s); frames pass unconverted."), *Settings.SourceColorSpace.ColorSpaceName,
					*Settings.DestinationColorSpace.ColorSpaceName, *Configuration->GetPathName(), *Failure);
			}
			return false;
		}
		// Alpha is never a colour: its byte is its value on both sides.
		const FByteEncoding Source(Conversion.bSourceLinear);
		const FByteEncoding Destination(Conversion.bDestinationLinear);
		const FByteEncoding Alpha(false);
		std::vector<float> Values(static_cast<size_t>(Pixels.Num()) * 4);
		for (int32 Index = 0; Index < Pixels.Num(); ++Index)
		{
			const FColor& Pixel = Pixels[Index];
			float* Value = &Values[static_cast<size_t>(Index) * 4];
			Value[0] = Source.Decode(Pixel.R);
			Value[1] = Source.Decode(Pixel.G);
			Value[2] = Source.Decode(Pixel.B);
			Value[3] = Alpha.Decode(Pixel.A);
		}
		OCIOConversion::PackedImageDesc Image(Values.data(), Pixels.Num(), 1, 4);
		Conversion.Processor->apply(Image);
		for (int32 Index = 0; Index < Pixels.Num(); ++Index)
		{
			const float* Value = &Values[static_cast<size_t>(Index) * 4];
			FColor& Pixel = Pixels[Index];
			Pixel.R = Destination.Encode(Value[0]);
			Pixel.G = Destination.Encode(Value[1]);
			Pixel.B = Destination.Encode(Value[2]);
			Pixel.A = Alpha.Encode(Value[3]);
		}
		return true;
	}
}
