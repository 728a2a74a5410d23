// FArrangedWidget: a child widget with the geometry its parent gave it.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Geometry.h"
#include "Layout/Visibility.h"

class SWidget;

struct FArrangedWidget
{
	FArrangedWidget(const TSharedRef<SWidget>& InWidget, const FGeometry& InGeometry) : Geometry(InGeometry), Widget(InWidget) {}

	FGeometry Geometry;
	TSharedRef<SWidget> Widget;

private:
	// What it was arranged with, for the arrangement pass to keep.
	friend class FArrangedChildren;
	friend class SWidget;
	EVisibility Visibility;
};
