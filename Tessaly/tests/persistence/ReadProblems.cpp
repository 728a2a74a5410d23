/*
 * Turns drained log lines into short records that tests can compare as lists. DrainReadProblems
 * empties the queue and asks KeyBetween for the member named in either of two known messages. The
 * stream operator prints such a record when a comparison fails.
 */
#include "persistence/ReadProblems.h"

#include <string_view>

#include "support/LogCapture.h"

namespace TessalyTest
{

namespace
{

// The key between the prefix and the suffix, when the text has that form.
bool KeyBetween(std::string_view text, std::string_view prefix, std::string_view suffix, std::string& key)
{
    const size_t start = text.find(prefix);
    if (start == std::string_view::npos)
        return false;
    const size_t keyStart = start + prefix.size();
    const size_t end = text.find(suffix, keyStart);
    if (end == std::string_view::npos)
        return false;
    key = std::string(text.substr(keyStart, end - keyStart));
    return true;
}

}

std::ostream& operator<<(std::ostream& out, const ReadProblem& problem)
{
    return out << "{level " << int(problem.Level) << ", " << problem.Key << "}";
}

ReadProblems DrainReadProblems()
{
    ReadProblems problems;
    for (const Tessaly::LogEntry& line : DrainLog())
    {
        std::string key;
        // The prefix may stand anywhere in the line, so a reader's name in front does no harm. A
        // line of another form is kept whole, so an unexpected message still fails the comparison.
        if (!KeyBetween(line.Text, "Error: Could not read value '", "' from config!", key) &&
            !KeyBetween(line.Text, "Could not convert config value '", "' to required type!", key))
            key = line.Text;
        problems.push_back({line.Level, key});
    }
    return problems;
}

void ReadTest::SetUp()
{
    DrainLog();
}

}
