// The companion app's packages handed straight to the handler: what a bad package does, and
// the rules that need a take. What a real tablet's packages do is CompanionPackagesTest.
#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/Main.h"
#include "devices/companion/CompanionPackageHandler.h"
#include "devices/joysticks/ARKitJoystickController.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/NotANumber.h"

using namespace Tessaly;
using namespace Tessaly::API;
using namespace TessalyTest;

namespace
{

constexpr float Infinity = std::numeric_limits<float>::infinity();

// A package as the tablet frames it.
struct Package
{
    // The first byte is the type shifted by 134, modulo 256: type 1 is sent as 135.
    explicit Package(uint8_t type) : Bytes{static_cast<uint8_t>(type + 134)} {}
    Package& U8(uint8_t value)
    {
        Bytes.push_back(value);
        return *this;
    }
    Package& Little(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            U8(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    Package& I32(int32_t value) { return Little(static_cast<uint32_t>(value)); }
    Package& F32(float value) { return Little(std::bit_cast<uint32_t>(value)); }
    // Pose and joystick numbers travel with the high byte first, unlike the I32 and F32 fields of
    // the other packages: 1.0f becomes 3f 80 00 00.
    Package& F32BE(float value)
    {
        const auto bits = std::bit_cast<uint32_t>(value);
        for (int i = 3; i >= 0; --i)
            U8(static_cast<uint8_t>(bits >> (8 * i)));
        return *this;
    }
    Package& F64BE(double value)
    {
        const auto bits = std::bit_cast<uint64_t>(value);
        for (int i = 7; i >= 0; --i)
            U8(static_cast<uint8_t>(bits >> (8 * i)));
        return *this;
    }
    // The length counts the type byte too, so Cut(4) on a five-byte focal length package removes
    // one byte of the float.
    Package& Cut(size_t length)
    {
        Bytes.resize(length);
        return *this;
    }
    std::vector<uint8_t> Bytes;
};

// The package is 38 bytes: type, one byte, seven floats and a double. Cut(37) therefore takes away
// only the last byte of the time.
Package PoseWith(float x, double time)
{
    return Package(1).U8(0).F32BE(x).F32BE(0).F32BE(0).F32BE(1).F32BE(0).F32BE(0).F32BE(0).F64BE(time);
}

// In full this is 33 bytes: the package type, two integers and six floats. The red tint is a
// parameter because Observed prints it back.
Package OverlayWith(int32_t type, float tintRed)
{
    return Package(26).I32(type).I32(1).F32(0.5f).F32(0.25f).F32(tintRed).F32(0).F32(0).F32(1);
}

// Each test gets a project in a temporary folder and a handler wired to a pose and two joystick
// controllers that the fixture owns. Tests feed packages through Handle, then read the results
// from Main, the API or the log.
class CompanionPackageHandling : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String((folder / "Project").c_str()),
                                    String(folder.Path().c_str()), 100.0f));
        Main::Get().Bindings().AddJoystickDataCallback([this](uint32_t, const JoystickData&) { ++Delivered; });
        // Clears what start-up logged, so that the tests see only the lines their packages cause.
        DrainLog();
    }

    void Handle(const Package& package) { Handler.Handle(package.Bytes); }

    // Everything a package could have changed, printed.
    std::string Observed()
    {
        std::ostringstream out;
        ScalingSettings scaling;
        TRACK_GetScalingSettings(&scaling);
        FocusSettings focus;
        CAM_GetFocusSettings(&focus);
        const OverlayEntry& overlay = Main::Get().Project().GetOverlayData().Entries[2];
        AdditiveRecordingSettings additive;
        MAIN_GetAdditiveRecordingSettings(&additive);
        double time = 0.0;
        int32_t review = 0;
        out << "focal " << Main::Get().CameraParams().GetFocalLength() << " f-stop " << Main::Get().CameraParams().GetFStop() << " scaling " << scaling.X << ","
            << scaling.Y << "," << scaling.Z << " focus " << int(focus.FocusMethod) << "," << focus.FixedFocusDistance
            << " overlay " << overlay.Value1 << "," << overlay.Tint.R << " additive " << int(additive.Location)
            << " time " << MAIN_GetIOSAPPTimeChange(&time) << " review " << REC_GetRecordingIDFromCompanion(&review)
            << " pose " << Pose.Position.x << "," << Pose.Timestamp << " joysticks " << Delivered;
        return out.str();
    }

    TempFolder folder;
    CompanionPose Pose;
    ARKitJoystickController Primary{Main::Get().Bindings()};
    ARKitJoystickController Secondary{Main::Get().Bindings()};
    // Declared after the pose and the controllers, because members are built in order and the
    // constructor is handed all three.
    CompanionPackageHandler Handler{Main::Get(), Pose, Primary, Secondary};
    int Delivered = 0;
};

}

