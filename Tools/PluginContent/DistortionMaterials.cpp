#include "DistortionMaterials.h"

#include "MaterialEditingLibrary.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionAppendVector.h"
#include "Materials/MaterialExpressionConstant.h"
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

	FExpressionInput& Pin(UVantorMaterialExpression* Node, const TCHAR* Name)
	{
		for (FCustomInput& Input : Node->Inputs)
		{
			if (Input.InputName == Name) return Input.Input;
		}
		checkf(false, TEXT("The node has no pin %s"), Name);
		return Node->Inputs[0].Input;
	}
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

	// The frame is read where the lens node maps each pixel, after the anamorphic squeeze; the
	// runtime's parameters feed the node's pins, the centre and focal lengths as pairs.
	UMaterial* MakeLensDistortionMaterial(const TCHAR* PackagePath)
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
		Pin(Lens, TEXT("stmap_1")).Expression = Scalar(Material, TEXT("STmap_1?"), 0.0f);
		Pin(Lens, TEXT("stmap_2")).Expression = Scalar(Material, TEXT("STmap_2?"), 0.0f);
		Pin(Lens, TEXT("stmap_lerp")).Expression = Scalar(Material, TEXT("STMap_Lerp"), 0.0f);
		Pin(Lens, TEXT("squeeze")).Expression = Squeeze;
		Pin(Lens, TEXT("overscan")).Expression = Scalar(Material, TEXT("Overscan Factor"), 1.0f);
		for (const TCHAR* Map : {TEXT("STMap_1"), TEXT("STMap_2")})
		{
			Add<UMaterialExpressionTextureSampleParameter2D>(Material)->ParameterName = Map;
		}

		UMaterialExpressionSceneTexture* Read = Add<UMaterialExpressionSceneTexture>(Material);
		Read->Coordinates.Expression = Lens;
		Material->EmissiveColor.Expression = Read;
		return Material;
	}
}
