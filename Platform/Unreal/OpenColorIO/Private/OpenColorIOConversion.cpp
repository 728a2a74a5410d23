#include "OpenColorIOConfiguration.h"
#include "OpenColorIOLoadedConfig.h"
#include "OpenColorIOLog.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>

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
		explicit FByteEncoding(bool bLinear)
		{
			for (int32 Byte = 0; Byte < 256; ++Byte) Values[Byte] = bLinear ? SRGBToLinear(Byte / 255.0f) : Byte / 255.0f;
			// A value rounds to the byte whose code value is nearest, in the space's encoding: the
			// byte is the number of bounds at or below the value. Past the last bound, none.
			for (int32 Byte = 0; Byte < 255; ++Byte) RoundingBounds[Byte] = bLinear ? SRGBToLinear((Byte + 0.5f) / 255.0f) : (Byte + 0.5f) / 255.0f;
			RoundingBounds[255] = std::numeric_limits<float>::infinity();
			// A bucket's byte counts the bounds at or below its start. Buckets are narrower than the
			// bounds are apart, so a value's byte is its bucket's or the next.
			for (int32 Bucket = 0; Bucket < Buckets; ++Bucket)
			{
				const float Start = static_cast<float>(Bucket) / Buckets;
				FirstByte[Bucket] = static_cast<uint8>(std::upper_bound(RoundingBounds.begin(), RoundingBounds.begin() + 255, Start) - RoundingBounds.begin());
			}
			for (int32 Byte = 1; Byte < 255; ++Byte) checkf(RoundingBounds[Byte] - RoundingBounds[Byte - 1] > 1.0f / Buckets, TEXT("A bucket holds at most one rounding bound"));
		}

		float Decode(uint8 Byte) const { return Values[Byte]; }

		uint8 Encode(float Value) const
		{
			if (!(Value > 0.0f)) return 0;
			// Scaling by a power of two is exact: the bucket starts at or below the value.
			const uint8 Byte = FirstByte[std::min(static_cast<int32>(std::min(Value, 1.0f) * Buckets), Buckets - 1)];
			return static_cast<uint8>(Byte + (Value >= RoundingBounds[Byte]));
		}

	private:
		static constexpr int32 Buckets = 8192;

		static float SRGBToLinear(float Encoded) { return Encoded <= 0.04045f ? Encoded / 12.92f : std::pow((Encoded + 0.055f) / 1.055f, 2.4f); }

		std::array<float, 256> Values{};
		std::array<float, 256> RoundingBounds{};
		std::array<uint8, Buckets> FirstByte{};
	};

	// True when every step between the colour space and the reference is a matrix; a data space
	// is left as its code values.
	bool IsLinearColorSpace(const OCIOConversion::ConstConfigRcPtr& Config, const std::string& Name)
	{
		OCIOConversion::ConstColorSpaceRcPtr Space = Config->getColorSpace(Name.c_str());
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
}

// The library's processor and the two byte encodings of a source and destination colour space.
struct FOpenColorIOConversion
{
	FOpenColorIOConversion(const OCIOConversion::ConstConfigRcPtr& Config, const std::string& SourceName, const std::string& DestinationName)
		: Processor(Config->getProcessor(SourceName.c_str(), DestinationName.c_str())->getDefaultCPUProcessor()),
		  Source(IsLinearColorSpace(Config, SourceName)), Destination(IsLinearColorSpace(Config, DestinationName))
	{
		if (Processor->hasChannelCrosstalk()) return;
		// Each channel converts on its own, so a byte becomes in every pixel what it becomes in a
		// grey pixel of that byte.
		std::array<FColor, 256> Greys;
		for (int32 Byte = 0; Byte < 256; ++Byte) Greys[Byte] = FColor(Byte, Byte, Byte, 255);
		ConvertThroughValues(Greys.data(), Greys.data(), static_cast<int32>(Greys.size()));
		FChannelWords& Words = ChannelWords.emplace();
		for (int32 Byte = 0; Byte < 256; ++Byte)
		{
			Words.Red[Byte] = std::bit_cast<uint32>(FColor(Greys[Byte].R, 0, 0, 0));
			Words.Green[Byte] = std::bit_cast<uint32>(FColor(0, Greys[Byte].G, 0, 0));
			Words.Blue[Byte] = std::bit_cast<uint32>(FColor(0, 0, Greys[Byte].B, 0));
		}
	}

