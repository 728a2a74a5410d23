// FPaintGeometry: where a draw element goes, in window space.
#pragma once

#include "CoreMinimal.h"

struct FPaintGeometry
{
	FPaintGeometry() = default;
	FPaintGeometry(const FVector2D& InDrawPosition, const FVector2D& InDrawSize, float InDrawScale)
		: DrawPosition(InDrawPosition), DrawSize(InDrawSize), DrawScale(InDrawScale)
	{
	}

	const FVector2D& GetLocalSize() const { return DrawSize; }

	FVector2D DrawPosition;
	FVector2D DrawSize;
	float DrawScale = 1.0f;
};