TEST_F(CompanionPackageHandling, BadPackagesChangeNothingAndSaySoOnce)
{
    struct Case
    {
        const char* Name;
        Package Bad;
        const char* Line;
    };
    const char* notFinite = "it holds a number that is not finite.";
    const char* cutShort = "where its layout needs ";
    const char* recordCut = "Ignored the rest of a joystick package: a record ends early.";
    // In a joystick record a button count is followed by one byte per button, then an axis count
    // by one float per axis. So U8(3).U8(1) promises three buttons and brings one, and
    // U8(2).F32BE(0.5f) promises two axes and brings one.
    const Case cases[] = {
        {"pose x NaN", PoseWith(NaN, 1.0), notFinite},
        {"pose time infinite", PoseWith(1.0f, std::numeric_limits<double>::infinity()), notFinite},
        {"focal length infinite", Package(11).F32(Infinity), notFinite},
        {"playback time NaN", Package(12).F32(NaN), notFinite},
        {"scaling NaN", Package(14).F32(2).F32(NaN).F32(2), notFinite},
        {"overlay tint infinite", OverlayWith(2, -Infinity), notFinite},
        {"camera parameter NaN", Package(29).I32(1).F32(NaN), notFinite},
        {"joystick axis NaN", Package(2).U8(0).U8(0).U8(1).F32BE(NaN), notFinite},
        {"secondary joystick axis NaN", Package(18).U8(0).U8(0).U8(1).F32BE(Infinity), notFinite},
        {"pose short", PoseWith(1.0f, 1.0).Cut(37), cutShort},
        {"focal length short", Package(11).F32(35).Cut(4), cutShort},
        {"scaling short", Package(14).F32(2).F32(2).F32(2).Cut(12), cutShort},
        {"overlay short", OverlayWith(2, 0.5f).Cut(20), cutShort},
        {"camera parameter short", Package(29).I32(1).F32(4).Cut(6), cutShort},
        {"review without id", Package(25), cutShort},
        {"rating short", Package(32).U8(1), cutShort},
        {"additive short", Package(34).U8(1).U8(1), cutShort},
        {"joystick buttons past the end", Package(2).U8(0).U8(3).U8(1), recordCut},
        {"joystick axes past the end", Package(2).U8(0).U8(0).U8(2).F32BE(0.5f), recordCut},
        {"secondary joystick without a record", Package(18), recordCut},
        {"overlay of no such type", OverlayWith(9, 0.5f), "there is no such overlay."},
    };
    // Taken once, before the first case, so every package is held against the same untouched state
    // and changes cannot pile up unseen.
    const std::string before = Observed();
    for (const Case& c : cases)
    {
        Handle(c.Bad);
        // Draining on each pass makes the count belong to one package. The assertion on it also
        // guards lines[0] below.
        const auto lines = DrainLog();
        ASSERT_EQ(lines.size(), 1u) << c.Name;
        EXPECT_NE(lines[0].Text.find(c.Line), std::string::npos) << c.Name << ": " << lines[0].Text;
        EXPECT_NE(lines[0].Text.find("[HandlePackage] "), std::string::npos) << c.Name;
        EXPECT_EQ(Observed(), before) << c.Name;
    }
}

