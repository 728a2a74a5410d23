/*
 * Cuts one JSON text per call out of the buffer by counting braces from the first "{"; what
 * follows it waits for the next call.
 */
#include "CommandReader.h"

namespace PoseHub
{

bool CommandReader::Next(std::string& text)
{
    const size_t start = Buffer.find('{');
    if (start == std::string::npos)
    {
        Buffer.clear();
        return false;
    }
    Buffer.erase(0, start);
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < Buffer.size(); ++i)
    {
        const char c = Buffer[i];
        if (inString)
        {
            escaped = !escaped && c == '\\';
            if (!escaped && c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
        {
            // For {"a":{}}{ the depth runs 1, 2, 1, 0, so eight characters are cut out and the
            // last "{" stays.
            text = Buffer.substr(0, i + 1);
            Buffer.erase(0, i + 1);
            return true;
        }
    }
    // An unfinished text of up to 65536 bytes stays, and the next call scans it again from its
    // start.
    if (Buffer.size() > MaxCommandBytes)
        Buffer.clear();
    return false;
}

}
