#include "Misc/CString.h"

#include <charconv>
#include <string>

float FCString::Atof(const TCHAR* String)
{
	std::string Narrow;
	for (const TCHAR* Char = String; Char && *Char; ++Char)
	{
		Narrow.push_back(*Char < 128 ? char(*Char) : '?');
	}
	const size_t Start = Narrow.find_first_not_of(" \t");
	if (Start == std::string::npos) return 0.0f;
	const char* First = Narrow.data() + Start;
	if (*First == '+') ++First;
	float Value = 0.0f;
	const std::from_chars_result Result = std::from_chars(First, Narrow.data() + Narrow.size(), Value);
	return Result.ec == std::errc() ? Value : 0.0f;
}
