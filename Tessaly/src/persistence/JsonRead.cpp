/*
 * Moves single values between JSON and typed fields, turning failures into log lines instead of
 * exceptions. A read goes from GuardedRead through FindMember into ReadMember, which runs the
 * conversion and stores its result only if nothing was thrown. The vector, quaternion and colour
 * loaders are built from such reads, one per component, so a bad component does not spoil its
 * neighbours. The writers go the other way and widen every component through FloatToJSON.
 */
#include "persistence/JsonRead.h"

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/Log.h"
#include "persistence/JsonWrite.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

// Finite can reject an oversized number only once narrowing has made it infinite: 1e39 read as a
// float becomes infinity, then throws.
static_assert(std::numeric_limits<float>::is_iec559, "a double beyond the float range narrows to infinity");

// A number too large for its field would narrow to infinity and poison whatever it scales.
template <std::floating_point Number>
Number Finite(Number number)
{
    if (!std::isfinite(number))
        throw std::out_of_range("the number is beyond the range of the setting");
    return number;
}

// The message is built under the guard as well: a line that cannot be built is dropped.
template <typename Message>
void Report(const ReadSite& site, LogLevel level, Message message) noexcept
{
    try
    {
        ReportRead(site, level, message());
    }
    catch (...)
    {
    }
}

void ReportMissing(const ReadSite& site, const char* key) noexcept
{
    Report(site, Level::Verbose, [&] { return std::string("Error: Could not read value '") + key + "' from config!"; });
}

void ReportUnconvertible(const ReadSite& site, const char* key, const char* details) noexcept
{
    Report(site, Level::Error, [&] {
        return std::string("Could not convert config value '") + key + "' to required type! Details:\n  " + details;
    });
}

// Truncated toward zero, then the low bits: reducing modulo 2^64 first keeps every conversion
// in range, whatever the number.
template <std::integral Integer>
Integer LowBits(double number)
{
    // Casting a double outside the target's range is undefined, so the wrap is done here. For
    // uint8_t, 300.7 truncates to 300 and keeps 44; -1.5 becomes -1, magnitude 1, and 0 - 1 wraps
    // to 2^64 - 1, which narrows to 255.
    constexpr double TwoToThe64 = 18446744073709551616.0;
    const double reduced = std::fmod(std::trunc(number), TwoToThe64);
    // The remainder of an infinity or a NaN is NaN, which has no integer value to keep.
    if (!std::isfinite(reduced))
        return 0;
    const uint64_t magnitude = static_cast<uint64_t>(std::fabs(reduced));
    return static_cast<Integer>(reduced < 0 ? 0 - magnitude : magnitude);
}

template <typename Number>
Number ToNumber(const Json& member, bool acceptBoolean)
{
    // Booleans are settled before the numeric paths: true gives 1 where they are accepted,
    // otherwise the get below throws and the return is not reached.
    if (member.is_boolean())
    {
        if (!acceptBoolean)
            (void)member.get<Json::number_float_t>(); // the library's own type error: it refuses booleans
        return member.get<bool>() ? Number(1) : Number(0);
    }
    // Only JSON floats need LowBits; a JSON integer such as 300 is narrowed by the plain get at
    // the end, to 44 for a uint8_t.
    if constexpr (std::is_integral_v<Number>)
        if (member.is_number_float())
            return LowBits<Number>(member.get<double>());
    if constexpr (std::is_floating_point_v<Number>)
        return Finite(member.get<Number>());
    // Integers narrow to their low bits; anything but a number raises the library's type error.
    return member.get<Number>();
}

template <typename Field>
Field Convert(const Json& member)
{
    // A bool field takes only a JSON boolean, so 1 is a type error there, while a number field
    // takes true as 1. Text is passed on as a C string and so ends at its first NUL.
    if constexpr (std::is_same_v<Field, String>)
        return String(member.get<std::string>().c_str());
    else if constexpr (std::is_same_v<Field, bool>)
        return member.get<bool>();
    else
        return ToNumber<Field>(member, true);
}

template <typename Field, typename Conversion>
bool ReadMember(const Json* member, const char* key, Field& field, const ReadSite& site, Conversion convert) noexcept
{
    try
    {
        if (member == nullptr || member->is_null())
        {
            ReportMissing(site, key);
            return false;
        }
        // The conversion finishes before the assignment begins, so a throw from it leaves the
        // field untouched.
        field = convert(*member);
        return true;
    }
    catch (const std::exception& error)
    {
        ReportUnconvertible(site, key, error.what());
    }
    catch (...)
    {
        ReportUnconvertible(site, key, "unknown exception");
    }
    return false;
}

}

template <GuardedField Field>
bool GuardedRead(const Json& value, const char* key, Field& field, const ReadSite& site) noexcept
{
    return ReadMember(FindMember(value, key), key, field, site, Convert<Field>);
}

template <GuardedField Field>
bool GuardedReadElement(const Json& element, const char* key, Field& field, const ReadSite& site) noexcept
{
    return ReadMember(&element, key, field, site, Convert<Field>);
}

