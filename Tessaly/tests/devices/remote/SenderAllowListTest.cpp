/*
 * Checks how the text of a sender setting is parsed and then matched against the IPv4 address of a
 * sender. A setting without entries lets everybody in, but one whose only entry cannot be read
 * lets nobody in, so a typo never opens the list.
 */
#include <arpa/inet.h>

#include <gtest/gtest.h>

#include "devices/remote/SenderAllowList.h"
#include "support/LogCapture.h"

using namespace Tessaly;

namespace
{

sockaddr_in From(const char* address)
{
    // The port stays 0, as only the address varies between these senders.
    sockaddr_in sender{};
    sender.sin_family = AF_INET;
    ::inet_pton(AF_INET, address, &sender.sin_addr);
    return sender;
}

TEST(SenderAllowList, AnEmptySettingHearsEverySender)
{
    EXPECT_TRUE(SenderAllowList::Parse("", "Startup").Allows(From("192.168.4.20")));
    // Separators alone count as an empty setting.
    EXPECT_TRUE(SenderAllowList::Parse(" , ", "Startup").Allows(From("192.168.4.20")));
}

TEST(SenderAllowList, HearsOnlyTheListedSenders)
{
    // Commas and spaces both separate entries, alone or together.
    const SenderAllowList list = SenderAllowList::Parse("10.0.0.5, 127.0.0.1 192.168.1.9", "Startup");
    EXPECT_TRUE(list.Allows(From("127.0.0.1")));
    EXPECT_TRUE(list.Allows(From("192.168.1.9")));
    EXPECT_FALSE(list.Allows(From("10.0.0.6")));
}

TEST(SenderAllowList, AListOfTyposHearsNobody)
{
    TessalyTest::DrainLog();
    const SenderAllowList list = SenderAllowList::Parse("desk.local", "Startup");
    EXPECT_FALSE(list.Allows(From("127.0.0.1")));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Ignoring allowed sender \"desk.local\": not an IPv4 address.", Level::Error));
}

}
