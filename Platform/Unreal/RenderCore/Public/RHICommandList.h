// The render thread's command list; render commands receive it. The stand-in renders nothing.
#pragma once

#include "CoreTypes.h"

class FRHICommandListImmediate
{
public:
	static FRHICommandListImmediate& Get()
	{
		static FRHICommandListImmediate List;
		return List;
	}
};