TEST_F(CompanionPackageHandling, JoystickRecordsBeforeABadOneStayDelivered)
{
    // The first record, with one button and one axis at 0.5, is complete and gets delivered. The
    // second has no buttons and one NaN axis, so the count stays at 1 and the first record is not
    // undone.
    Handle(Package(2).U8(0).U8(1).U8(1).U8(1).F32BE(0.5f).U8(1).U8(0).U8(1).F32BE(NaN));
    EXPECT_EQ(Delivered, 1);
}

TEST_F(CompanionPackageHandling, PlaybackToggleTellsTheHostAndTheHostsChangeTellsTheCompanion)
{
    // No expectation uses 9, so an output that was never written cannot pass for the 0 expected
    // below.
    uint8_t state = 9;
    Handle(Package(21));
    EXPECT_TRUE(REV_GetPlaybackState(&state));
    EXPECT_EQ(state, 0);
    EXPECT_FALSE(Main::Get().TakePlaybackStateChange(state)) << "the tablet knows its own toggle";
    Handle(Package(21));
    EXPECT_TRUE(REV_GetPlaybackState(&state));
    EXPECT_EQ(state, 2);

    // A change made by the host goes the other way: it is handed out once for the companion and
    // then cleared, while the host gets no notification of it.
    REV_SetPlaybackState(1);
    EXPECT_TRUE(Main::Get().TakePlaybackStateChange(state));
    EXPECT_EQ(state, 1);
    EXPECT_FALSE(Main::Get().TakePlaybackStateChange(state));
    EXPECT_FALSE(REV_GetPlaybackState(&state)) << "the host's own notification is not taken";
}

TEST_F(CompanionPackageHandling, OverlayRequestIsTakenOnce)
{
    // Takes any request left from start-up, so the one found below must come from package 28.
    Main::Get().Project().TakeOverlaysForCompanion();
    Handle(Package(28));
    EXPECT_TRUE(Main::Get().Project().TakeOverlaysForCompanion());
    EXPECT_FALSE(Main::Get().Project().TakeOverlaysForCompanion());
}

TEST_F(CompanionPackageHandling, RatingOnlyWritesThePropertyNamedRating)
{
    RecordingSettings settings;
    REC_GetRecordingSettings(&settings);
    settings.FrameRatePreset = 1;
    ASSERT_TRUE(REC_SetRecordingSettings(&settings, 0));
    ASSERT_TRUE(REC_StartRecording());
    const auto take = static_cast<int32_t>(REC_StopRecording());
    ASSERT_GT(take, 0);
    // Index 1 is the second custom property, where Rating is expected. It is read anew on each
    // call, so every check sees the stored value.
    const auto ratingOf = [take] {
        CustomFbxProperty property;
        EXPECT_TRUE(REV_GetCustomPropertyFromIndex(take, 1, &property));
        return property;
    };
    ASSERT_EQ(ratingOf().Name, "Rating");

    Handle(Package(32).I32(4));
    EXPECT_EQ(ratingOf().IntValue, 0) << "no take in review";

    // Passing the take's id puts it in review, which the rating package needs: the same package
    // changed nothing before this call.
    MAIN_Update(0.0, 0.1, take, 0.0, false);
    DrainLog();
    Handle(Package(32).I32(4));
    EXPECT_EQ(ratingOf().IntValue, 4);

    const CustomFbxProperty rating = ratingOf();
    ASSERT_TRUE(REV_RenameCustomProperty(take, &rating, String("Stars")));
    DrainLog();
    // The property's name decides whether the value is written: after the rename the package logs
    // an error and the earlier 4 stays.
    Handle(Package(32).I32(2));
    EXPECT_TRUE(HasLine(DrainLog(), "Something went wrong, second custom property should be rating, found Stars",
                        Level::Error));
    EXPECT_EQ(ratingOf().IntValue, 4) << "another property is not the rating";
}
