/*
 * Runs the tracker service program as a child process and talks to it as a client, checking the
 * packets it serves and the status it exits with. The fixture joins the child process, the
 * connection and a frame reader that cuts the received bytes into JSON packets. Where a client is
 * needed, a test starts the service, connects, then reads or sends. The reader holds its state
 * between calls, so it belongs to one connection.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devices/trackers/ChildProcess.h"
#include "devices/trackers/vive/ViveFrameReader.h"
#include "devices/trackers/vive/ViveServiceConnection.h"
#include "service/ServiceRig.h"
#include "support/TempFolder.h"
#include "support/TrackerRig.h"

using Json = nlohmann::json;
using Tessaly::ChildProcess;
using Tessaly::Vive::ViveFrameReader;
using Tessaly::Vive::ViveServiceConnection;

namespace
{

// The tracker service started by the test, and a client of it reading its packets.
class Posehub : public TessalyTest::TrackerServiceTest
{
protected:
    void Start(const std::vector<std::string>& arguments)
    {
        std::string error;
        ASSERT_TRUE(Service.Start(POSEHUB_PATH, arguments, error)) << error;
    }

    void Connect()
    {
        // Also stops waiting once the service has exited, so a failed start shows at once in the
        // check below.
        ASSERT_TRUE(TessalyTest::WaitUntil([&] { return Client.Connect() || !Service.IsRunning(); }));
        ASSERT_TRUE(Client.IsOpen());
    }

    Json NextPacket()
    {
        std::string text;
        char bytes[4096];
        // One receive may bring part of a packet or several, so bytes are fetched when the reader
        // has no whole packet left.
        while (!Reader.Next(text))
        {
            int error = 0;
            const ssize_t size = Client.Receive(bytes, sizeof bytes, error);
            if (size <= 0)
                return nullptr;
            Reader.Append(std::string_view(bytes, static_cast<size_t>(size)));
        }
        return Json::parse(text);
    }

    void Send(const Json& command)
    {
        int error = 0;
        ASSERT_TRUE(Client.Send(command.dump(), error));
    }

    TessalyTest::TempFolder Folder;
    ChildProcess Service;
    ViveServiceConnection Client;
    ViveFrameReader Reader;
};

}

TEST_F(Posehub, ServesThePosesOfAFileUntilEnd)
{
    std::ofstream(Folder / "poses.txt") << "# seconds, then x y z and rotation x y z w per tracker\n"
                                           "0   1 2 3 0 0 0 1   4 5 6 0 0 0 1\n"
                                           "60  7 8 9 0 0 0 1   1 1 1 0 0 0 1\n";
    // The poses checked below are those of the row at 0; the next row is at 60 seconds.
    Start({"-d", "0", "--poses", (Folder / "poses.txt").string()});
    Connect();
    const Json init = NextPacket();
    EXPECT_EQ(init["function"], 0);
    EXPECT_EQ(init["trackerCount"], 2);
    EXPECT_EQ(init["trackerID"].size(), 2u);

    Send({{"command", "Start"}, {"frameRate", {{"denominator", 1}, {"numerator", 240}}}});
    const Json tracking = NextPacket();
    EXPECT_EQ(tracking["function"], 1);
    EXPECT_GT(tracking["timing"]["ts"].get<double>(), 0.0);
    ASSERT_EQ(tracking["trackers"].size(), 2u);
    EXPECT_EQ(tracking["trackers"][0]["transform"]["Tx"], 1.0);
    EXPECT_EQ(tracking["trackers"][1]["transform"]["Tz"], 6.0);
    EXPECT_EQ(tracking["trackers"][1]["transform"]["Rw"], 1.0);

    Send({{"command", "End"}});
    EXPECT_EQ(Service.WaitForExit(std::chrono::seconds(20)), 0);
}

TEST_F(Posehub, BoundToItsStarterItEndsWhenItsClientGoesAway)
{
    Start({"-d", "0"});
    Connect();
    EXPECT_EQ(NextPacket()["trackerCount"], 1);
    Client.Close();
    EXPECT_EQ(Service.WaitForExit(std::chrono::seconds(20)), 0);
}

TEST_F(Posehub, OnItsOwnItServesOneClientAfterAnother)
{
    Start({"-d", "1", "--trackers", "3"});
    for (int client = 0; client < 2; ++client)
    {
        Connect();
        EXPECT_EQ(NextPacket()["trackerCount"], 3);
        EXPECT_EQ(NextPacket()["trackers"].size(), 3u);
        Client.Close();
        // A fresh reader, so that bytes left over from the first client's stream don't run into
        // the second's.
        Reader = ViveFrameReader();
    }
    EXPECT_TRUE(Service.IsRunning());
}

TEST_F(Posehub, RefusesAPoseFileItCannotUse)
{
    // A row is a time and seven numbers per tracker. Refused are no rows, a row of 4 numbers
    // instead of 8, a second row of 9, and times that fall from 5 to 1.
    const char* const files[] = {"", "0 1 2 3\n", "0 1 2 3 0 0 0 1\n1 1 2 3 0 0 0 1 9\n", "5 1 2 3 0 0 0 1\n1 1 2 3 0 0 0 1\n"};
    for (const char* text : files)
    {
        std::ofstream(Folder / "poses.txt") << text;
        Start({"--poses", (Folder / "poses.txt").string()});
        EXPECT_EQ(Service.WaitForExit(std::chrono::seconds(20)), 1) << text;
    }
}
