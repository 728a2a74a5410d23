#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Tessaly
{

// The IPv4 senders a listener accepts datagrams from. An empty setting accepts every sender;
// a setting whose entries are all unreadable accepts none, so a typo never opens the door.
class SenderAllowList
{
public:
    SenderAllowList() = default;
    // Comma- or blank-separated numeric IPv4 addresses; each unreadable entry is logged under
    // listener and skipped.
    static SenderAllowList Parse(std::string_view text, const char* listener);

    bool Allows(const sockaddr_in& sender) const;

private:
    std::optional<std::vector<in_addr_t>> Addresses;
};

}
