// The review read-out's timecode text: "HH:MM:SS:FF", ";" before the frames of a drop-frame
// timecode, "- " before a timecode with a negative field; the sub-frame is not shown.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorRecordingStructs.h"

VANTOR_API FString TimecodeText(const FVantorTimecode& Timecode);
