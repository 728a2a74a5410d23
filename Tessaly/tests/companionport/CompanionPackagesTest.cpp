// A tablet (tests/interop/node/tablet.js over real RakNet) sends the companion app's packages;
// what the core did with them. The tablet ends each run with a package of a type the core
// does not know, so the frames run until that one was handled.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/CtrlApi.h"
#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/Main.h"
#include "core/VectorMaths.h"
#include "support/LogCapture.h"
#include "support/PortWait.h"
#include "support/TabletProcess.h"
#include "support/TempFolder.h"
#include "support/TrackerRig.h"

using namespace Tessaly;
using namespace Tessaly::API;
using namespace TessalyTest;
using nlohmann::json;

namespace
{

// FromTablet closes each batch with a package of type 99 and updates until this warning appears,
// so the number here and the one it sends have to stay the same.
const char* const LastPackageLine = "Unhandled package of type: 99";

class CompanionPackages : public testing::Test
{
protected:
    // Port and settings come before any server start: the discovery port is fixed and may still be
    // held by an earlier run, and the companion port has to be in the settings by the time a test
    // starts the server.
    void SetUp() override
    {
        ASSERT_TRUE(WaitForFreePort(CompanionDiscoveryPort));
        ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String((folder / "Project").c_str()),
                                    String(folder.Path().c_str()), 100.0f));
        CompanionAppSettings settings;
        // Read before it is written back, so that nothing but the port differs from the core's own
        // settings.
        MAIN_GetCompanionAppSettings(&settings);
        settings.Port = Port;
        ASSERT_TRUE(MAIN_SetCompanionAppSettings(&settings));
        // Lines logged by the set-up are dropped here; what a test drains later comes from its own
        // calls.
        DrainLog();
    }
    void TearDown() override
    {
        if (REC_IsRecording())
            REC_StopRecording();
        DELEGATE_HookOnRecordingStop(nullptr);
        DELEGATE_HookOnTakeRecorderTriggered(nullptr);
        MAIN_ShutdownCompanionApp();
    }

    // The tablet connects, announces itself and sends the packages; the lines logged until the
    // core handled the last one, while the tablet is still connected.
    std::vector<LogEntry> FromTablet(json packages)
    {
        std::vector<LogEntry> lines;
        // State 0 means no server is running. A test may already have one, from TRACK_Startup or
        // from an earlier call of this method, and then it is reused.
        if (MAIN_GetCompanionAppConnectionState() == 0)
        {
            EXPECT_TRUE(MAIN_StartupCompanionApp());
        }
        // Goes last because the wait relies on packages being handled in the order they were sent:
        // once type 99 is reported, those before it are done.
        packages.push_back(json::array({99}));
        TabletProcess tablet(
            {"--port", std::to_string(Port), "--role", "0", "--send", packages.dump(), "--linger", "3000"});
        // Each poll runs one frame of the core. Draining empties the log, so the lines are
        // gathered across polls and the closing warning is sought in all of them, not just in the
        // newest.
        EXPECT_TRUE(WaitUntil([&] {
            MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false);
            for (LogEntry& line : DrainLog())
                lines.push_back(std::move(line));
            return HasLine(lines, LastPackageLine, Level::Warning);
        })) << "the tablet's packages were not all handled";
        // Has to run before Finish, since checks such as a connection state of 2 hold only while
        // the tablet lingers.
        After(lines);
        tablet.Finish();
        return lines;
    }

    // Checks made while the tablet is still connected.
    std::function<void(const std::vector<LogEntry>&)> After = [](const std::vector<LogEntry>&) {};

    // Chosen anew for each test, because GoogleTest builds a fresh fixture object every time.
    const uint16_t Port = UnusedUdpPort();
    TempFolder folder;
};

// Gives the tablet script a tagged number. std::to_string keeps six decimals: 0.5 becomes
// f32be:0.500000, while the square root of 0.5 is sent as 0.707107, which is why rotations are
// compared with a tolerance.
std::string F32BE(float value)
{
    return "f32be:" + std::to_string(value);
}

// Lays out a package of type 1: a zero byte, the position, the rotation with w ahead of x, y and
// z, then the time as a double. The order is the wire order, so the fields can't be rearranged.
json PoseAt(Vector position, Quaternion rotation, double time)
{
    return json::array({1, "u8:0", F32BE(position.x), F32BE(position.y), F32BE(position.z), F32BE(rotation.w),
                        F32BE(rotation.x), F32BE(rotation.y), F32BE(rotation.z), "f64be:" + std::to_string(time)});
}

