#pragma once

#include <cstdint>

#include "Tessaly/Export.h"
#include "Tessaly/Maths.h"

// Display texts and numbers for the editor windows. Each text function returns its own buffer,
// valid until that same function runs again; call them on the game thread only.
namespace Tessaly::API
{

// The binding's name, or its default name when it has none.
TESSALY_C_API const char* HELPER_GetBindingName(int32_t index, bool isAction);
// What the binding does, with "Empty Action Binding" for an action binding without a function.
TESSALY_C_API const char* HELPER_GetBindingDefaultName(int32_t index, bool isAction);
// "Property (Space)" for a camera binding, "Function(Parameters)" or "Unbound" for an action.
TESSALY_C_API const char* HELPER_GetBindingActionText(int32_t index, bool isAction);
// The input the binding reads, such as "(C P) Button #4".
TESSALY_C_API const char* HELPER_GetBindingMappingString(int32_t index, bool isAction);

// "HH:MM:SS.FF", hours within a day, the frame zero-padded to the frame rate's digits.
TESSALY_C_API const char* HELPER_GetFrameTimeStringB(double seconds, double framesPerSecond);
// "HH:MM:SS.--".
TESSALY_C_API const char* HELPER_GetTimeStringWithInvalidFrame(double seconds);
// "--:--:--.--", also the text of a time that is no number.
TESSALY_C_API const char* HELPER_GetInvalidTimeString();
// The frame within the second, rounded; 0 for a time or rate that is no number.
TESSALY_C_API int32_t HELPER_GetCurrentFrameNumber(double seconds, double framesPerSecond);
// Horizontal field of view in degrees; 0 when the focal length is not positive.
TESSALY_C_API float HELPER_CalculateFOV(float focalLength, float sensorWidth, float squeeze);

// The trackers' own conversion; exported under its C++ name.
TESSALY_EXPORT Rotator HELPER_QuaternionToRotator(const Quaternion& q);

}
