// The tick types of objects that tick outside the world's tick groups.
#pragma once

#include "CoreTypes.h"

enum class ETickableTickType : uint8
{
	Conditional,
	Always,
	Never,
};
