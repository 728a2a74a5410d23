// FApp: the application's own state; here, its current timecode.
#pragma once

#include "Misc/Timecode.h"

class CORE_API FApp
{
public:
	static FTimecode GetTimecode();
	static void SetTimecode(const FTimecode& Timecode);
};
