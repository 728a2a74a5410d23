#pragma once

#include <string>
#include <string_view>

namespace PoseHub
{

// Cuts the client's byte stream into its JSON texts, which come one after another with nothing
// between them: a text ends where its outermost brace closes.
class CommandReader
{
public:
    static constexpr size_t MaxCommandBytes = 64 * 1024;

    void Append(std::string_view bytes) { Buffer.append(bytes); }
    // False when no complete text is left; bytes before a "{" are skipped, and an endless text
    // is dropped.
    bool Next(std::string& text);

private:
    std::string Buffer;
};

}
