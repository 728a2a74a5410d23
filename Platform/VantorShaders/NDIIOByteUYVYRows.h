// 8-bit BGRA rows to UYVY at the output's own size, on the lanes NDIIOUYVYLanesInUse names.
#pragma once

#include "NDIIOBT709.h"

void NDIIOByteUYVYRows(const uint8* In, int32 InStride, uint8* Out, int32 OutStride, FIntPoint Extent, const FNDIIOFixedWeights& W);
