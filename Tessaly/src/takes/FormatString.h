#pragma once

#include <string>

namespace Tessaly
{

// printf-style, into at most 4095 characters; longer output is cut. A null format gives "".
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

}
