/*
 * Finds the processes that hold a port by matching two views in /proc. SocketInodes collects the
 * inodes of sockets with that local port, FindPortHolders turns them into link texts such as
 * "socket:[12345]", and HasOpenSocket looks for these among a process's descriptors. Directories
 * and links are read with error codes, so a process that ends or refuses access during the scan is
 * passed over and does not throw.
 */
#include "support/PortHolders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace TessalyTest
{

namespace
{

// A row of /proc/net/{udp,tcp}{,6}: "sl local_address rem_address st tx:rx tr:when retrnsmt uid
// timeout inode ...", addresses as hex "ADDRESS:PORT".
constexpr int InodeColumn = 9;

std::set<uint64_t> SocketInodes(const NetworkPort& port)
{
    const auto tables = port.Protocol == PortProtocol::Udp ? std::array{"/proc/net/udp", "/proc/net/udp6"}
                                                           : std::array{"/proc/net/tcp", "/proc/net/tcp6"};
    std::set<uint64_t> inodes;
    // Rows are taken in any state, so a TCP connection using the local port counts as well as a
    // listener.
    for (const char* table : tables)
    {
        std::ifstream rows(table);
        std::string row;
        std::getline(rows, row); // the heading
        while (std::getline(rows, row))
        {
            std::istringstream columns(row);
            std::string column;
            std::string local;
            uint64_t inode = 0;
            // A row that ends before the inode column leaves the inode at 0 and is skipped below.
            for (int index = 0; index <= InodeColumn && columns >> column; ++index)
            {
                if (index == 1)
                    local = column;
                if (index == InodeColumn)
                    inode = std::stoull(column);
            }
            // The last colon parts address from port: "0100007F:22B0" gives 22B0, which read as
            // hex is 8880.
            const size_t colon = local.rfind(':');
            // A connection waiting out its close has no inode and holds the port for no process.
            if (colon != std::string::npos && inode != 0 &&
                std::stoul(local.substr(colon + 1), nullptr, 16) == port.Number)
                inodes.insert(inode);
        }
    }
    return inodes;
}

bool HasOpenSocket(const std::filesystem::path& process, const std::set<std::string>& links)
{
    std::error_code error;
    // When the folder cannot be opened, error is set, the loop does not run and the process counts
    // as no holder.
    std::filesystem::directory_iterator file(process / "fd", error);
    for (const std::filesystem::directory_iterator end; !error && file != end; file.increment(error))
    {
        std::error_code unreadable;
        // A descriptor closed since the listing gives an empty path, which matches none of the
        // links.
        if (links.contains(std::filesystem::read_symlink(file->path(), unreadable).string()))
            return true;
    }
    return false;
}

std::string CommandOf(const std::filesystem::path& process)
{
    std::string command;
    // If the process has ended by now, the command stays empty and its pid is still reported.
    std::getline(std::ifstream(process / "comm"), command);
    return command;
}

}

std::vector<PortHolder> FindPortHolders(const NetworkPort& port)
{
    std::set<std::string> links;
    for (const uint64_t inode : SocketInodes(port))
        links.insert("socket:[" + std::to_string(inode) + "]");
    std::vector<PortHolder> holders;
    // Without a matching socket there is no need to walk through the processes.
    if (links.empty())
        return holders;
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        // Processes are the entries named by digits alone; others, such as "self" and "net", would
        // also make stol throw.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (HasOpenSocket(entry->path(), links))
            holders.push_back({static_cast<pid_t>(std::stol(name)), CommandOf(entry->path())});
    }
    return holders;
}

std::string DescribePortHolders(const NetworkPort& port)
{
    std::string description;
    for (const PortHolder& holder : FindPortHolders(port))
        description +=
            (description.empty() ? "pid " : ", pid ") + std::to_string(holder.Pid) + " (" + holder.Command + ")";
    return description.empty() ? "an unknown process" : description;
}

}
