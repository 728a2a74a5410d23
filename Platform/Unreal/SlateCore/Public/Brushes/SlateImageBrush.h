// FSlateImageBrush draws a picture (a file or a resource object) as an image, without a margin;
// FSlateVectorImageBrush draws an SVG file.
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
	FSlateImageBrush(const FString& InImagePath, const FVector2D& InImageSize, const FLinearColor& InTint = FLinearColor::White,
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile, ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(ESlateBrushDrawType::Image, FName(InImagePath), FMargin(0.0f), InTiling, InImageType, InImageSize, InTint)
	{
	}
};

struct FSlateVectorImageBrush : public FSlateBrush
{
	FSlateVectorImageBrush(const FString& InImagePath, const FVector2D& InImageSize, const FLinearColor& InTint = FLinearColor::White,
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile)
		: FSlateBrush(ESlateBrushDrawType::Image, FName(InImagePath), FMargin(0.0f), InTiling, ESlateBrushImageType::Vector, InImageSize, InTint)
	{
	}
};