	void Convert(const FColor* From, FColor* To, int32 Count) const
	{
		if (!ChannelWords)
		{
			for (int32 First = 0; First < Count; First += Run) ConvertThroughValues(From + First, To + First, std::min(Run, Count - First));
			return;
		}
		const FChannelWords& Words = *ChannelWords;
		constexpr uint32 AlphaBits = std::bit_cast<uint32>(FColor(0, 0, 0, 255));
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const FColor Pixel = From[Index];
			To[Index] = std::bit_cast<FColor>(Words.Red[Pixel.R] | Words.Green[Pixel.G] | Words.Blue[Pixel.B] | (std::bit_cast<uint32>(Pixel) & AlphaBits));
		}
	}

private:
	static constexpr int32 Run = 4096;

	// Each channel's converted byte for each byte, in its place in a pixel's bits.
	struct FChannelWords
	{
		std::array<uint32, 256> Red;
		std::array<uint32, 256> Green;
		std::array<uint32, 256> Blue;
	};

	// At most a run of pixels, four values a pixel, which the library converts in place. Alpha
	// is never a colour: its byte stays.
	void ConvertThroughValues(const FColor* From, FColor* To, int32 Count) const
	{
		std::array<float, Run * 4> Values;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Values[Index * 4 + 0] = Source.Decode(From[Index].R);
			Values[Index * 4 + 1] = Source.Decode(From[Index].G);
			Values[Index * 4 + 2] = Source.Decode(From[Index].B);
			Values[Index * 4 + 3] = 1.0f;
		}
		OCIOConversion::PackedImageDesc Image(Values.data(), Count, 1, 4);
		Processor->apply(Image);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			To[Index] = FColor(Destination.Encode(Values[Index * 4 + 0]), Destination.Encode(Values[Index * 4 + 1]), Destination.Encode(Values[Index * 4 + 2]),
				From[Index].A);
		}
	}

	OCIOConversion::ConstCPUProcessorRcPtr Processor;
	FByteEncoding Source;
	FByteEncoding Destination;
	// Made when the processor never mixes channels.
	std::optional<FChannelWords> ChannelWords;
};

namespace
{
	// The pair's conversion, made on its first use; null, with the library's reason, when the two
	// colour spaces cannot be converted between.
	std::shared_ptr<const FOpenColorIOConversion> FindConversion(FOpenColorIOLoadedConfig& Loaded, const FString& Source, const FString& Destination, FString& OutFailure)
	{
		std::pair<std::string, std::string> Key(TCHAR_TO_UTF8(*Source), TCHAR_TO_UTF8(*Destination));
		const std::lock_guard Guard(Loaded.ConversionsLock);
		const auto Found = Loaded.Conversions.find(Key);
		if (Found != Loaded.Conversions.end()) return Found->second;
		try
		{
			auto Made = std::make_shared<const FOpenColorIOConversion>(Loaded.Config, Key.first, Key.second);
			Loaded.Conversions.emplace(std::move(Key), Made);
			return Made;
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
	std::shared_ptr<const FOpenColorIOConversion> FindColorConversion(const FOpenColorIOColorConversionSettings& Settings)
	{
		UOpenColorIOConfiguration* Configuration = Settings.ConfigurationSource;
		if (!Configuration) return nullptr;
		FString Failure = TEXT("the configuration file is not loaded");
		std::shared_ptr<const FOpenColorIOConversion> Conversion = Configuration->Loaded
			? FindConversion(*Configuration->Loaded, Settings.SourceColorSpace.ColorSpaceName, Settings.DestinationColorSpace.ColorSpaceName, Failure)
			: nullptr;
		if (!Conversion && !Configuration->bSaidConversionUnavailable)
		{
			Configuration->bSaidConversionUnavailable = true;
			UE_LOG(LogOpenColorIO, Warning, TEXT("Cannot convert from %s to %s with %s (%s); frames pass unconverted."), *Settings.SourceColorSpace.ColorSpaceName,
				*Settings.DestinationColorSpace.ColorSpaceName, *Configuration->GetPathName(), *Failure);
		}
		return Conversion;
	}

	void ConvertColors(const FOpenColorIOConversion& Conversion, const FColor* Source, FColor* Destination, int32 Count)
	{
		Conversion.Convert(Source, Destination, Count);
	}

	bool ApplyColorConversion(const FOpenColorIOColorConversionSettings& Settings, TArray<FColor>& Pixels)
	{
		const std::shared_ptr<const FOpenColorIOConversion> Conversion = FindColorConversion(Settings);
		if (!Conversion) return false;
		Conversion->Convert(Pixels.GetData(), Pixels.GetData(), Pixels.Num());
		return true;
	}
}
