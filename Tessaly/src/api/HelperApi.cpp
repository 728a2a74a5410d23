/*
 * Exports that turn bindings, times and lens values into texts and numbers for the host. Binding
 * texts are built by reading the binding into a record and passing it to a describing function,
 * then kept in a static buffer whose pointer is returned. Time texts are written straight into
 * static arrays. The numeric helpers forward their arguments and return by value.
 */
#include "Tessaly/API/HelperApi.h"

#include <string>
#include <utility>

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"
#include "core/TimeTexts.h"
#include "core/VectorMaths.h"
#include "core/camera/FieldOfView.h"
#include "devices/bindings/BindingTexts.h"

namespace Tessaly::API
{

namespace
{

// The array has static storage, so the pointer returned after a failure stays valid and is not
// null.
constexpr char NoText[] = "";

// The binding read into a default record: past the end the manager logs, and the texts describe
// the defaults.
template <typename Describe>
std::string DescribeBinding(int32_t index, bool isAction, Describe describe)
{
    const BindingManager& bindings = Main::Get().Bindings();
    const auto place = static_cast<uint32_t>(index);
    // Camera and action bindings are different types, so the describing function is a generic
    // lambda, instantiated once for each branch.
    if (isAction)
    {
        ActionBinding binding;
        bindings.GetActionBindingAtIndex(place, binding);
        return describe(binding);
    }
    CameraBinding binding;
    bindings.GetCameraBindingAtIndex(place, binding);
    return describe(binding);
}

// Each text function keeps its own buffer, valid until it runs again.
const char* Keep(std::string& buffer, std::string text)
{
    // Taking over the new text may free the old storage, so a pointer returned earlier must not be
    // used after this.
    buffer = std::move(text);
    return buffer.c_str();
}

}

const char* HELPER_GetBindingName(int32_t index, bool isAction)
try
{
    CoreLock lock;
    // Each export has its own static buffer. A name survives a call for the action text, but
    // asking for the name of binding 1 replaces that of binding 0.
    static std::string buffer;
    return Keep(buffer, DescribeBinding(index, isAction, [](const auto& binding) { return BindingName(binding); }));
}
TESSALY_API_CATCH(NoText)

const char* HELPER_GetBindingDefaultName(int32_t index, bool isAction)
try
{
    CoreLock lock;
    static std::string buffer;
    return Keep(buffer,
                DescribeBinding(index, isAction, [](const auto& binding) { return BindingDefaultName(binding); }));
}
TESSALY_API_CATCH(NoText)

const char* HELPER_GetBindingActionText(int32_t index, bool isAction)
try
{
    CoreLock lock;
    static std::string buffer;
    return Keep(buffer,
                DescribeBinding(index, isAction, [](const auto& binding) { return BindingActionText(binding); }));
}
TESSALY_API_CATCH(NoText)

const char* HELPER_GetBindingMappingString(int32_t index, bool isAction)
try
{
    CoreLock lock;
    static std::string buffer;
    return Keep(buffer,
                DescribeBinding(index, isAction, [](const auto& binding) { return BindingMappingString(binding); }));
}
TESSALY_API_CATCH(NoText)

const char* HELPER_GetFrameTimeStringB(double seconds, double framesPerSecond)
try
{
    static FrameTimeText buffer{};
    WriteFrameTimeString(seconds, framesPerSecond, buffer);
    return buffer.data();
}
TESSALY_API_CATCH(NoText)

const char* HELPER_GetTimeStringWithInvalidFrame(double seconds)
try
{
    static WholeSecondsTimeText buffer{};
    WriteTimeStringWithInvalidFrame(seconds, buffer);
    return buffer.data();
}
TESSALY_API_CATCH(NoText)

const char* HELPER_GetInvalidTimeString()
try
{
    // A fixed text, so no buffer is involved and later calls do not change it.
    return InvalidTimeString;
}
TESSALY_API_CATCH(NoText)

int32_t HELPER_GetCurrentFrameNumber(double seconds, double framesPerSecond)
try
{
    return CurrentFrameNumber(seconds, framesPerSecond);
}
TESSALY_API_CATCH(0)

float HELPER_CalculateFOV(float focalLength, float sensorWidth, float squeeze)
try
{
    // The export takes the focal length first, the calculation the sensor width. Both are floats,
    // so the compiler would not notice a swap.
    return ComputeFieldOfView(sensorWidth, focalLength, squeeze);
}
TESSALY_API_CATCH(0.0f)

Rotator HELPER_QuaternionToRotator(const Quaternion& q)
try
{
    return QuaternionToRotator(q);
}
TESSALY_API_CATCH(Rotator())

}
