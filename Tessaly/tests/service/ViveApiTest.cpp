#include <string>

#include <gtest/gtest.h>

#include "LoopbackTcpServer.h"
#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/Main.h"
#include "service/ServiceRig.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TrackerRig.h"

using namespace Tessaly;
using namespace Tessaly::API;

namespace
{

// The core bound to a project whose binary folder is the built service's, in Vive mode.
class ViveTrackingApi : public TessalyTest::TrackerServiceTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp ends just that function; this wrapper ends this one
        // too, before the core is touched.
        ASSERT_NO_FATAL_FAILURE(TrackerServiceTest::SetUp());
        Initialize(ServiceFolder());
    }
    void TearDown() override
    {
        TRACK_Shutdown();
        TessalyTest::DrainLog();
    }

    void Initialize(const std::filesystem::path& binaryFolder)
    {
        ASSERT_TRUE(MAIN_Initialize(String("Vive"), String(Project.Path().c_str()), String(binaryFolder.c_str()),
                                    100.0f));
        // The current settings are read first, so that writing them back changes the tracking mode
        // alone.
        TrackerSettings settings;
        TRACK_GetTrackerSettings(&settings);
        settings.TrackingMode = TrackerType::Vive;
        ASSERT_TRUE(TRACK_SetTrackerSettings(&settings));
        TessalyTest::DrainLog();
    }

    static Vector CameraPosition()
    {
        AnimationState state;
        CAM_GetCameraState(&state);
        return state.Position;
    }

    TessalyTest::TempFolder Project;
};

}

TEST_F(ViveTrackingApi, TheServiceDrivesTheCamera)
{
    ASSERT_TRUE(TRACK_Startup());
    const Vector start = CameraPosition();
    double time = 0.0;
    // Each poll also runs one frame of 1/60 second, since the camera is moved by updates. A change
    // on one axis is enough.
    EXPECT_TRUE(TessalyTest::WaitUntil([&] {
        MAIN_Update(time += 1.0 / 60.0, 1.0 / 60.0, 0, 0.0, true);
        const Vector now = CameraPosition();
        return now.x != start.x || now.y != start.y || now.z != start.z;
    }));
    EXPECT_EQ(TRACK_GetConnectionState(), 2);
    uint16_t count = 0;
    EXPECT_TRUE(TRACK_GetViveTrackerCount(&count));
    EXPECT_EQ(count, 1);
}

TEST_F(ViveTrackingApi, ListsTheServicesTrackersAndTakesTheHostsChoice)
{
    // Has to listen before the startup, which then connects to it instead of needing the service
    // program.
    StandInNet::LoopbackTcpServer service(5500);
    ASSERT_TRUE(TRACK_Startup());
    ASSERT_TRUE(service.WaitForClient());
    ASSERT_TRUE(service.Send(R"(%{"function":0,"trackerCount":3,"trackerID":[{"id":"A"},{"id":"B"},{"id":"C"}]}&)"));
    uint16_t count = 0;
    // The count call fails until the packet has been read, hence the polling.
    ASSERT_TRUE(TessalyTest::WaitUntil([&] { return TRACK_GetViveTrackerCount(&count); }));
    EXPECT_EQ(count, 3);

    // With three trackers the valid indices are 0 to 2.
    EXPECT_FALSE(TRACK_SetActiveViveTrackerIndex(3));
    EXPECT_TRUE(TRACK_SetActiveViveTrackerIndex(2));
    uint16_t active = 9;
    EXPECT_TRUE(TRACK_GetActiveViveTrackerIndex(&active));
    EXPECT_EQ(active, 2);
    String id;
    EXPECT_TRUE(TRACK_GetViveTrackerIDByIndex(&id, 1));
    EXPECT_STREQ(id.c_str(), "B");
    EXPECT_FALSE(TRACK_GetViveTrackerIDByIndex(&id, 5));
    EXPECT_STREQ(id.c_str(), "NULL");

    TRACK_Shutdown();
    TessalyTest::DrainLog();
    // A value the service did not send, to show that the failing call leaves the variable as it
    // was.
    count = 7;
    EXPECT_FALSE(TRACK_GetViveTrackerCount(&count));
    EXPECT_EQ(count, 7);
    EXPECT_FALSE(TRACK_GetViveTrackerIDByIndex(&id, 0));
    EXPECT_STREQ(id.c_str(), "NULL") << "left alone without a Vive tracker";
    EXPECT_FALSE(TRACK_SetActiveViveTrackerIndex(0));
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Trying to get tracker ID without a valid Vive Tracker.", Level::Warning));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Trying to set active Vive tracker index while in the wrong mode.",
                                     Level::Warning));
}

TEST_F(ViveTrackingApi, WithoutTheServiceProgramTheTrackerIsRefused)
{
    const TessalyTest::TempFolder empty;
    // Binds the core again, this time to a binary folder without a "posehub".
    Initialize(empty.Path());
    EXPECT_FALSE(TRACK_Startup());
    EXPECT_EQ(TRACK_GetConnectionState(), 0);
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Starting Tracker Mode : Vive", Level::Info));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Startup of Vive Tracker Service process failed...", Level::Error));
}
