// FSlateImageBrush: a brush that draws its resource as an image, without a margin.
#pragma once

#include "Styling/SlateBrush.h"

struct FSlateImageBrush : public FSlateBrush
{
	FSlateImageBrush(UObject* InResourceObject, const FVector2D& InImageSize, const FLinearColor& InTint = FLinearColor::White,
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile, ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(InResourceObject, InImageSize, InTint)
	{
		DrawAs = ESlateBrushDrawType::Image;
		Tiling = InTiling;
		ImageType = InImageType;
	}
};
