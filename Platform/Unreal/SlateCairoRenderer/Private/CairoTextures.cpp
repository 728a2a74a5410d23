#include "CairoTextures.h"

#include "Engine/TextureRenderTarget2D.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionTextureSampleParameter2D.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	// The texture a material's first texture parameter samples: an instance's own value, else
	// its parent's.
	const UTexture* FindSampledTexture(const UMaterialInterface* Material)
	{
		if (const UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Material))
		{
			TArray<FMaterialParameterInfo> Parameters;
			TArray<FGuid> Ids;
			if (Instance->GetParent()) Instance->GetParent()->GetAllTextureParameterInfo(Parameters, Ids);
			for (const FMaterialParameterInfo& Parameter : Parameters)
			{
				if (const UTexture* Texture = Instance->K2_GetTextureParameterValue(Parameter.Name)) return Texture;
			}
			return FindSampledTexture(Instance->GetParent());
		}
		if (const UMaterial* Asset = Cast<UMaterial>(Material))
		{
			for (const UMaterialExpression* Expression : Asset->Expressions)
			{
				const UMaterialExpressionTextureSampleParameter2D* Sample = Cast<UMaterialExpressionTextureSampleParameter2D>(Expression);
				if (Sample && Sample->Texture) return Sample->Texture;
			}
		}
		return nullptr;
	}
}

bool UE::SlateCairo::ReadTexturePixels(const UObject* Resource, TArray<FColor>& Pixels, FIntPoint& Size)
{
	const UTexture* Texture = Cast<UMaterialInterface>(Resource) ? FindSampledTexture(Cast<UMaterialInterface>(Resource)) : Cast<UTexture>(Resource);
	return UE::StandIn::ReadTexturePixels(Texture, Pixels, Size);
}
