/*
 * Lets the host drain queued log lines one at a time. It asks for the size of the front line,
 * provides a buffer that large and then takes the line, with length going in as the capacity and
 * coming back as the bytes written. A null level only skips that output.
 */
#include "Tessaly/API/LogApi.h"

#include <cstring>

#include "api/ApiGuard.h"
#include "core/Log.h"

namespace Tessaly::API
{

uint32_t LOG_GetNextMessageSize()
try
{
    LogEntry entry;
    // The extra byte is for the terminator: "abc" gives 4 and an empty line gives 1, so 0 never
    // stands for an empty line.
    return LogQueue::Front(entry) ? static_cast<uint32_t>(entry.Text.size() + 1) : 0u;
}
TESSALY_API_CATCH(0u)

bool LOG_GetNextMessage(char* buffer, uint32_t* length, uint8_t* level)
try
{
    if (!buffer)
    {
        TESSALY_LOG(Level::Error, "Given char buffer pointer is NULL!");
        return false;
    }
    LogEntry entry;
    switch (LogQueue::TakeFront(length ? *length : 0u, entry))
    {
    case LogQueue::Taken::Nothing:
        TESSALY_LOG(Level::Warning, "Tried to get next log message although there is none!");
        return false;
    case LogQueue::Taken::TooLong:
        TESSALY_LOG(Level::Error, "Given char buffer is too small!");
        return false;
    case LogQueue::Taken::Line:
        break;
    }
    const uint64_t needed = entry.Text.size() + 1;
    std::memcpy(buffer, entry.Text.c_str(), needed);
    *length = static_cast<uint32_t>(needed);
    if (level)
        *level = entry.Level;
    return true;
}
TESSALY_API_CATCH(false)

void LOG_SetMostVerboseLevel(uint8_t level)
try
{
    LogQueue::SetMostVerboseLevel(level);
}
TESSALY_API_CATCH_VOID

}
