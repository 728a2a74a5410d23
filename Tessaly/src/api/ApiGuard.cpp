/*
 * Turns the exception being handled into one error line in the log, rethrowing it locally to learn
 * its type.
 */
#include "api/ApiGuard.h"

#include <exception>
#include <new>
#include <string>

#include "core/Log.h"

namespace Tessaly::API
{

void LogEscapedException(const char* function, const char* file, int line) noexcept
{
    // The function is noexcept, so an exception leaving it, even from building the text, would end
    // the process.
    try
    {
        std::string reason = "unknown exception";
        try
        {
            throw;
        }
        catch (const std::exception& error)
        {
            reason = error.what();
        }
        catch (int code)
        {
            reason = "error code " + std::to_string(code);
        }
        catch (...)
        {
        }
        LogQueue::Push(FormatLogLine(function, file, line, "Unexpected error: " + reason), Level::Error);
    }
    catch (...)
    {
        // Out of memory while reporting: nothing more can be done safely.
    }
}

}
