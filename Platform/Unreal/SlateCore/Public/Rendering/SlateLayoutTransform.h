// FSlateLayoutTransform: a uniform scale then a translation, from a child's layout space to its
// parent's.
#pragma once

#include "CoreMinimal.h"

class FSlateLayoutTransform
{
public:
	FSlateLayoutTransform() = default;
	explicit FSlateLayoutTransform(const FVector2D& InTranslation) : Translation(InTranslation) {}
	FSlateLayoutTransform(float InScale, const FVector2D& InTranslation) : Scale(InScale), Translation(InTranslation) {}

	float GetScale() const { return Scale; }
	const FVector2D& GetTranslation() const { return Translation; }

private:
	float Scale = 1.0f;
	FVector2D Translation = FVector2D(0.0, 0.0);
};
