/*
 * Splits a setting into IPv4 addresses once, then checks each sender against them with a linear
 * search. Whether the list exists at all is part of the answer: no list accepts everyone, an empty
 * list no one.
 */
#include "devices/remote/SenderAllowList.h"

#include <arpa/inet.h>

#include <algorithm>
#include <string>

#include "core/Log.h"

namespace Tessaly
{

SenderAllowList SenderAllowList::Parse(std::string_view text, const char* listener)
{
    SenderAllowList list;
    constexpr std::string_view separators = ", \t";
    size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos)
    {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        const std::string entry(text.substr(start, end - start));
        in_addr address{};
        // Created at the first entry, before it is known to be readable; text of separators alone
        // never gets here and leaves the list unset.
        if (!list.Addresses)
            list.Addresses.emplace();
        if (::inet_pton(AF_INET, entry.c_str(), &address) == 1)
            list.Addresses->push_back(address.s_addr);
        else
            TESSALY_LOG_AS(listener, Level::Error, "Ignoring allowed sender \"" + entry + "\": not an IPv4 address.");
        start = text.find_first_not_of(separators, end);
    }
    return list;
}

bool SenderAllowList::Allows(const sockaddr_in& sender) const
{
    // Both sides are in network byte order, so they compare without conversion.
    return !Addresses || std::find(Addresses->begin(), Addresses->end(), sender.sin_addr.s_addr) != Addresses->end();
}

}
