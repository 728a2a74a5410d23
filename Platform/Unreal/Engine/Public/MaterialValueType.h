// EMaterialValueType: the type of a material code chunk, as bit flags.
#pragma once

#include "CoreTypes.h"

enum EMaterialValueType : uint32
{
	MCT_Float1 = 1,
	MCT_Float2 = 2,
	MCT_Float3 = 4,
	MCT_Float4 = 8,
	// Any float width.
	MCT_Float = MCT_Float1 | MCT_Float2 | MCT_Float3 | MCT_Float4,
	MCT_Texture2D = 1u << 4,
	MCT_MaterialAttributes = 1u << 13,
	MCT_Unknown = 1u << 31,
};
