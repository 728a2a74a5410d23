/*
 * Moves the waiting log entries into a vector, front first, which can then be searched for several
 * messages.
 */
#include "support/LogCapture.h"

namespace TessalyTest
{

std::vector<Tessaly::LogEntry> DrainLog()
{
    std::vector<Tessaly::LogEntry> lines;
    Tessaly::LogEntry entry;
    while (Tessaly::LogQueue::Front(entry))
    {
        lines.push_back(entry);
        Tessaly::LogQueue::PopFront();
    }
    return lines;
}

bool HasLine(const std::vector<Tessaly::LogEntry>& lines, const std::string& message, Tessaly::LogLevel level)
{
    for (const Tessaly::LogEntry& line : lines)
    {
        const std::string& text = line.Text;
        // The size is checked first because the subtraction would wrap round for a line shorter
        // than the message.
        const bool endsWith = text.size() >= message.size()
            && text.compare(text.size() - message.size(), message.size(), message) == 0;
        if (endsWith && line.Level == level)
            return true;
    }
    return false;
}

}
