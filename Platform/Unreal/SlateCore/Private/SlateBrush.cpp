#include "Styling/SlateBrush.h"

FSlateBrush::FSlateBrush(UObject* InResourceObject, const FVector2D& InImageSize, const FLinearColor& InTint)
	: ImageSize(static_cast<float>(InImageSize.X), static_cast<float>(InImageSize.Y)), TintColor(InTint), ResourceObject(InResourceObject)
{
}
