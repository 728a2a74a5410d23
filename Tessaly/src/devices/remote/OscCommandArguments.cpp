#include "devices/remote/OscCommandArguments.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "core/Log.h"

namespace Tessaly
{

namespace
{

using OscArgumentKind = OscTaggedArgument::Kind;

void LogIgnored(const OscMessage& message, const std::string& reason)
{
    TESSALY_LOG_AS("ExecuteCommandForMessage", Level::Warning,
                   "Ignored " + EscapeControlCharacters(message.Address()) + ": " + reason);
}

void LogWrongTag(const OscMessage& message, char tag, const char* expected)
{
    LogIgnored(message, "an argument of type '" + EscapeControlCharacters(std::string_view(&tag, 1)) + "' is not a " +
                            expected + ".");
}

// A number, or none once the refusal is logged.
std::optional<double> NumberArgument(OscMessage& message)
{
    const OscTaggedArgument argument = message.NextArgument();
    if (argument.Is == OscArgumentKind::Missing || argument.Is == OscArgumentKind::Number)
        return argument.Number;
    LogWrongTag(message, argument.Tag, "number");
    return std::nullopt;
}

}

std::optional<float> ReadFloatArgument(OscMessage& message)
{
    const std::optional<double> number = NumberArgument(message);
    if (!number)
        return std::nullopt;
    // A double past the float range would become infinite.
    if (!std::isfinite(*number) || std::abs(*number) > std::numeric_limits<float>::max())
    {
        LogIgnored(message, "its argument is not a finite number.");
        return std::nullopt;
    }
    return static_cast<float>(*number);
}

std::optional<int32_t> ReadInt32Argument(OscMessage& message)
{
    const std::optional<double> number = NumberArgument(message);
    if (!number)
        return std::nullopt;
    const bool whole = std::isfinite(*number) && std::trunc(*number) == *number &&
                       *number >= std::numeric_limits<int32_t>::min() &&
                       *number <= std::numeric_limits<int32_t>::max();
    if (!whole)
    {
        char printed[32];
        std::snprintf(printed, sizeof printed, "%.17g", *number);
        LogIgnored(message, std::string("its argument ") + printed + " is not a whole int32 number.");
        return std::nullopt;
    }
    return static_cast<int32_t>(*number);
}

std::optional<std::string_view> ReadTextArgument(OscMessage& message)
{
    const OscTaggedArgument argument = message.NextArgument();
    if (argument.Is == OscArgumentKind::Missing || argument.Is == OscArgumentKind::Text)
        return argument.Text;
    LogWrongTag(message, argument.Tag, "string");
    return std::nullopt;
}

std::optional<bool> ReadLockArgument(OscMessage& message)
{
    const OscTaggedArgument argument = message.NextArgument();
    switch (argument.Is)
    {
    case OscArgumentKind::Missing:
    case OscArgumentKind::Truth:
        return argument.Number != 0.0;
    case OscArgumentKind::Number:
        if (std::isfinite(argument.Number))
            return argument.Number != 0.0;
        LogIgnored(message, "its argument is not a finite number.");
        return std::nullopt;
    case OscArgumentKind::Text:
    case OscArgumentKind::Other:
        break;
    }
    // The lowercase tag has always locked as well; senders that rely on it keep working.
    if (argument.Tag == 't')
        return true;
    LogWrongTag(message, argument.Tag, "number, T or F");
    return std::nullopt;
}

}