float Length(const Vector& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Asks the core again on each call, so two results can be subtracted to get the distance moved.
Vector CameraPosition()
{
    AnimationState state;
    CAM_GetCameraState(&state);
    return state.Position;
}

// Must be called before TRACK_Startup, which starts whichever mode is set. The assertion leaves
// just this helper when it fails; the calling test carries on.
void UseArkitTracking()
{
    TrackerSettings tracker;
    TRACK_GetTrackerSettings(&tracker);
    tracker.TrackingMode = TrackerType::ARKit;
    ASSERT_TRUE(TRACK_SetTrackerSettings(&tracker));
}

// Finds the first line ending in the message, so a prefix is tolerated. A missing line gives
// lines.size(), which is larger than any real index.
size_t IndexOfLine(const std::vector<LogEntry>& lines, const std::string& message)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].Text.ends_with(message))
            return i;
    return lines.size();
}

}

TEST_F(CompanionPackages, ArkitPosesMoveTheCameraThroughTheTracker)
{
    UseArkitTracking();
    ASSERT_TRUE(TRACK_Startup()) << "the tracker starts the link";
    auto lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "Starting Tracker Mode : ARKit", Level::Info));
    EXPECT_TRUE(HasLine(lines, "ARKit Tracker Started", Level::Info));
    // Starting the tracker has brought the companion server up too, so FromTablet finds state 1
    // and does not start it again.
    EXPECT_EQ(MAIN_GetCompanionAppConnectionState(), 1);
    EXPECT_EQ(TRACK_GetConnectionState(), 1) << "no tablet yet";

    const Vector start = CameraPosition();
    // Its length is the root of 0.25 + 0.0625 + 1, about 1.1456, so the camera is expected to end
    // 114.56 units from where it began. Comparing lengths leaves the mapping of axes out of the
    // check.
    const Vector position{0.5f, 0.25f, -1.0f};
    // A turn of 90 degrees: the cosine and the sine of half the angle are both the square root of
    // 0.5.
    const Quaternion quarterTurn(std::sqrt(0.5f), 0.0f, std::sqrt(0.5f), 0.0f);
    // The captured locals are still alive when this runs, because FromTablet calls it before
    // returning. A failed ASSERT inside ends the lambda, not the test.
    After = [&](const std::vector<LogEntry>&) {
        EXPECT_EQ(TRACK_GetConnectionState(), 2);
        Vector tracked;
        Rotator rotation;
        ASSERT_TRUE(TRACK_GetTrackingTransform(&tracked, &rotation));
        EXPECT_FLOAT_EQ(tracked.x, position.x);
        EXPECT_FLOAT_EQ(tracked.y, position.y);
        EXPECT_FLOAT_EQ(tracked.z, position.z);
        const Rotator expected = QuaternionToRotator(quarterTurn);
        // Pins the size of the turn to 90 degrees on its own; the next line takes the sign from
        // the core's conversion.
        EXPECT_NEAR(std::fabs(rotation.Yaw), 90.0f, 1e-3f);
        EXPECT_NEAR(rotation.Yaw, expected.Yaw, 1e-3f);
        EXPECT_NEAR(rotation.Pitch, expected.Pitch, 1e-3f);
        // From the first pose at the origin to the second, in world units.
        EXPECT_NEAR(Length(CameraPosition() - start), Length(position) * 100.0f, 1e-2f);
    };
    FromTablet({PoseAt({}, Quaternion(), 1.0), PoseAt(position, quarterTurn, 2.0)});

    DrainLog();
    MAIN_ShutdownCompanionApp();
    lines = DrainLog();
    // The tracker has to go down before the link it uses. If its line were missing, the left index
    // would be lines.size() and the check would fail; a missing controller line would slip through
    // here, so the next check covers it.
    EXPECT_LT(IndexOfLine(lines, "Shutting down tracker."), IndexOfLine(lines, "Shutting down companion app controller."));
    EXPECT_LT(IndexOfLine(lines, "Shutting down companion app controller."), lines.size());
    EXPECT_EQ(TRACK_GetConnectionState(), 0);
}

