#pragma once

#include <type_traits>
#include <utility>

namespace Tessaly::API
{

// Logs the exception currently being handled; called only from a catch block.
void LogEscapedException(const char* function, const char* file, int line) noexcept;

// No exception may cross the C API: every export runs its body through this and
// returns the failure value after logging what escaped.
template <typename Result, typename Body>
Result Guard(const char* function, const char* file, int line, Result failure, Body&& body) noexcept
{
    try
    {
        return std::forward<Body>(body)();
    }
    catch (...)
    {
        LogEscapedException(function, file, line);
        return failure;
    }
}

template <typename Body>
void GuardVoid(const char* function, const char* file, int line, Body&& body) noexcept
{
    try
    {
        std::forward<Body>(body)();
    }
    catch (...)
    {
        LogEscapedException(function, file, line);
    }
}

}

#define TESSALY_GUARD(failure, ...) \
    ::Tessaly::API::Guard(__func__, __FILE__, __LINE__, failure, [&]() { __VA_ARGS__ })

#define TESSALY_GUARD_VOID(...) \
    ::Tessaly::API::GuardVoid(__func__, __FILE__, __LINE__, [&]() { __VA_ARGS__ })
