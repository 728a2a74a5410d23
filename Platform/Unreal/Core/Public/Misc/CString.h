// FCString: C-string helpers over TCHAR text. Parsing never depends on the process locale.
#pragma once

#include "CoreTypes.h"

#include <cstdarg>

struct CORE_API FCString
{
	// The leading decimal number of String ("2.5cm" gives 2.5); 0 when it starts with none.
	static float Atof(const TCHAR* String);
	// The leading decimal integer ("42px" gives 42); 0 when it starts with none.
	static int32 Atoi(const TCHAR* String);
	// Formats into Dest, cut to DestSize - 1 characters; the length written, or -1 when cut.
	static int32 GetVarArgs(TCHAR* Dest, SIZE_T DestSize, const TCHAR*& Fmt, va_list ArgPtr);
};
