/*
 * Reads the process's row in /proc and counts a missing row, or the state Z of a zombie, as ended.
 */
#include "support/Processes.h"

#include <fstream>
#include <string>

namespace TessalyTest
{

bool ProcessGone(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    // The state follows the parenthesised program name.
    const size_t state = line.rfind(')') + 2;
    // The search from the end allows for a parenthesis within the name: "7 (a)b) Z 1" gives Z.
    return state < line.size() && line[state] == 'Z';
}

}
