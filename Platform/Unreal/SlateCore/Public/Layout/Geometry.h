// FGeometry: a widget's place in its window: a local size at an absolute position. Headless
// widgets are neither scaled nor rotated, so local and absolute sizes agree.
#pragma once

#include "CoreMinimal.h"
#include "Layout/PaintGeometry.h"
#include "Layout/SlateRect.h"
#include "Rendering/SlateLayoutTransform.h"

struct FGeometry
{
	FGeometry() = default;
	static FGeometry MakeRoot(const FVector2D& InLocalSize) { return FGeometry(FVector2D::ZeroVector, InLocalSize); }

	FGeometry MakeChild(const FVector2D& ChildOffset, const FVector2D& InLocalSize, float = 1.0f) const
	{
		return FGeometry(AbsolutePosition + ChildOffset, InLocalSize);
	}

	const FVector2D& GetLocalSize() const { return Size; }
	const FVector2D& GetAbsolutePosition() const { return AbsolutePosition; }
	FVector2D GetAbsoluteSize() const { return Size; }
	FVector2D AbsoluteToLocal(const FVector2D& AbsoluteCoordinate) const { return AbsoluteCoordinate - AbsolutePosition; }
	FVector2D LocalToAbsolute(const FVector2D& LocalCoordinate) const { return LocalCoordinate + AbsolutePosition; }
	bool IsUnderLocation(const FVector2D& AbsoluteCoordinate) const { return GetLayoutBoundingRect().ContainsPoint(AbsoluteCoordinate); }
	FSlateRect GetLayoutBoundingRect() const
	{
		return FSlateRect(float(AbsolutePosition.X), float(AbsolutePosition.Y), float(AbsolutePosition.X + Size.X), float(AbsolutePosition.Y + Size.Y));
	}

	FPaintGeometry ToPaintGeometry() const { return FPaintGeometry(AbsolutePosition, Size, Scale); }
	FPaintGeometry ToPaintGeometry(const FVector2D& LocalOffset, const FVector2D& LocalSize) const
	{
		return FPaintGeometry(AbsolutePosition + LocalOffset, LocalSize, Scale);
	}
	// A box of the local size, placed by the transform inside this geometry.
	FPaintGeometry ToPaintGeometry(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform) const
	{
		return FPaintGeometry(AbsolutePosition + LayoutTransform.GetTranslation() * double(Scale), LocalSize * double(LayoutTransform.GetScale()), Scale);
	}
	FPaintGeometry ToOffsetPaintGeometry(const FVector2D& LocalOffset) const { return ToPaintGeometry(LocalOffset, Size); }

	bool operator==(const FGeometry& Other) const { return Size == Other.Size && AbsolutePosition == Other.AbsolutePosition; }

	FVector2D Size;
	float Scale = 1.0f;
	FVector2D AbsolutePosition;

private:
	FGeometry(const FVector2D& InAbsolutePosition, const FVector2D& InSize) : Size(InSize), AbsolutePosition(InAbsolutePosition) {}
};