// The templates are defined here and not in the header, so each type that GuardedField admits
// needs its line below; one added to the concept alone would compile in a caller and then fail to
// link.
#define TESSALY_GUARDED_READS(Field)                                                                    \
    template bool GuardedRead<Field>(const Json&, const char*, Field&, const ReadSite&) noexcept;       \
    template bool GuardedReadElement<Field>(const Json&, const char*, Field&, const ReadSite&) noexcept;

TESSALY_GUARDED_READS(float)
TESSALY_GUARDED_READS(double)
TESSALY_GUARDED_READS(bool)
TESSALY_GUARDED_READS(String)
TESSALY_GUARDED_READS(int8_t)
TESSALY_GUARDED_READS(uint8_t)
TESSALY_GUARDED_READS(int16_t)
TESSALY_GUARDED_READS(uint16_t)
TESSALY_GUARDED_READS(int32_t)
TESSALY_GUARDED_READS(uint32_t)
TESSALY_GUARDED_READS(int64_t)
TESSALY_GUARDED_READS(uint64_t)
#undef TESSALY_GUARDED_READS

bool GuardedRead(const Json& value, const char* key, EnumByte field, const ReadSite& site) noexcept
{
    // False makes a boolean throw. The struct holds a reference, so the store reaches the caller's
    // byte though the struct is passed by value.
    return ReadMember(FindMember(value, key), key, field.Field, site,
                      [](const Json& member) { return ToNumber<uint8_t>(member, false); });
}

const Json* FindMember(const Json& value, const char* key) noexcept
{
    if (!value.is_object())
        return nullptr;
    // A member that holds null still yields a pointer, so HasMember is true for it although
    // GuardedRead treats it as missing. The pointer refers into the document and lasts no longer
    // than the member.
    const auto member = value.find(key);
    return member == value.end() ? nullptr : &*member;
}

bool HasMember(const Json& value, const char* key) noexcept
{
    return FindMember(value, key) != nullptr;
}

void ReportRead(const ReadSite& site, LogLevel level, std::string_view message) noexcept
{
    try
    {
        LogQueue::Push(FormatLogLine(site.Function, site.File, site.Line, message), level);
    }
    catch (...)
    {
    }
}

Vector LoadVec3(const Json& value, const char* key)
{
    Vector result;
    // A member that is there but is no object fails each component read, giving three log lines
    // that name X, Y and Z, not the outer key.
    if (const Json* vector = FindMember(value, key))
    {
        TESSALY_READ(*vector, ComponentKey::X, result.x);
        TESSALY_READ(*vector, ComponentKey::Y, result.y);
        TESSALY_READ(*vector, ComponentKey::Z, result.z);
    }
    return result;
}

Vector2 LoadVec2(const Json& value, const char* key)
{
    Vector2 result;
    if (const Json* vector = FindMember(value, key))
    {
        TESSALY_READ(*vector, ComponentKey::X, result.x);
        TESSALY_READ(*vector, ComponentKey::Y, result.y);
    }
    return result;
}

Quaternion LoadQuat(const Json& value, const char* key)
{
    Quaternion result;
    if (const Json* quaternion = FindMember(value, key))
    {
        TESSALY_READ(*quaternion, ComponentKey::W, result.w);
        TESSALY_READ(*quaternion, ComponentKey::X, result.x);
        TESSALY_READ(*quaternion, ComponentKey::Y, result.y);
        TESSALY_READ(*quaternion, ComponentKey::Z, result.z);
    }
    return result;
}

void LoadLinearColorFromJSN(LinearColor& color, const Json& value)
{
    TESSALY_READ(value, ComponentKey::R, color.R);
    TESSALY_READ(value, ComponentKey::G, color.G);
    TESSALY_READ(value, ComponentKey::B, color.B);
    TESSALY_READ(value, ComponentKey::A, color.A);
}

void Vec3ToJSON(Json& object, const char* key, const Vector& value)
{
    // Each inner pair starts with a string, which makes the library build an object from the
    // braces and not an array of arrays.
    SetMember(object, key,
              {{ComponentKey::X, FloatToJSON(value.x)},
               {ComponentKey::Y, FloatToJSON(value.y)},
               {ComponentKey::Z, FloatToJSON(value.z)}});
}

void Vec2ToJSON(Json& object, const char* key, const Vector2& value)
{
    SetMember(object, key, {{ComponentKey::X, FloatToJSON(value.x)}, {ComponentKey::Y, FloatToJSON(value.y)}});
}

void QuatToJSON(Json& object, const char* key, const Quaternion& value)
{
    SetMember(object, key,
              {{ComponentKey::W, FloatToJSON(value.w)},
               {ComponentKey::X, FloatToJSON(value.x)},
               {ComponentKey::Y, FloatToJSON(value.y)},
               {ComponentKey::Z, FloatToJSON(value.z)}});
}

Json LinearColorToJSON(const LinearColor& color)
{
    return {{ComponentKey::R, FloatToJSON(color.R)},
            {ComponentKey::G, FloatToJSON(color.G)},
            {ComponentKey::B, FloatToJSON(color.B)},
            {ComponentKey::A, FloatToJSON(color.A)}};
}

}
