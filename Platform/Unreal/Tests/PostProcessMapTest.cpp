// A post-process pass that reads the picture where a float map says: a map value that is NaN or
// too large for an int is clamped before it becomes a pixel index, NaN as 0.
#include "Engine/Texture2D.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionSceneTexture.h"
#include "Materials/MaterialExpressionTextureSampleParameter2D.h"
#include "PostProcessMaterialStandIn.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
	// A material reading the picture at the coordinates its one-texel map holds in red and green.
	UMaterial* MapMaterial(float Coordinate)
	{
		UMaterial* Material = NewObject<UMaterial>(GetTransientPackage());
		UTexture2D* Map = NewObject<UTexture2D>(GetTransientPackage());
		const float Texel[] = {Coordinate, Coordinate, 0.0f, 1.0f};
		Map->Source.Init(1, 1, 1, 1, TSF_RGBA32F, reinterpret_cast<const uint8*>(Texel));
		Map->CompressionSettings = TC_HDR_F32;
		Map->SRGB = false;
		Map->AddressX = TA_Clamp;
		Map->AddressY = TA_Clamp;
		Map->UpdateResource();
		UMaterialExpressionTextureSampleParameter2D* Sample = NewObject<UMaterialExpressionTextureSampleParameter2D>(Material);
		Sample->ParameterName = TEXT("Map");
		Sample->Texture = Map;
		Sample->SamplerType = SAMPLERTYPE_LinearColor;
		Material->Expressions.Add(Sample);
		UMaterialExpressionSceneTexture* Read = NewObject<UMaterialExpressionSceneTexture>(Material);
		Read->Coordinates.Expression = Sample;
		Material->Expressions.Add(Read);
		Material->EmissiveColor.Expression = Read;
		return Material;
	}

	TEST(PostProcessMap, MapValuesThatAreNaNOrHugeAreClampedBeforeTheyBecomeAPixelWithNaNAsZero)
	{
		const FColor Outside(9, 9, 9);
		const FColor Picture[] = {FColor(1, 0, 0), FColor(2, 0, 0), FColor(3, 0, 0), FColor(4, 0, 0)};
		struct FCase
		{
			float Coordinate;
			FColor Shown;
		};
		const FCase Cases[] = {{0.75f, Picture[3]}, {std::numeric_limits<float>::quiet_NaN(), Picture[0]}, {1e10f, Outside}, {-1e10f, Outside}};
		for (const FCase& Case : Cases)
		{
			UE::StandIn::FPostProcessMaterialPass Pass;
			FString Reason;
			ASSERT_TRUE(UE::StandIn::MakePostProcessMaterialPass(MapMaterial(Case.Coordinate), [](FName, float Default) { return Default; },
				[](FName) -> UTexture* { return nullptr; }, Pass, Reason)) << TCHAR_TO_UTF8(*Reason);
			FColor Pixels[] = {Picture[0], Picture[1], Picture[2], Picture[3]};
			UE::StandIn::ApplyPostProcessMaterialPass(Pass, Pixels, 2, FIntRect(FIntPoint(0, 0), FIntPoint(2, 2)), Outside);
			for (const FColor& Pixel : Pixels) EXPECT_EQ(Pixel, Case.Shown) << Case.Coordinate;
		}
	}
}