TEST_F(CompanionPackages, ArkitTrackerIsNotKeptWhenItsLinkCannotStart)
{
    UseArkitTracking();
    // Occupies the discovery port with a plain UDP socket, so the core cannot bind it. The zeroed
    // address means all local interfaces, and SetUp has already waited for the port to be free.
    const int holder = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(CompanionDiscoveryPort.Number);
    ASSERT_EQ(bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    EXPECT_FALSE(TRACK_Startup());
    const auto lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "Failed to start Companion App Controller.", Level::Error));
    // The tracker itself does start and logs it, yet the call as a whole fails and both states
    // return to 0.
    EXPECT_TRUE(HasLine(lines, "ARKit Tracker Started", Level::Info));
    EXPECT_EQ(TRACK_GetConnectionState(), 0);
    EXPECT_EQ(MAIN_GetCompanionAppConnectionState(), 0);
    // Gives the port back to the next test, whose SetUp waits for it.
    close(holder);
}

TEST_F(CompanionPackages, JoysticksReachTheBindingsWithTheirAxesInNetworkOrder)
{
    struct Delivery
    {
        uint32_t Id;
        JoystickData Data;
    };
    std::vector<Delivery> delivered;
    Main::Get().Bindings().AddJoystickDataCallback(
        [&](uint32_t id, const JoystickData& data) { delivered.push_back({id, data}); });
    // Joystick 3 with no buttons and 32 axes, in a package of type 2; the type 18 package below
    // carries the same load for joystick 4. The loop appends as many values as the axis count
    // announces.
    json manyAxes = json::array({2, "u8:3", "u8:0", "u8:32"});
    json manySecondaryAxes = json::array({18, "u8:4", "u8:0", "u8:32"});
    for (int axis = 0; axis < 32; ++axis)
    {
        manyAxes.push_back(F32BE(0.0f));
        manySecondaryAxes.push_back(F32BE(0.0f));
    }
    // A record is the joystick number, the button count, one byte per button, the axis count and
    // the axes. The first package reads as joystick 0 with buttons 1 and 7 and axes 0.5 and -0.25,
    // then joystick 1 with no buttons and the axis 0.75.
    const auto lines = FromTablet({
        // Two records: a button byte other than 1 is released.
        {2, "u8:0", "u8:2", "u8:1", "u8:7", "u8:2", F32BE(0.5f), F32BE(-0.25f), "u8:1", "u8:0", "u8:1", F32BE(0.75f)},
        {18, "u8:0", "u8:2", "u8:0", "u8:1", "u8:2", F32BE(-1.0f), F32BE(1.0f)},
        manyAxes,
        manySecondaryAxes,
    });
    EXPECT_TRUE(HasLine(lines, "Too many joystick axes!", Level::Error));

    // Two records from the first package, one from the second, none from the type 2 package with
    // 32 axes and one from its type 18 counterpart, which accepts that many.
    ASSERT_EQ(delivered.size(), 4u);
    EXPECT_EQ(delivered[0].Data, (JoystickData{{0.5f, -0.25f}, {true, false}, {}}));
    EXPECT_EQ(delivered[1].Data, (JoystickData{{0.75f}, {}, {}}));
    EXPECT_EQ(delivered[2].Data, (JoystickData{{-1.0f, 1.0f}, {false, true}, {}}));
    EXPECT_EQ(delivered[2].Id, delivered[0].Id) << "the same joystick in either package";
    EXPECT_EQ(delivered[3].Data.Axes.size(), 32u);
    std::vector<std::string> names;
    for (uint32_t index = 0; index < CTRL_GetNumJoysticks(); ++index)
    {
        JoystickInfo info;
        ASSERT_TRUE(CTRL_GetJoystickInfoFromIndex(static_cast<int32_t>(index), &info));
        names.emplace_back(info.Name.c_str());
    }
    // Joystick 0 is listed once although two packages named it, and joystick 3 is absent because
    // its package was rejected before it was registered.
    EXPECT_EQ(names, (std::vector<std::string>{"ARKit Joystick 0", "ARKit Joystick 1", "ARKit Joystick 4"}));
}

TEST_F(CompanionPackages, RecordToggleRecordsATakeOrHandsItToTakeRecorder)
{
    RecordingSettings recording;
    REC_GetRecordingSettings(&recording);
    recording.FrameRatePreset = 1;
    ASSERT_TRUE(REC_SetRecordingSettings(&recording, 0));
    std::vector<uint32_t> stopped;
    DELEGATE_HookOnRecordingStop([&](uint32_t id) { stopped.push_back(id); });
    int triggered = 0;
    DELEGATE_HookOnTakeRecorderTriggered([&] { ++triggered; });

    // The first toggle starts a take and the second ends it, so the stop hook fires once.
    FromTablet({{9}, {9}});
    EXPECT_EQ(stopped.size(), 1u) << "started, then stopped";
    EXPECT_EQ(triggered, 0);

    HUDSettings hud;
    MAIN_GetHUDSettings(&hud);
    hud.SyncWithTakeRecorder = 1;
    MAIN_SetHUDSettings(&hud);
    // The server from the first call is still running and a new tablet joins it. With the sync on,
    // the toggle reaches the trigger hook and no take is started.
    FromTablet({{9}});
    EXPECT_EQ(triggered, 1);
    EXPECT_FALSE(REC_IsRecording());
    EXPECT_EQ(stopped.size(), 1u);
}

