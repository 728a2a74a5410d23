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
    if (!LogQueue::Front(entry))
    {
        TESSALY_LOG(Level::Warning, "Tried to get next log message although there is none!");
        return false;
    }
    const uint64_t needed = entry.Text.size() + 1;
    if (!length || *length < needed)
    {
        TESSALY_LOG(Level::Error, "Given char buffer is too small!");
        return false;
    }
    std::memcpy(buffer, entry.Text.c_str(), needed);
    *length = static_cast<uint32_t>(needed);
    if (level)
        *level = entry.Level;
    LogQueue::PopFront();
    return true;
}
TESSALY_API_CATCH(false)

}
