#include "DistortionMaterials.h"

#include "Engine/Texture2D.h"
#include "ImageUtils.h"
#include "MaterialEditingLibrary.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionAppendVector.h"
#include "Materials/MaterialExpressionConstant.h"
#include "Materials/MaterialExpressionCustom.h"
#include "Materials/MaterialExpressionScalarParameter.h"
#include "Materials/MaterialExpressionSceneTexture.h"
#include "Materials/MaterialExpressionTextureCoordinate.h"
#include "Materials/MaterialExpressionTextureSampleParameter2D.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "VantorMaterialExpression.h"

namespace
{
	UMaterial* NewMaterial(const TCHAR* PackagePath)
	{
		return NewObject<UMaterial>(CreatePackage(PackagePath), *FPackageName::GetShortName(PackagePath), RF_Public | RF_Standalone);
	}

	template <typename T>
	T* Add(UMaterial* Material)
	{
		return CastChecked<T>(UMaterialEditingLibrary::CreateMaterialExpression(Material, T::StaticClass()));
	}

	UMaterialExpressionScalarParameter* Scalar(UMaterial* Material, const TCHAR* Name, float DefaultValue)
	{
		UMaterialExpressionScalarParameter* Parameter = Add<UMaterialExpressionScalarParameter>(Material);
		Parameter->ParameterName = Name;
		Parameter->DefaultValue = DefaultValue;
		return Parameter;
	}

	UMaterialExpressionConstant* Constant(UMaterial* Material, float Value)
	{
		UMaterialExpressionConstant* Expression = Add<UMaterialExpressionConstant>(Material);
		Expression->R = Value;
		return Expression;
	}

	UMaterialExpressionAppendVector* Append(UMaterial* Material, UMaterialExpression* X, UMaterialExpression* Y)
	{
		UMaterialExpressionAppendVector* Expression = Add<UMaterialExpressionAppendVector>(Material);
		Expression->A.Expression = X;
		Expression->B.Expression = Y;
		return Expression;
	}

	template <typename NodeType>
	FExpressionInput& Pin(NodeType* Node, const TCHAR* Name)
	{
		for (FCustomInput& Input : Node->Inputs)
		{
			if (Input.InputName == Name) return Input.Input;
		}
		checkf(false, TEXT("The node has no pin %s"), Name);
		return Node->Inputs[0].Input;
	}

	// Sampled where the pixel lies once squeezed, linear: an ST map holds coordinates, not colours.
	UMaterialExpressionTextureSampleParameter2D* STMap(UMaterial* Material, const TCHAR* Name, UMaterialExpression* Coordinates, UTexture2D* Default)
	{
		UMaterialExpressionTextureSampleParameter2D* Map = Add<UMaterialExpressionTextureSampleParameter2D>(Material);
		Map->ParameterName = Name;
		Map->Texture = Default;
		Map->SamplerType = SAMPLERTYPE_LinearColor;
		Map->Coordinates.Expression = Coordinates;
		return Map;
	}

	// Where the picture is read: the coefficients' point while neither map's flag is set, else
	// the map whose flag is set, or both blended by Blend. A map's red is across, its green up
	// from the picture's bottom; the point is then taken into the overscanned render as the
	// coefficients' is, with the same inside flag.
	const TCHAR* const STMapChoiceCode = TEXT(
		"bool bFirst = Flag1 > 0.5;\n"
		"bool bSecond = Flag2 > 0.5;\n"
		"if (!bFirst && !bSecond) return Lens;\n"
		"float2 First = float2(Map1.x, 1.0 - Map1.y);\n"
		"float2 Second = float2(Map2.x, 1.0 - Map2.y);\n"
		"float2 UV = bFirst && bSecond ? lerp(First, Second, Blend) : (bFirst ? First : Second);\n"
		"UV = (UV - 0.5) / Overscan + 0.5;\n"
		"float Inside = all(UV >= 0.0) && all(UV <= 1.0) ? 1.0 : 0.0;\n"
		"return float3(UV, Inside);");
}

namespace VantorPluginContent
{
	// The renderer draws the squares of the material at this path; its base colour is the light one.
	UMaterial* MakeCheckerboardMaterial(const TCHAR* PackagePath)
	{
		UMaterial* Material = NewMaterial(PackagePath);
		Material->BaseColor.Expression = Constant(Material, 1.0f);
		return Material;
	}

