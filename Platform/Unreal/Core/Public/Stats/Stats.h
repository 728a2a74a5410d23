// Cycle stats: the stand-in has no profiler, so a stat is only its name.
#pragma once

#include "UObject/NameTypes.h"

struct TStatId
{
	FName Name;
	bool IsValidStat() const { return !Name.IsNone(); }
};

#define RETURN_QUICK_DECLARE_CYCLE_STAT(StatName, GroupName) \
	static const TStatId StatName##_Id{FName(TEXT(#StatName))}; \
	return StatName##_Id;