TEST_F(CompanionPackages, ReviewPlaybackAndRatingFollowTheTablet)
{
    RecordingSettings recording;
    REC_GetRecordingSettings(&recording);
    recording.FrameRatePreset = 1;
    ASSERT_TRUE(REC_SetRecordingSettings(&recording, 0));
    ASSERT_TRUE(REC_StartRecording());
    const auto take = static_cast<int32_t>(REC_StopRecording());
    ASSERT_GT(take, 0);

    // Package 32 carries a rating but no take, so it has to come after 25 has selected one and
    // before 25 with 0 leaves review.
    const auto lines = FromTablet({{25, "i32:" + std::to_string(take)}, {21}, {32, "i32:4"}, {25, "i32:0"}});
    EXPECT_TRUE(HasLine(lines, "Recording selected from CompanionApp has ID:" + std::to_string(take), Level::Info));
    EXPECT_TRUE(HasLine(lines, "Exit review mode from companion app", Level::Info));
    // Starts at a value the tablet did not send, so the 0 below proves that the call wrote it; the
    // 9 for the playback state serves the same purpose.
    int32_t review = -1;
    EXPECT_TRUE(REC_GetRecordingIDFromCompanion(&review));
    EXPECT_EQ(review, 0);
    EXPECT_FALSE(REC_GetRecordingIDFromCompanion(&review)) << "taken once";
    uint8_t playback = 9;
    EXPECT_TRUE(REV_GetPlaybackState(&playback));
    EXPECT_EQ(playback, 0) << "paused, then forward";
    CustomFbxProperty rating;
    ASSERT_TRUE(REV_GetCustomPropertyFromIndex(take, 1, &rating));
    EXPECT_EQ(rating.IntValue, 4);
}

// The same packages with the operator's HUD interaction on and off: the lens, selection and
// take-name requests are refused while it is off, the rest still act.
class CompanionSettingsPackages : public CompanionPackages, public testing::WithParamInterface<bool>
{
};

