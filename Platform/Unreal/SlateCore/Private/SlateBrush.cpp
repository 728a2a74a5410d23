#include "Styling/SlateBrush.h"

FSlateBrush::FSlateBrush(UObject* InResourceObject, const FVector2D& InImageSize, const FLinearColor& InTint)
	: ImageSize(static_cast<float>(InImageSize.X), static_cast<float>(InImageSize.Y)), TintColor(InTint), ResourceObject(InResourceObject)
{
}

FSlateBrush::FSlateBrush(ESlateBrushDrawType::Type InDrawType, const FName& InResourceName, const FMargin& InMargin, ESlateBrushTileType::Type InTiling,
	ESlateBrushImageType::Type InImageType, const FVector2D& InImageSize, const FLinearColor& InTint)
	: ImageSize(static_cast<float>(InImageSize.X), static_cast<float>(InImageSize.Y)), Margin(InMargin), TintColor(InTint), DrawAs(InDrawType),
	  Tiling(InTiling), ImageType(InImageType), ResourceName(InResourceName)
{
}
