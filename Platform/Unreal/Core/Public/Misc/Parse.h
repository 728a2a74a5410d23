// FParse: reading switches out of a command line.
#pragma once

#include "CoreTypes.h"

class CORE_API FParse
{
public:
	// True when Stream holds "-Param" (or "/Param") as a whole word, ignoring case.
	static bool Param(const TCHAR* Stream, const TCHAR* Param);
};