	UTexture2D* MakeIdentitySTMap(const TCHAR* PackagePath)
	{
		constexpr int32 Size = 64;
		TArray<FColor> Pixels;
		for (int32 Y = 0; Y < Size; ++Y)
		{
			for (int32 X = 0; X < Size; ++X)
			{
				const auto Channel = [](float Value) { return static_cast<uint8>(FMath::RoundToInt(Value * 255.0f)); };
				Pixels.Add(FColor(Channel((X + 0.5f) / Size), Channel(1.0f - (Y + 0.5f) / Size), 0, 255));
			}
		}
		FCreateTexture2DParameters Parameters;
		Parameters.bSRGB = false;
		UTexture2D* Map = FImageUtils::CreateTexture2D(Size, Size, Pixels, CreatePackage(PackagePath), FPackageName::GetShortName(PackagePath), RF_Public | RF_Standalone, Parameters);
		Map->AddressX = TA_Clamp;
		Map->AddressY = TA_Clamp;
		return Map;
	}

	// The frame is read where the lens node maps each pixel, after the anamorphic squeeze, or
	// where the ST maps point in ST-map mode; the runtime's parameters feed the node's pins, the
	// centre and focal lengths as pairs.
	UMaterial* MakeLensDistortionMaterial(const TCHAR* PackagePath, UTexture2D* DefaultSTMap)
	{
		UMaterial* Material = NewMaterial(PackagePath);
		UMaterialExpressionScalarParameter* Squeeze = Scalar(Material, TEXT("Squeeze Ratio"), 1.0f);
		UVantorAnamorphicPreprocess* Preprocess = Add<UVantorAnamorphicPreprocess>(Material);
		Pin(Preprocess, TEXT("inUV")).Expression = Add<UMaterialExpressionTextureCoordinate>(Material);
		Pin(Preprocess, TEXT("SqueezeRatio")).Expression = Squeeze;

		UVantorLensDistortion* Lens = Add<UVantorLensDistortion>(Material);
		Pin(Lens, TEXT("inUV")).Expression = Preprocess;
		// The picture's size as authored; the node's code does not read it.
		Pin(Lens, TEXT("res")).Expression = Append(Material, Constant(Material, 1920.0f), Constant(Material, 1080.0f));
		Pin(Lens, TEXT("FxFy")).Expression = Append(Material, Scalar(Material, TEXT("Fx"), 1.0f), Scalar(Material, TEXT("Fy"), 1.0f));
		Pin(Lens, TEXT("CxCy")).Expression = Append(Material, Scalar(Material, TEXT("Cx"), 0.5f), Scalar(Material, TEXT("Cy"), 0.5f));
		for (const TCHAR* Coefficient : {TEXT("k1"), TEXT("k2"), TEXT("k3"), TEXT("p1"), TEXT("p2")})
		{
			Pin(Lens, Coefficient).Expression = Scalar(Material, Coefficient, 0.0f);
		}
		UMaterialExpressionScalarParameter* Flag1 = Scalar(Material, TEXT("STmap_1?"), 0.0f);
		UMaterialExpressionScalarParameter* Flag2 = Scalar(Material, TEXT("STmap_2?"), 0.0f);
		UMaterialExpressionScalarParameter* Blend = Scalar(Material, TEXT("STMap_Lerp"), 0.0f);
		UMaterialExpressionScalarParameter* Overscan = Scalar(Material, TEXT("Overscan Factor"), 1.0f);
		Pin(Lens, TEXT("stmap_1")).Expression = Flag1;
		Pin(Lens, TEXT("stmap_2")).Expression = Flag2;
		Pin(Lens, TEXT("stmap_lerp")).Expression = Blend;
		Pin(Lens, TEXT("squeeze")).Expression = Squeeze;
		Pin(Lens, TEXT("overscan")).Expression = Overscan;

		UMaterialExpressionCustom* Choice = Add<UMaterialExpressionCustom>(Material);
		Choice->Description = TEXT("VN_STMapChoice");
		Choice->OutputType = CMOT_Float3;
		Choice->Code = STMapChoiceCode;
		Choice->Inputs.Empty();
		for (const TCHAR* Name : {TEXT("Lens"), TEXT("Map1"), TEXT("Map2"), TEXT("Flag1"), TEXT("Flag2"), TEXT("Blend"), TEXT("Overscan")})
		{
			Choice->Inputs[Choice->Inputs.AddDefaulted()].InputName = Name;
		}
		Pin(Choice, TEXT("Lens")).Expression = Lens;
		Pin(Choice, TEXT("Map1")).Expression = STMap(Material, TEXT("STMap_1"), Preprocess, DefaultSTMap);
		Pin(Choice, TEXT("Map2")).Expression = STMap(Material, TEXT("STMap_2"), Preprocess, DefaultSTMap);
		Pin(Choice, TEXT("Flag1")).Expression = Flag1;
		Pin(Choice, TEXT("Flag2")).Expression = Flag2;
		Pin(Choice, TEXT("Blend")).Expression = Blend;
		Pin(Choice, TEXT("Overscan")).Expression = Overscan;

		UMaterialExpressionSceneTexture* Read = Add<UMaterialExpressionSceneTexture>(Material);
		Read->Coordinates.Expression = Choice;
		Material->EmissiveColor.Expression = Read;
		return Material;
	}
}
