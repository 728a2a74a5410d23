// The ST maps the distortion tests bend their pictures with: each texel holds where the picture
// is read for it, red across, green up from the picture's bottom, as ST maps are authored; 8 bits
// a channel as an image file imports, or 32-bit floats as a lens calibration stores them.
#pragma once

#include "Engine/Texture2D.h"
#include "ImageUtils.h"
#include "Records/VantorLensStructs.h"
#include "Templates/Function.h"
#include "UObject/Package.h"

// Where the coefficient lens node reads the picture for a pixel at UV (both from the top left),
// K1 alone, the centre and focal lengths neutral.
inline FVector2D CoefficientLensPoint(FVector2D UV, float K1)
{
	const FVector2D Centred = UV - FVector2D(0.5, 0.5);
	return Centred / (1.0 + K1 * (Centred.X * Centred.X + Centred.Y * Centred.Y)) + FVector2D(0.5, 0.5);
}

// The texels of a map of Size, each pointing where ReadAt says for its centre.
inline TArray<FLinearColor> STMapTexels(TFunctionRef<FVector2D(FVector2D)> ReadAt, FIntPoint Size)
{
	TArray<FLinearColor> Texels;
	for (int32 Y = 0; Y < Size.Y; ++Y)
	{
		for (int32 X = 0; X < Size.X; ++X)
		{
			const FVector2D At = ReadAt(FVector2D((X + 0.5) / Size.X, (Y + 0.5) / Size.Y));
			Texels.Add(FLinearColor(static_cast<float>(At.X), static_cast<float>(1.0 - At.Y), 0.0f, 1.0f));
		}
	}
	return Texels;
}

inline FString NewSTMapName(const TCHAR* Name)
{
	return MakeUniqueObjectName(GetTransientPackage(), UTexture2D::StaticClass(), Name).ToString();
}

// A map of Size x Size texels in 8 bits, linear and clamped at its edges, as ST maps are imported.
inline UTexture2D* MakeSTMap(const TCHAR* Name, TFunctionRef<FVector2D(FVector2D)> ReadAt, int32 Size = 256)
{
	TArray<FColor> Texels;
	for (const FLinearColor& Texel : STMapTexels(ReadAt, FIntPoint(Size, Size)))
	{
		const auto Channel = [](float Value) { return static_cast<uint8>(FMath::Clamp(FMath::RoundToInt(Value * 255.0f), 0, 255)); };
		Texels.Add(FColor(Channel(Texel.R), Channel(Texel.G), 0, 255));
	}
	FCreateTexture2DParameters Parameters;
	Parameters.bSRGB = false;
	UTexture2D* Map = FImageUtils::CreateTexture2D(Size, Size, Texels, GetTransientPackage(), NewSTMapName(Name), RF_NoFlags, Parameters);
	Map->AddressX = TA_Clamp;
	Map->AddressY = TA_Clamp;
	return Map;
}

// A map of Size texels in 32-bit floats at HDR high precision, clamped at its edges, its points
// as they are, outside the picture too.
inline UTexture2D* MakeFloatSTMap(const TCHAR* Name, TFunctionRef<FVector2D(FVector2D)> ReadAt, FIntPoint Size)
{
	const TArray<FLinearColor> Texels = STMapTexels(ReadAt, Size);
	UTexture2D* Map = NewObject<UTexture2D>(GetTransientPackage(), FName(NewSTMapName(Name)));
	Map->Source.Init(Size.X, Size.Y, 1, 1, TSF_RGBA32F, reinterpret_cast<const uint8*>(Texels.GetData()));
	Map->CompressionSettings = TC_HDR_F32;
	Map->AddressX = TA_Clamp;
	Map->AddressY = TA_Clamp;
	Map->UpdateResource();
	return Map;
}

inline UTexture2D* IdentitySTMap()
{
	return MakeSTMap(TEXT("IdentityMap"), [](FVector2D UV) { return UV; });
}

inline UTexture2D* CoefficientSTMap(float K1)
{
	return MakeSTMap(TEXT("CoefficientMap"), [K1](FVector2D UV) { return CoefficientLensPoint(UV, K1); });
}

inline UTexture2D* FloatCoefficientSTMap(float K1, FIntPoint Size)
{
	return MakeFloatSTMap(TEXT("FloatCoefficientMap"), [K1](FVector2D UV) { return CoefficientLensPoint(UV, K1); }, Size);
}

// A map made from the coefficient model, and how near its precision brings the picture to the
// coefficients', in rows.
struct FCoefficientSTMap
{
	const char* What;
	UTexture2D* Map;
	int32 Rows;
};

// The 8-bit map, within what its 255ths place, and the float one at the picture's size, within a row.
inline TArray<FCoefficientSTMap> CoefficientSTMaps(float K1, FIntPoint PictureSize)
{
	return {{"8-bit ST map", CoefficientSTMap(K1), 3}, {"float ST map", FloatCoefficientSTMap(K1, PictureSize), 1}};
}

// A lens calibrated by one ST map.
inline FLensProfileSettings STMapLens(const TCHAR* Name, UTexture2D* Map)
{
	FLensProfileSettings Settings;
	Settings.Name = Name;
	Settings.DistortionMode = EDistortionMode::STMap;
	Settings.STMap = Map;
	return Settings;
}

// A lens calibrated by two ST maps, at focus distances either side of FocusDistance and as far
// from it, so that the two are blended half and half there.
inline FLensProfileSettings BlendedSTMapLens(const TCHAR* Name, UTexture2D* Near, UTexture2D* Far, float FocusDistance)
{
	FLensProfileSettings Settings = STMapLens(Name, nullptr);
	Settings.bUseAdvanced = true;
	Settings.STMaps.Add(FocusDistance - 10.0f, Near);
	Settings.STMaps.Add(FocusDistance + 10.0f, Far);
	return Settings;
}
