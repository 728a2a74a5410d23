// EPixelFormat: the engine's pixel formats, with the engine's values.
#pragma once

#include "CoreTypes.h"

enum EPixelFormat : uint8
{
	PF_Unknown = 0,
	PF_A32B32G32R32F = 1,
	// 8-bit blue, green, red and alpha.
	PF_B8G8R8A8 = 2,
	// 16-bit float red, green, blue and alpha.
	PF_FloatRGBA = 10,
};
