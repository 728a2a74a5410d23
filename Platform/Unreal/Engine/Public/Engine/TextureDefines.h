// The texture settings enums shared by the engine's texture classes.
#pragma once

#include "CoreMinimal.h"

#include "TextureDefines.generated.h"

// How a texture's pixels are stored on the graphics card.
UENUM()
enum TextureCompressionSettings : int
{
	TC_Default UMETA(DisplayName = "Default (DXT1/5, BC1/3 on DX11)"),
	TC_Normalmap UMETA(DisplayName = "Normalmap (DXT5, BC5 on DX11)"),
	TC_Masks UMETA(DisplayName = "Masks (no sRGB)"),
	TC_Grayscale UMETA(DisplayName = "Grayscale (G8/16, RGB8 sRGB)"),
	TC_Displacementmap UMETA(DisplayName = "Displacementmap (G8/16)"),
	TC_VectorDisplacementmap UMETA(DisplayName = "VectorDisplacementmap (RGBA8)"),
	TC_HDR UMETA(DisplayName = "HDR (RGBA16F, no sRGB)"),
	TC_EditorIcon UMETA(DisplayName = "UserInterface2D (RGBA)"),
	TC_Alpha UMETA(DisplayName = "Alpha (no sRGB, BC4 on DX11)"),
	TC_DistanceFieldFont UMETA(DisplayName = "DistanceFieldFont (G8)"),
	TC_HDR_Compressed UMETA(DisplayName = "HDR Compressed (RGB, BC6H, DX11)"),
	TC_BC7 UMETA(DisplayName = "BC7 (DX11, optional A)"),
	TC_HalfFloat UMETA(DisplayName = "Half Float (R16F)"),
	TC_LQ UMETA(Hidden, DisplayName = "Low Quality (BGR565/BGR555A1)"),
	TC_EncodedReflectionCapture UMETA(Hidden),
	TC_SingleFloat UMETA(DisplayName = "Single Float (R32F)"),
	TC_HDR_F32 UMETA(DisplayName = "HDR High Precision (RGBA32F)"),
	TC_MAX,
};

// How a texture is read beyond its edges.
UENUM()
enum TextureAddress : int
{
	TA_Wrap UMETA(DisplayName = "Wrap"),
	TA_Clamp UMETA(DisplayName = "Clamp"),
	TA_Mirror UMETA(DisplayName = "Mirror"),
	TA_MAX,
};
