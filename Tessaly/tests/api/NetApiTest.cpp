/*
 * Sends UDP datagrams to the OSC server and the capture listener, both started through the NET_
 * calls, and checks what arrives in the core, in the host's hooks and in the log. Datagrams are
 * handled on another thread, so a test sends and then waits for a marker message, a polled value
 * or a future before it judges the outcome. Direct reads from Main hold CoreLock, which must be
 * free again while a test waits for the server. The last fixture also runs frames, through which
 * takes from the network start, stop and reach the disk.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <cmath>
#include <future>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/NetApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/CoreLock.h"
#include "core/Main.h"
#include "devices/remote/OscBytes.h"
#include "devices/trackers/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TrackerRig.h"
#include "support/UdpSender.h"

using namespace Tessaly;
using namespace Tessaly::API;
using namespace TessalyTest;

namespace
{

float FStop()
{
    // The server's thread changes the camera while tests poll this value. The lock ends with the
    // call, so polling does not keep the server out.
    CoreLock lock;
    return Main::Get().CameraParams().GetFStop();
}

// The OSC server on a free port, with default settings; every hook cleared afterwards.
class OscServer : public testing::Test
{
protected:
    void SetUp() override
    {
        // The core is shared by all tests of the process, so settings left by an earlier one are
        // put back first.
        Main::Get().ResetSettings();
        Port = UnusedUdpPort();
        ASSERT_TRUE(NET_StartOSCServer(Port));
        // Drops the lines of the reset and the start, so a test sees only what it causes itself.
        DrainLog();
    }
    void TearDown() override
    {
        // Stopped before the hooks are cleared, so that no further datagram is taken in while they
        // are being replaced. The hooks refer to locals of the finished test.
        NET_StopOSCServer();
        DELEGATE_OSC_HookOnSetZeroToZero({});
        DELEGATE_OSC_HookOnSkipToFrameNumber({});
        DELEGATE_OSC_HookOnLockCameraLocation({});
        DrainLog();
    }

    // Sends the packets with the npm "osc" package, then an f-stop marker, and waits until the
    // marker arrived: everything sent before it was handled by then.
    void SendWithOscPackage(const std::string& packets)
    {
        ChildProcess sender;
        std::string error;
        // The script gets the port and the packets as command-line arguments; the packets are a
        // JSON array of address and args.
        ASSERT_TRUE(sender.Start(VANTOR_NODE_PATH, {VANTOR_INTEROP_NODE_DIR "/send-osc.js", std::to_string(Port), packets},
                                 error))
            << error;
        // The sender must have ended before the marker goes out, or the marker could overtake some
        // of its packets.
        ASSERT_EQ(sender.WaitForExit(std::chrono::seconds(20)), 0);
        SendMarker();
    }

    void SendMarker()
    {
        // A value the f-stop does not hold yet (an earlier test may have left the last marker),
        // so the wait cannot end before this marker arrived.
        Marker = FStop() < 20.0f ? FStop() + 0.25f : 10.0f;
        // The marker is a 32-bit float both here and in the packet, so the value comes back
        // unchanged and can be compared with ==. From 2.75 the next marker is 3.0; from 20 on it
        // falls back to 10.
        ASSERT_TRUE(SendDatagram(Port, OscBytes("/vantor_setfstop", "f", {Marker})));
        ASSERT_TRUE(WaitUntil([&] { return FStop() == Marker; })) << "the marker never arrived";
    }

    int32_t Port = 0;
    float Marker = 10.0f;
};

TEST_F(OscServer, StartsOnceAndStopsOnce)
{
    EXPECT_TRUE(NET_IsOSCServerRunning());
    // A different port makes no difference: one server at a time is the rule, and the refusal
    // leaves the first running, as the marker shows.
    EXPECT_FALSE(NET_StartOSCServer(Port + 1));
    EXPECT_TRUE(HasLine(DrainLog(), "OSC Server already running.", Level::Warning));
    SendMarker();
    EXPECT_TRUE(NET_StopOSCServer());
    EXPECT_FALSE(NET_IsOSCServerRunning());
    // A second stop has nothing to end and reports false, unlike the capture listener's stop
    // further down.
    EXPECT_FALSE(NET_StopOSCServer());
    EXPECT_TRUE(NET_StartOSCServer(Port)) << "the port is free again";
}

TEST_F(OscServer, RefusesAPortInUse)
{
    NET_StopOSCServer();
    const int blocker = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    // The rest of the address is zero, which binds the blocker to all interfaces.
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(Port));
    ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_FALSE(NET_StartOSCServer(Port));
    EXPECT_FALSE(NET_IsOSCServerRunning());
    // The system's error number goes into the log text, so the expected line is built from
    // EADDRINUSE.
    EXPECT_TRUE(HasLine(DrainLog(), "bind failed with error: " + std::to_string(EADDRINUSE), Level::Error));
    ::close(blocker);
}

TEST_F(OscServer, CarriesOutTheCommandsOfAnOscClient)
{
    AxisInputSettings axis;
    TRACK_GetAxisInputSettings(&axis);
    // Locked beforehand to show that the location lock sent below is merged into the settings and
    // does not replace them.
    axis.RotationYaw = 1;
    TRACK_SetAxisInputSettings(&axis);

    // The packets cover one command each, then three that must change nothing: a lens index that
    // does not exist, a frame rate without a preset and an unknown address. They come after the
    // valid ones, so a wrong effect would overwrite the expected values.
    SendWithOscPackage(R"([
        {"address": "/vantor_setfocusdistance", "args": [{"type": "f", "value": 250}]},
        {"address": "/vantor_setjoystickspeed", "args": [{"type": "f", "value": 2.5}]},
        {"address": "/vantor_lockcameralocation", "args": [{"type": "T", "value": true}]},
        {"address": "/vantor_setlocation", "args": [{"type": "f", "value": 1}, {"type": "f", "value": 2}, {"type": "f", "value": 3}]},
        {"address": "/vantor_setmovementscaling", "args": [{"type": "f", "value": 2}, {"type": "f", "value": 3}, {"type": "f", "value": 4}]},
        {"address": "/vantor_setuporientation", "args": [{"type": "f", "value": 45}]},
        {"address": "/vantor_setplatformtarget", "args": [{"type": "s", "value": "Dolly"}]},
        {"address": "/vantor_setshotname", "args": [{"type": "s", "value": "Scene 5"}]},
        {"address": "/vantor_setshotversion", "args": [{"type": "i", "value": 7}]},
        {"address": "/vantor_setrecordingspeed", "args": [{"type": "f", "value": 0.5}]},
        {"address": "/vantor_setframerate", "args": [{"type": "f", "value": 29.97}]},
        {"address": "/vantor_setlenspresetindex", "args": [{"type": "i", "value": 1}]},
        {"address": "/vantor_setlenspresetindex", "args": [{"type": "i", "value": 999}]},
        {"address": "/vantor_setframerate", "args": [{"type": "f", "value": 31.5}]},
        {"address": "/vantor_setfocallengthx", "args": [{"type": "f", "value": 1}]}
    ])");

    FocusSettings focus;
    CAM_GetFocusSettings(&focus);
    EXPECT_EQ(focus.FocusMethod, FocusSettings::FixedDistance);
    EXPECT_EQ(focus.FixedFocusDistance, 250.0f);

    TRACK_GetAxisInputSettings(&axis);
    EXPECT_EQ(axis.JoystickSpeed, 2.5f);
    EXPECT_EQ(axis.Locks().LocationX, 1);
    EXPECT_EQ(axis.Locks().LocationZ, 1);
    EXPECT_EQ(axis.RotationYaw, 1) << "the rotation locks stay";

    Vector position;
    Quaternion rotation;
    // /vantor_setlocation ends up in the zero transform, so that is where the three numbers are
    // read back.
    TRACK_GetZeroTransform(&position, &rotation);
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_EQ(position.y, 2.0f);
    EXPECT_EQ(position.z, 3.0f);

    ScalingSettings scaling;
    TRACK_GetScalingSettings(&scaling);
    EXPECT_EQ(scaling.X, 2.0f);
    EXPECT_EQ(scaling.Z, 4.0f);

    TrackingSettings tracking;
    TRACK_GetTrackingSettings(&tracking);
    EXPECT_EQ(tracking.UpOrientation, 45.0f);

    PlatformSettings platform;
    TRACK_GetPlatformTarget(&platform);
    EXPECT_EQ(platform.PlatformTarget.Name, "Dolly");

    // Needed for the references into the global settings below: they must not change under the
    // reads. Everything sent has been handled by now, so the server is not waiting for the lock.
    CoreLock lock;
    const GlobalSettings& global = Main::Get().Global();
    const RecordingSettings& recording = global.GetRecordingSettings();
    EXPECT_EQ(recording.RecordingName, "Scene 5");
    EXPECT_EQ(recording.Version, 7);
    EXPECT_EQ(recording.RecordingSpeed, 0.5f);
    const FrameRatePreset* rate = global.GetFrameRatePreset(recording.FrameRatePreset);
    ASSERT_NE(rate, nullptr);
    // 30000 / 1001 is about 29.97003, so the 29.97 sent is matched to the nearby preset and not
    // compared exactly.
    EXPECT_EQ(rate->Numerator, 30000u);
    EXPECT_EQ(rate->Denominator, 1001u);

    CameraSettings camera;
    CAM_GetCameraSettings(&camera);
    // The valid index 1 came before 999, so the failed lookup must leave the earlier choice in
    // place.
    EXPECT_EQ(camera.LensProfile, global.GetLensIDByIndex(1));

    const std::vector<LogEntry> lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "Failed to find lens at index: 999", Level::Error));
    EXPECT_TRUE(HasLine(lines, "Failed to find frame rate for rate: 31.500000", Level::Error));
}

TEST_F(OscServer, UnlocksAndClearsTheLocationWithoutArguments)
{
    // Each state is first set and then undone, so the zeros below cannot simply be the defaults.
    SendWithOscPackage(R"([
        {"address": "/vantor_lockcameralocation", "args": [{"type": "T", "value": true}]},
        {"address": "/vantor_lockcameralocation", "args": [{"type": "F", "value": false}]},
        {"address": "/vantor_setlocation", "args": [{"type": "f", "value": 5}, {"type": "f", "value": 5}, {"type": "f", "value": 5}]},
        {"address": "/vantor_setlocationtozero", "args": []},
        {"address": "/vantor_setplatformtarget", "args": []}
    ])");
    AxisInputSettings axis;
    TRACK_GetAxisInputSettings(&axis);
    EXPECT_EQ(axis.LocationY, 0);
    Vector position;
    Quaternion rotation;
    TRACK_GetZeroTransform(&position, &rotation);
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.z, 0.0f);
    PlatformSettings platform;
    TRACK_GetPlatformTarget(&platform);
    // Without an argument the platform target becomes an empty scene object.
    EXPECT_EQ(platform.PlatformTarget, SceneObject{});
}

TEST_F(OscServer, RejectsNumbersNoSetterMayReceive)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // The lambda limits the lock to this one read. Held any longer, it would keep the server from
    // handling the datagrams below.
    const float before = []
    {
        CoreLock lock;
        return Main::Get().CameraParams().GetFocalLength();
    }();
    ASSERT_TRUE(SendDatagram(Port, OscBytes("/vantor_setfocallength", "f", {std::nanf("")})));
    // Only the second of three numbers is infinite, yet the location must stay as it was.
    ASSERT_TRUE(SendDatagram(Port, OscBytes("/vantor_setlocation", "fff", {1.0f, infinity, 1.0f})));
    ASSERT_TRUE(SendDatagram(Port, OscBytes("/vantor_setshotversion", "i", {int32_t{70000}})));
    SendMarker();

    CoreLock lock;
    EXPECT_EQ(Main::Get().CameraParams().GetFocalLength(), before);
    Vector position;
    Quaternion rotation;
    TRACK_GetZeroTransform(&position, &rotation);
    EXPECT_EQ(position.y, 0.0f);
    // The version has not been wrapped either: 70000 cut to 16 bits would be 4464.
    EXPECT_EQ(Main::Get().Global().GetRecordingSettings().Version, RecordingSettings{}.Version);
    const std::vector<LogEntry> lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "Ignored /vantor_setfocallength: its argument is not a finite number.", Level::Warning));
    EXPECT_TRUE(HasLine(lines, "Ignored /vantor_setshotversion: version 70000 is outside 0 to 65535.", Level::Warning));
}

TEST_F(OscServer, HandlesDatagramsUpToTheBufferAndDropsLongerOnes)
{
    std::vector<uint8_t> longest = OscBytes("/vantor_setfstop", "f", {3.5f});
    // Padded with zero bytes to 2048, the longest datagram still handled; the message at its start
    // stays valid.
    longest.resize(2048);
    std::vector<uint8_t> tooLong = OscBytes("/vantor_setfstop", "f", {4.5f});
    tooLong.resize(2049);
    // The datagram that is one byte too long goes first, so the 3.5 of the next one also shows
    // that the server keeps receiving after dropping it.
    ASSERT_TRUE(SendDatagram(Port, tooLong));
    ASSERT_TRUE(SendDatagram(Port, longest));
    EXPECT_TRUE(WaitUntil([] { return FStop() == 3.5f; }));
    SendMarker();
}

TEST_F(OscServer, LogsBundlesEscapedWithoutCarryingThemOut)
{
    testing::internal::CaptureStdout();
    // The sizes in the expected lines follow from OSC padding to four bytes. The first address has
    // 16 characters and a zero, so 20, then 4 for the type tag and 4 for the float: 28. The second
    // is 20 + 4 + 8 = 32.
    ASSERT_TRUE(SendDatagram(Port, OscBundle({OscBytes("/vantor_setfstop", "f", {1.4f}),
                                              OscBytes("/vantor\x1b]0;owned\x07", "s", {std::string("\x1b[2J\\")})})));
    SendMarker();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing goes to the host's standard output";
    const std::vector<LogEntry> lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "[28 bytes] /vantor_setfstop f 1.4", Level::Info));
    // Control characters appear as \x and two hex digits and a backslash is doubled, so an escape
    // sequence from the network cannot act on a terminal, and the logged text stays unambiguous.
    EXPECT_TRUE(HasLine(lines, "[32 bytes] /vantor\\x1B]0;owned\\x07 s \\x1B[2J\\\\", Level::Info));
}

TEST_F(OscServer, AFloodOfBundlesKeepsTheLogQueueWithinItsBound)
{
    // Each message of a bundle is logged as a line: 400,000 lines, far more than the queue holds.
    std::vector<std::vector<uint8_t>> messages;
    for (char letter : {'a', 'b', 'c', 'd'})
        messages.push_back(OscBytes("/vantor_flood", "s", {std::string(120, letter)}));
    // The four messages differ only in their letter, so a d line in the log is the last of its
    // bundle.
    const std::vector<uint8_t> bundle = OscBundle(messages);
    const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(sender, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(Port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    constexpr int Datagrams = 100000;
    // Few enough that the server's receive buffer holds them while it catches up.
    constexpr int Batch = 100;
    uint64_t mostHeld = 0;
    for (int sent = 1; sent <= Datagrams; ++sent)
    {
        // One socket serves the whole flood; all the bytes of a datagram must go out in a single
        // call.
        ASSERT_EQ(::sendto(sender, bundle.data(), bundle.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
                  static_cast<ssize_t>(bundle.size()));
        if (sent % Batch == 0)
        {
            // The wait for the marker lets the server empty its receive buffer before the next
            // batch of 100. Without it the system could drop datagrams and the queue would see
            // fewer lines.
            SendMarker();
            // Sampled after each batch, so the peak is taken from 1000 readings during the flood
            // and not just from its end.
            mostHeld = std::max(mostHeld, LogQueue::HeldBytes());
        }
    }
    ::close(sender);
    // The notice the host reads first may come on top.
    EXPECT_LE(mostHeld, LogQueue::MaxHeldBytes);
    const std::vector<LogEntry> lines = DrainLog();
    ASSERT_FALSE(lines.empty());
    // The host learns about lost lines first, before the ones that were kept.
    EXPECT_NE(lines.front().Text.find("Dropped the "), std::string::npos) << lines.front().Text;
    // The oldest lines give way, so one from the end of a bundle must still be there.
    EXPECT_TRUE(HasLine(lines, "/vantor_flood s " + std::string(120, 'd'), Level::Info));
    EXPECT_EQ(LogQueue::HeldBytes(), 0u);
}

TEST_F(OscServer, RefusesAPortOutsideTheRange)
{
    NET_StopOSCServer();
    // 65536 is the first value past the range. Cut to 16 bits it would become 0 and be accepted,
    // so the check has to come before any narrowing.
    for (const int32_t port : {70000, 65536, -1})
    {
        EXPECT_FALSE(NET_StartOSCServer(port)) << port;
        EXPECT_FALSE(NET_IsOSCServerRunning()) << port;
        EXPECT_TRUE(HasLine(DrainLog(), "OSC port " + std::to_string(port) + " is outside 0 to 65535.", Level::Error))
            << port;
        // Were a port wrongly accepted, this keeps the next one from failing merely because a
        // server is already running.
        NET_StopOSCServer();
    }
}

TEST_F(OscServer, TakesEveryNumericTypeOfAnOscClient)
{
    // The OSC tags for 32-bit integer, 64-bit integer, float and double.
    for (const std::string type : {"i", "h", "f", "d"})
    {
        // The package writes an int64 from its two 32-bit halves.
        const auto number = [&](int value)
        {
            // For tag h, number(35) gives {"type": "h", "value": {"high": 0, "low": 35}}; for the
            // other tags the value is the plain 35.
            const std::string text = std::to_string(value);
            return R"({"type": ")" + type + R"(", "value": )" +
                   (type == "h" ? R"({"high": 0, "low": )" + text + "}" : text) + "}";
        };
        // The universal zoom, which takes every focal length sent.
        SendWithOscPackage(R"([
            {"address": "/vantor_setlenspresetindex", "args": [{"type": "i", "value": 0}]},
            {"address": "/vantor_setfocallength", "args": [{"type": "f", "value": 100}]},
            {"address": "/vantor_setshotversion", "args": [{"type": "i", "value": 1}]},
            {"address": "/vantor_setframerate", "args": [{"type": "f", "value": 30}]},
            {"address": "/vantor_lockcameralocation", "args": [{"type": "F", "value": false}]},
            {"address": "/vantor_setfocallength", "args": [)" + number(35) + R"(]},
            {"address": "/vantor_setshotversion", "args": [)" + number(9) + R"(]},
            {"address": "/vantor_setframerate", "args": [)" + number(24) + R"(]},
            {"address": "/vantor_lockcameralocation", "args": [)" + number(1) + R"(]}
        ])");
        // The lock lives for one pass of the loop and is released before the next pass sends its
        // packets.
        CoreLock lock;
        // Each pass first sends 100, 1, 30 and unlocked with fixed types, so the values here
        // cannot be left over from the pass before.
        EXPECT_EQ(Main::Get().CameraParams().GetFocalLength(), 35.0f) << type;
        const GlobalSettings& global = Main::Get().Global();
        EXPECT_EQ(global.GetRecordingSettings().Version, 9) << type;
        const FrameRatePreset* rate = global.GetFrameRatePreset(global.GetRecordingSettings().FrameRatePreset);
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->Numerator, 24u) << type;
        AxisInputSettings axis;
        TRACK_GetAxisInputSettings(&axis);
        EXPECT_EQ(axis.LocationX, 1) << type;
        // Any type that was refused or only partly understood would have left a line.
        EXPECT_TRUE(DrainLog().empty()) << type;
    }
}

TEST_F(OscServer, HandsThreeCommandsToTheHostWithTheLockReleased)
{
    std::vector<int32_t> masks;
    std::vector<int32_t> frames;
    std::vector<bool> locks;
    bool lockWasFree = true;
    const auto lockIsFree = []
    {
        // Tried from another thread, because a try_lock on a thread that already holds the mutex
        // would not give a usable answer. The lock is given back at once if it was free.
        return std::async(std::launch::async, []
                          {
                              const bool taken = CoreMutex().try_lock();
                              if (taken)
                                  CoreMutex().unlock();
                              return taken;
                          })
            .get();
    };
    // The hooks fill these containers while the server handles datagrams; the test reads them only
    // after the marker has come through.
    DELEGATE_OSC_HookOnSetZeroToZero([&](int32_t mask) { masks.push_back(mask); lockWasFree &= lockIsFree(); });
    DELEGATE_OSC_HookOnSkipToFrameNumber([&](int32_t frame) { frames.push_back(frame); lockWasFree &= lockIsFree(); });
    DELEGATE_OSC_HookOnLockCameraLocation([&](bool lock) { locks.push_back(lock); lockWasFree &= lockIsFree(); });

    for (const std::vector<OscArgument>& axes : std::vector<std::vector<OscArgument>>{
             {int32_t{1}, int32_t{0}, int32_t{1}}, {int32_t{0}, int32_t{0}, int32_t{0}}, {int32_t{1}, int32_t{1}, int32_t{1}}})
        ASSERT_TRUE(SendDatagram(Port, OscBytes("/vantor_resetcameratozero", "iii", axes)));
    ASSERT_TRUE(SendDatagram(Port, OscBytes("/vantor_skiptoframenumber", "i", {int32_t{120}})));
    ASSERT_TRUE(SendDatagram(Port, OscBytes("/vantor_lockcameralocation", "T")));
    SendMarker();

    // Each axis sent as 0 sets its bit. 1 0 1 leaves the middle bit, 2; 0 0 0 gives 1 + 2 + 4 = 7;
    // 1 1 1 gives 0.
    EXPECT_EQ(masks, (std::vector<int32_t>{2, 7, 0}));
    EXPECT_EQ(frames, (std::vector<int32_t>{120}));
    EXPECT_EQ(locks, (std::vector<bool>{true}));
    EXPECT_TRUE(lockWasFree);
    AxisInputSettings axis;
    TRACK_GetAxisInputSettings(&axis);
    EXPECT_EQ(axis.LocationX, 1) << "the locks are stored before the hook";
}

TEST_F(OscServer, StopsFromItsOwnHookWithoutWaitingForItself)
{
    std::promise<bool> stopped;
    // The hook is called while the server is handling the datagram, so a stop that waited for that
    // handling to end would never return.
    DELEGATE_OSC_HookOnSkipToFrameNumber([&](int32_t) { stopped.set_value(NET_StopOSCServer()); });
    ASSERT_TRUE(SendDatagram(Port, OscBytes("/vantor_skiptoframenumber", "i", {int32_t{1}})));
    std::future<bool> result = stopped.get_future();
    // The time limit turns a deadlock into a failed test. The result may be set before the future
    // is taken; the promise keeps it.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(result.get());
    EXPECT_FALSE(NET_IsOSCServerRunning());
    EXPECT_TRUE(NET_StartOSCServer(Port)) << "the port is free while the old thread ends";
}

TEST_F(OscServer, FreesThePortWhileAHookStillRuns)
{
    std::promise<void> entered;
    // Holds the hook inside the first server until the test lets it go, so the stop and the new
    // start happen while it is certainly still running.
    std::promise<void> release;
    std::promise<void> left;
    DELEGATE_OSC_HookOnSkipToFrameNumber([&](int32_t) {
        entered.set_value();
        release.get_future().wait();
        left.set_value();
    });
    ASSERT_TRUE(SendDatagram(Port, OscBytes("/vantor_skiptoframenumber", "i", {int32_t{1}})));
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);

    EXPECT_TRUE(NET_StopOSCServer());
    EXPECT_TRUE(NET_StartOSCServer(Port)) << "a stop that returned left the port bound";
    release.set_value();
    // The hook uses the promises of this function, so the test must see it finish before they go
    // out of scope.
    EXPECT_EQ(left.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // The f-stop now comes through the second server, which shows that the late end of the first
    // one did not take the port away from it.
    SendMarker();
}

TEST_F(OscServer, HearsOnlyTheAllowedSendersOnTheBoundAddress)
{
    NET_StopOSCServer();
    {
        CoreLock lock;
        RemoteControlSettings remote;
        remote.OSCBindAddress = "127.0.0.1";
        remote.OSCAllowedSenders = "127.0.0.2";
        // Set while the server is stopped; the start that follows is the one that must apply both
        // addresses.
        Main::Get().Global().SetRemoteControlSettings(remote);
    }
    ASSERT_TRUE(NET_StartOSCServer(Port));
    ASSERT_TRUE(SendDatagram(Port, OscBytes("/vantor_setshotname", "s", {std::string("Intruder")}), "127.0.0.1"));
    // Takes the place of SendMarker, because it has to come from the allowed address. It is sent
    // second, so once it has arrived the name before it has been dealt with.
    ASSERT_TRUE(SendDatagram(Port, OscBytes("/vantor_setfstop", "f", {6.5f}), "127.0.0.2"));
    ASSERT_TRUE(WaitUntil([] { return FStop() == 6.5f; }));
    CoreLock lock;
    EXPECT_EQ(Main::Get().Global().GetRecordingSettings().RecordingName, RecordingSettings{}.RecordingName);
}

TEST_F(OscServer, RefusesABindAddressThatIsNoNumber)
{
    NET_StopOSCServer();
    {
        CoreLock lock;
        RemoteControlSettings remote;
        // Only a numeric address is accepted. The start fails and does not fall back to listening
        // on all interfaces.
        remote.OSCBindAddress = "desk.local";
        Main::Get().Global().SetRemoteControlSettings(remote);
    }
    EXPECT_FALSE(NET_StartOSCServer(Port));
    EXPECT_FALSE(NET_IsOSCServerRunning());
}

// The capture listener: its name handling; takes starting and stopping are tested with recording.
class CaptureListener : public testing::Test
{
protected:
    void SetUp() override
    {
        Main::Get().ResetSettings();
        DrainLog();
    }
    void TearDown() override
    {
        // Also correct for tests that never started the listener, since its stop succeeds either
        // way.
        NET_StopViconShogunListener();
        DrainLog();
    }

    static String TakeName()
    {
        CoreLock lock;
        // Returned by value, so the copy is made while the lock is still held and the caller can
        // compare it without one.
        return Main::Get().Global().GetRecordingSettings().RecordingName;
    }
};

TEST_F(CaptureListener, LogsItsStopWithTheDefaultPortWhenNeverStarted)
{
    // A stop without a start still reports true and logs the default port, 30.
    EXPECT_TRUE(NET_StopViconShogunListener());
    EXPECT_TRUE(HasLine(DrainLog(), "Vicon Shogun Listener has stopped listening on port 30", Level::Info));
}

TEST_F(CaptureListener, StartsOnce)
{
    const int32_t port = UnusedUdpPort();
    ASSERT_TRUE(NET_StartViconShogunListener(port));
    EXPECT_TRUE(NET_IsViconShogunListenerRunning());
    // As with the OSC server, another port does not allow a second listener; the first must be
    // stopped before a new start.
    EXPECT_FALSE(NET_StartViconShogunListener(port + 1));
    const std::vector<LogEntry> lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "Vicon Shogun Listener is now listening on port " + std::to_string(port), Level::Info));
    EXPECT_TRUE(HasLine(lines, "Vicon Shogun istener already running.", Level::Warning));
    EXPECT_TRUE(NET_StopViconShogunListener());
    EXPECT_FALSE(NET_IsViconShogunListenerRunning());
}

TEST_F(CaptureListener, RefusesAPortOutsideTheRange)
{
    for (const int32_t port : {70000, 65536, -1})
    {
        EXPECT_FALSE(NET_StartViconShogunListener(port)) << port;
        EXPECT_FALSE(NET_IsViconShogunListenerRunning()) << port;
        EXPECT_TRUE(HasLine(DrainLog(), "[ViconShogunListener] Port " + std::to_string(port) + " is outside 0 to 65535.",
                            Level::Error))
            << port;
    }
}

TEST_F(CaptureListener, NamesTheTakeAfterTheCaptureAndKeepsHearingAfterAnOversizedDatagram)
{
    const int32_t port = UnusedUdpPort();
    ASSERT_TRUE(NET_StartViconShogunListener(port));
    const auto send = [&](std::string text, size_t size)
    {
        std::vector<uint8_t> bytes(text.begin(), text.end());
        // Pads with spaces after the closing tag up to the wanted size. The max keeps a text that
        // is already longer from being cut.
        bytes.resize(std::max(size, bytes.size()), ' ');
        return SendDatagram(port, bytes);
    };
    // At 1025 bytes it is one over the limit, so its name must not be used.
    ASSERT_TRUE(send(R"(<CaptureStop><Name VALUE="Too long"/></CaptureStop>)", 1025));
    // Exactly at the limit, and with two names: the first one counts. The stop message alone is
    // enough to rename the take.
    ASSERT_TRUE(send(R"(<CaptureStop><Name VALUE="Walk_01"/><Name VALUE="Walk_02"/></CaptureStop>)", 1024));
    EXPECT_TRUE(WaitUntil([] { return TakeName() == "Walk_01"; }));
    EXPECT_TRUE(NET_IsViconShogunListenerRunning());
}

// Takes started and stopped from the network, on an initialised core without pre-roll.
class RemoteTakes : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String((folder / "Project").c_str()),
                                    String(folder.Path().c_str()), 100.0f));
        RecordingSettings settings;
        REC_GetRecordingSettings(&settings);
        settings.RecordingName = "Shot";
        settings.FrameRatePreset = 1;
        // With no pre-roll a take begins without a delay, so the tests need only wait for
        // REC_IsRecording().
        settings.PreRollSeconds = 0.0f;
        ASSERT_TRUE(REC_SetRecordingSettings(&settings, 0));
        DELEGATE_HookOnRecordingStop([this](uint32_t id) { Stopped.push_back(id); });
        DrainLog();
    }
    void TearDown() override
    {
        // Both network sources end first, so that neither can start another take after the one
        // below is stopped. The hook is cleared last, since it writes into this fixture.
        NET_StopOSCServer();
        NET_StopViconShogunListener();
        if (REC_IsRecording())
            REC_StopRecording();
        DELEGATE_HookOnRecordingStop(nullptr);
        DrainLog();
    }

    // Frames run until the condition holds, as the game thread would run them.
    static bool FramesUntil(const std::function<bool()>& condition)
    {
        // A whole frame, update and late update, runs before each check, so even a condition that
        // already holds costs one frame.
        return WaitUntil([&] {
            const Timecode timecode;
            MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false);
            MAIN_LateUpdate(1.0 / 60.0, &timecode);
            return condition();
        });
    }

    TempFolder folder;
    // The IDs of the finished takes in the order they stopped; the ID is also the first part of
    // the file name.
    std::vector<uint32_t> Stopped;
};

TEST_F(RemoteTakes, OscStartsAndStopsATake)
{
    const int32_t port = UnusedUdpPort();
    ASSERT_TRUE(NET_StartOSCServer(port));
    ASSERT_TRUE(SendDatagram(port, OscBytes("/vantor_startrecording", "")));
    ASSERT_TRUE(FramesUntil([] { return REC_IsRecording(); }));
    // Sent while the take runs, so it must be refused with a warning. The file below therefore
    // still carries "Shot" and not "Renamed".
    ASSERT_TRUE(SendDatagram(port, OscBytes("/vantor_setshotname", "s", {std::string("Renamed")})));
    ASSERT_TRUE(SendDatagram(port, OscBytes("/vantor_stoprecording", "")));
    ASSERT_TRUE(FramesUntil([&] { return Stopped.size() == 1; }));
    EXPECT_FALSE(REC_IsRecording());
    const std::vector<LogEntry> lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "Cannot change Recording settings while recording...", Level::Warning));
    // A stop handled after the frame's save is written by the next frame's.
    const std::filesystem::path file = folder / "Project" / "Recordings" / (std::to_string(Stopped[0]) + "_Shot_v1.rec");
    EXPECT_TRUE(FramesUntil([&] { return std::filesystem::exists(file); }));
}

TEST_F(RemoteTakes, ACaptureStartsATakeUnderItsNameAndItsStopStopsIt)
{
    const int32_t port = UnusedUdpPort();
    ASSERT_TRUE(NET_StartViconShogunListener(port));
    const auto send = [&](const std::string& text) {
        return SendDatagram(port, std::vector<uint8_t>(text.begin(), text.end()));
    };
    // The start message carries the name, so the take is named before it begins and "Shot" from
    // the fixture is replaced.
    ASSERT_TRUE(send(R"(<CaptureStart><Name VALUE="Walk_01"/></CaptureStart>)"));
    ASSERT_TRUE(FramesUntil([] { return REC_IsRecording(); }));
    RecordingSettings settings;
    REC_GetRecordingSettings(&settings);
    EXPECT_EQ(settings.RecordingName, "Walk_01");
    ASSERT_TRUE(send(R"(<CaptureStop><Name VALUE="Walk_01"/></CaptureStop>)"));
    ASSERT_TRUE(FramesUntil([&] { return Stopped.size() == 1; }));
    // ID, take name and version make up the file name: ID 1 would give 1_Walk_01_v1.rec.
    EXPECT_TRUE(std::filesystem::exists(folder / "Project" / "Recordings" /
                                        (std::to_string(Stopped[0]) + "_Walk_01_v1.rec")));
}

}
