/*
 * Pins the size and order of two constant tables, because positions in them carry meaning: a
 * startup result code is the index of its own name.
 */
#include <gtest/gtest.h>

#include "core/ConstantTables.h"

TEST(ConstantTables, VideoExtensionsInFixedOrder)
{
    ASSERT_EQ(Tessaly::VideoFileExtensions.size(), 3u);
    EXPECT_EQ(Tessaly::VideoFileExtensions[0], ".mp4");
    EXPECT_EQ(Tessaly::VideoFileExtensions[1], ".avi");
    EXPECT_EQ(Tessaly::VideoFileExtensions[2], ".mov");
}

TEST(ConstantTables, StartupResultNamesIndexedByCode)
{
    // Reading entry 11 needs all 12 entries, so the size is asserted first.
    ASSERT_EQ(Tessaly::StartupResultNames.size(), 12u);
    EXPECT_EQ(Tessaly::StartupResultNames[0], "RAKNET_STARTED");
    EXPECT_EQ(Tessaly::StartupResultNames[5], "SOCKET_PORT_ALREADY_IN_USE");
    EXPECT_EQ(Tessaly::StartupResultNames[11], "STARTUP_OTHER_FAILURE");
}
