// ESlateDrawEffect: how a draw element is blended, with the engine's flag values.
#pragma once

#include "CoreTypes.h"
#include "Misc/EnumClassFlags.h"

enum class ESlateDrawEffect : uint8
{
	None = 0,
	NoBlending = 1 << 0,
	PreMultipliedAlpha = 1 << 1,
	// Colours are drawn as given, without the linear-to-sRGB conversion.
	NoGamma = 1 << 2,
	InvertAlpha = 1 << 3,
	NoPixelSnapping = 1 << 4,
	DisabledEffect = 1 << 5,
	IgnoreTextureAlpha = 1 << 6,
	ReverseGamma = 1 << 7,
};
ENUM_CLASS_FLAGS(ESlateDrawEffect)
