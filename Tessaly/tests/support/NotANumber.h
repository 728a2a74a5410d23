#pragma once

#include <limits>

namespace TessalyTest
{

// The value the settings and packages refuse in every numeric field.
inline constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

}
