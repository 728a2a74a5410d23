// EWidgetClipping: whether a widget clips what it and its children draw to its bounds.
#pragma once

#include "CoreTypes.h"

enum class EWidgetClipping : uint8
{
	Inherit,
	ClipToBounds,
	ClipToBoundsWithoutIntersecting,
	ClipToBoundsAlways,
	OnDemand,
};
