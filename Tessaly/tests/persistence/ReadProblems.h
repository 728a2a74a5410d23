#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LogQueue.h"

namespace TessalyTest
{

constexpr Tessaly::LogLevel Missing = Tessaly::Level::Verbose;
constexpr Tessaly::LogLevel Unconvertible = Tessaly::Level::Error;

// One line of a reader: the member it names, or the whole line when it is of another form.
struct ReadProblem
{
    Tessaly::LogLevel Level;
    std::string Key;

    bool operator==(const ReadProblem& other) const = default;
};

std::ostream& operator<<(std::ostream& out, const ReadProblem& problem);

using ReadProblems = std::vector<ReadProblem>;

// Drains the log queue.
ReadProblems DrainReadProblems();

// Starts every test with an empty log queue.
class ReadTest : public testing::Test
{
protected:
    void SetUp() override;
};

}
