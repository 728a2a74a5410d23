// FCommandLine: the process's command line as one text, as the engine keeps it.
#pragma once

#include "Containers/UnrealString.h"

class CORE_API FCommandLine
{
public:
	static const TCHAR* Get();
	static bool Set(const TCHAR* NewCommandLine);
};
