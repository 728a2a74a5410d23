// The vector lanes the NDI shaders' CPU form converts 8-bit BGRA rows to UYVY with at the
// output's own size. Every choice writes the same bytes; the widest the processor has runs unless
// a test narrows it, to pin each against the others.
#pragma once

#include "CoreTypes.h"

enum class ENDIIOUYVYLanes : uint8
{
	Scalar, // one pixel pair at a time
	SSE2,   // four pairs at a time, the x86-64 baseline
	AVX2,   // eight pairs at a time
};

// The widest lanes this processor has.
DLLEXPORT ENDIIOUYVYLanes NDIIOWidestUYVYLanes();
// The lanes the conversion runs on: the widest the processor has, at most Limit.
DLLEXPORT ENDIIOUYVYLanes NDIIOUYVYLanesInUse();
DLLEXPORT void NDIIOLimitUYVYLanes(ENDIIOUYVYLanes Limit);
