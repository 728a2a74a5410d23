// FApp: the application's own state; here, its current timecode and frame time.
#pragma once

#include "Misc/Optional.h"
#include "Misc/QualifiedFrameTime.h"
#include "Misc/Timecode.h"

class CORE_API FApp
{
public:
	static FTimecode GetTimecode();
	static void SetTimecode(const FTimecode& Timecode);
	// Set by the engine each frame while its timecode provider is synchronized.
	static TOptional<FQualifiedFrameTime> GetCurrentFrameTime();
	static void SetCurrentFrameTime(const FQualifiedFrameTime& InFrameTime);
	static void InvalidateCurrentFrameTime();
};
