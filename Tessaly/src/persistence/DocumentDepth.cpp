/*
 * Scans settings text for nesting before any tree is built from it, and reports a refusal to the
 * log.
 */
#include "persistence/DocumentDepth.h"

#include <string>

namespace Tessaly
{

bool NestsTooDeep(std::string_view text) noexcept
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char character : text)
    {
        if (inString)
        {
            // The character after a backslash is skipped, so the quote in "a\"[" does not end the
            // string and the bracket stays uncounted.
            if (escaped)
                escaped = false;
            else if (character == '\\')
                escaped = true;
            else if (character == '"')
                inString = false;
        }
        else if (character == '"')
            inString = true;
        else if (character == '[' || character == '{')
        {
            // The 64th open level still passes; the 65th ends the scan at once.
            if (++depth > MaxDocumentDepth)
                return true;
        }
        else if (character == ']' || character == '}')
            --depth;
    }
    return false;
}

bool RefuseDeepDocument(std::string_view text, const ReadSite& site) noexcept
{
    if (!NestsTooDeep(text))
        return false;
    // Building the message can throw, which must not leave a noexcept function; the refusal stands
    // even when the line is lost.
    try
    {
        ReportRead(site, Level::Error,
                   "The settings document is nested more than " + std::to_string(MaxDocumentDepth) +
                       " levels deep; nothing was loaded.");
    }
    catch (...)
    {
    }
    return true;
}

}
