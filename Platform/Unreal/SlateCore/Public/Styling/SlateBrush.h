// FSlateBrush: how a widget draws an image: the resource and the size it is drawn at.
#pragma once

#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "UObject/Object.h"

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

struct SLATECORE_API FSlateBrush
{
	FSlateBrush() = default;
	FSlateBrush(UObject* InResourceObject, const FVector2D& InImageSize, const FLinearColor& InTint = FLinearColor::White);
	virtual ~FSlateBrush() = default;

	UObject* GetResourceObject() const { return ResourceObject; }
	void SetResourceObject(UObject* InResourceObject) { ResourceObject = InResourceObject; }
	void SetImageSize(const FVector2f& InImageSize) { ImageSize = InImageSize; }

	FVector2f ImageSize = FVector2f(32.0f, 32.0f);
	FLinearColor TintColor = FLinearColor::White;
	ESlateBrushDrawType::Type DrawAs = ESlateBrushDrawType::Image;
	ESlateBrushTileType::Type Tiling = ESlateBrushTileType::NoTile;
	ESlateBrushImageType::Type ImageType = ESlateBrushImageType::NoImage;

private:
	UObject* ResourceObject = nullptr;
};