TEST_P(CompanionSettingsPackages, ChangeTheStoresUnlessRefused)
{
    const bool hudDisabled = GetParam();
    if (hudDisabled)
        CAM_DisableHUDInteraction();
    int32_t zoom = -1;
    // Package 19 names a lens by its index, so the index is searched for, not the id. An id of 0
    // marks the end of the list, and the assertion there is what stops the loop if the lens is
    // missing.
    for (int32_t index = 0; zoom < 0; ++index)
    {
        AssetIdentifier id;
        PKG_GetLensIDByIndex(index, &id);
        ASSERT_NE(id.ID, 0u) << "no zoom lens among the built-in lenses";
        LensProfile lens;
        if (PKG_GetLensProfile(id, &lens) && lens.Name == "Universal Zoom")
            zoom = index;
    }
    AdditiveRecordingSettings additive;
    MAIN_GetAdditiveRecordingSettings(&additive);
    // Set to something other than 0 so that the reset by package 34 can be seen.
    additive.PreRollSeconds = 3.0f;
    MAIN_SetAdditiveRecordingSettings(&additive, 1);
    // Taken before the tablet connects; a refused request has to leave exactly these values.
    CameraSettings before;
    CAM_GetCameraSettings(&before);
    ScalingSettings scalingBefore;
    TRACK_GetScalingSettings(&scalingBefore);
    const float focalLengthBefore = Main::Get().CameraParams().GetFocalLength();
    OverlayData hostOverlays;
    // Makes every entry count as present, including slots 0 and 3, which the type 26 packages
    // address.
    hostOverlays.Count = OverlayData::MaxEntries;
    Main::Get().Project().SetOverlayData(hostOverlays, ChangeSource::Host);

    // The order matters for type 29, whose first number picks a parameter. Parameter 3 is the
    // focus method: 1.9 truncates to 1, fixed distance, under which 250 is stored, and 2.9 then
    // truncates to 2, the tracked target. The zoom lens is likewise selected before a focal length
    // of 35 is requested.
    FromTablet({
        {19, "i32:" + std::to_string(zoom)},
        {11, "f32:35"},
        {29, "i32:1", "f32:4"},
        {29, "i32:3", "f32:1.9"},
        {29, "i32:0", "f32:250"},
        {29, "i32:3", "f32:2.9"},
        {29, "i32:7", "f32:12"},
        {13, "i32:1"},
        {14, "f32:2", "f32:3", "f32:4"},
        {15, "text:Crane Shot"},
        {12, "f32:4.5"},
        {26, "i32:0", "i32:1", "f32:2.7", "f32:0", "f32:1", "f32:1", "f32:1", "f32:1"},
        {26, "i32:3", "i32:0", "f32:0.5", "f32:0.25", "f32:0.1", "f32:0.2", "f32:0.3", "f32:0.4"},
        {28},
        {34, "u8:0", "u8:1", "u8:2", "u8:1", "u8:0", "u8:1"},
        {25, "i32:77"},
    });

    // Always carried out.
    CameraParameters& lens = Main::Get().CameraParams();
    EXPECT_FLOAT_EQ(lens.GetFStop(), 4.0f);
    FocusSettings focus;
    CAM_GetFocusSettings(&focus);
    EXPECT_EQ(focus.FocusMethod, FocusSettings::TrackedTarget) << "2.9 truncated";
    EXPECT_FLOAT_EQ(focus.FixedFocusDistance, 250.0f) << "set while the method was fixed distance";
    EXPECT_FLOAT_EQ(focus.FocusTargetOffset, 12.0f);
    const OverlayData& overlays = Main::Get().Project().GetOverlayData();
    EXPECT_FLOAT_EQ(overlays.Entries[0].Value1, 2.0f) << "truncated toward zero";
    EXPECT_EQ(overlays.Entries[3].Enabled, 0);
    EXPECT_FLOAT_EQ(overlays.Entries[3].Value2, 0.25f);
    EXPECT_FLOAT_EQ(overlays.Entries[3].Tint.A, 0.4f);
    EXPECT_FALSE(Main::Get().Project().TakeOverlaysForCompanion()) << "the overlay request was answered";
    MAIN_GetAdditiveRecordingSettings(&additive);
    // Package 34 brought the bytes 0, 1, 2, 1, 0, 1. The last five land in the fields in order and
    // the first is not among them.
    EXPECT_EQ(additive, (AdditiveRecordingSettings{1, 2, 1, 0, 1, 0.0f})) << "its pre-roll back to 0";

    // Refused while the HUD interaction is off.
    CameraSettings camera;
    CAM_GetCameraSettings(&camera);
    AssetIdentifier zoomId;
    PKG_GetLensIDByIndex(zoom, &zoomId);
    EXPECT_EQ(camera.LensProfile.ID, hudDisabled ? before.LensProfile.ID : zoomId.ID);
    EXPECT_FLOAT_EQ(lens.GetFocalLength(), hudDisabled ? focalLengthBefore : 35.0f);
    const CameraProfile* profile = Main::Get().Global().GetCameraProfile(before.CameraProfile);
    ASSERT_NE(profile, nullptr);
    // Package 13 asked for format 1, counted from 0, so the profile needs at least two for the
    // comparison below.
    ASSERT_GT(profile->OutputFormats.Count, 1);
    EXPECT_EQ(camera.OutputFormat, hudDisabled ? before.OutputFormat : profile->OutputFormats.Items[1]);
    ScalingSettings scaling;
    TRACK_GetScalingSettings(&scaling);
    // The package carries three scales and no space, so the earlier space is expected to survive.
    const ScalingSettings scaled{scalingBefore.Space, 2.0f, 3.0f, 4.0f};
    EXPECT_EQ(scaling, hudDisabled ? scalingBefore : scaled);
    RecordingSettings recording;
    REC_GetRecordingSettings(&recording);
    EXPECT_EQ(recording.RecordingName == "Crane Shot", !hudDisabled);
    double time = 0.0;
    EXPECT_EQ(MAIN_GetIOSAPPTimeChange(&time), !hudDisabled);
    EXPECT_EQ(time, hudDisabled ? 0.0 : 4.5);
    int32_t review = 0;
    // The id 77 is passed on although this test recorded no take; with the interaction off there
    // is nothing to fetch.
    EXPECT_EQ(REC_GetRecordingIDFromCompanion(&review), !hudDisabled);
}

// The parameter says whether the interaction is disabled, so true is named Off.
INSTANTIATE_TEST_SUITE_P(HudInteraction, CompanionSettingsPackages, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Off" : "On"; });
