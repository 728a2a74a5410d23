// FCString: C-string helpers over TCHAR text. Parsing never depends on the process locale.
#pragma once

#include "CoreTypes.h"

struct CORE_API FCString
{
	// The leading decimal number of String ("2.5cm" gives 2.5); 0 when it starts with none.
	static float Atof(const TCHAR* String);
};
