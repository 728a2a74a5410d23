// FSlateBrush: how a widget draws an image: the resource (a UObject or a picture file by name),
// the size it is drawn at, its margin, tint and draw kind.
#pragma once

#include "Layout/Margin.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "Styling/SlateColor.h"
#include "UObject/Object.h"

#include "SlateBrush.generated.h"

namespace ESlateBrushDrawType
{
	enum Type : uint8 { NoDrawType, Box, Border, Image, RoundedBox };
}

namespace ESlateBrushTileType
{
	enum Type : uint8 { NoTile, Horizontal, Vertical, Both };
}

namespace ESlateBrushImageType
{
	enum Type : uint8 { NoImage, FullColor, Linear, Vector };
}

// Reflected, so that a brush held in a reflected property keeps its resource object alive.
USTRUCT(BlueprintType)
struct SLATECORE_API FSlateBrush
{
	GENERATED_BODY()

	FSlateBrush() = default;
	virtual ~FSlateBrush() = default;

	UObject* GetResourceObject() const { return ResourceObject; }
	void SetResourceObject(UObject* InResourceObject) { ResourceObject = InResourceObject; }
	const FName& GetResourceName() const { return ResourceName; }
	void SetImageSize(const FVector2f& InImageSize) { ImageSize = InImageSize; }
	const FVector2f& GetImageSize() const { return ImageSize; }
	FLinearColor GetTint(const FWidgetStyle& InWidgetStyle) const { return TintColor.GetColor(InWidgetStyle); }

	FVector2f ImageSize = FVector2f(32.0f, 32.0f);
	FMargin Margin;
	FSlateColor TintColor = FSlateColor(FLinearColor::White);
	ESlateBrushDrawType::Type DrawAs = ESlateBrushDrawType::Image;
	ESlateBrushTileType::Type Tiling = ESlateBrushTileType::NoTile;
	ESlateBrushImageType::Type ImageType = ESlateBrushImageType::NoImage;

protected:
	// Only the derived brushes (image, colour, box, no resource) say what a brush draws.
	FSlateBrush(UObject* InResourceObject, const FVector2D& InImageSize, const FLinearColor& InTint = FLinearColor::White);
	FSlateBrush(ESlateBrushDrawType::Type InDrawType, const FName& InResourceName, const FMargin& InMargin, ESlateBrushTileType::Type InTiling,
		ESlateBrushImageType::Type InImageType, const FVector2D& InImageSize, const FLinearColor& InTint);

	FName ResourceName;

private:
	UPROPERTY()
	UObject* ResourceObject = nullptr;
};
