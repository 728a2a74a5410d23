// FSlateBrush: how a widget draws an image: the resource and the size it is drawn at.
#pragma once

#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "UObject/Object.h"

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

private:
	UObject* ResourceObject = nullptr;
};
