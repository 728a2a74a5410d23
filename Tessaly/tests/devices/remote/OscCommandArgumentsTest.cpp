/*
 * Sends OSC datagrams through the remote's own handler and checks which argument types and values
 * the commands accept. A table pairs each numeric command with a value to send and a getter that
 * reads the outcome back through the API, the settings or a hook. The first two tests walk the
 * whole table, and the range test looks its commands up there by address. The fixture brings
 * settings, lens and hook values to a known state, and the numeric tests call SetUp again for each
 * case so that no result carries over. The log counts as well: accepted numbers and strings must
 * leave it empty, refused ones must leave a warning.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/CoreLock.h"
#include "core/Main.h"
#include "devices/remote/OscBytes.h"
#include "support/LogCapture.h"

using namespace Tessaly;
using namespace Tessaly::API;
using namespace TessalyTest;

namespace
{

// A command that takes numbers: what it is sent, in how many arguments, and what it then reads
// back as (the sum of the three values where it takes three).
struct NumericCommand
{
    std::string Address;
    size_t Arguments;
    // Goes out in every argument and is cast to each numeric type in turn, so it has to be a whole
    // number that int32_t, int64_t, float and double all hold exactly.
    double Sent;
    // Has to differ from what the getter gives right after SetUp, otherwise a command that did
    // nothing would pass. It need not equal Sent: a location of 5, 5, 5 lands as 15, and three
    // zeros for the camera reset land as the mask 7.
    double Landed;
    // Reads the current state at each call, so a test can take the value before and after the
    // datagram.
    std::function<double()> Value;
};

// What the hook-only commands last handed over; -1 until they did.
double HookedMask = -1.0;
// Both values live outside the fixture because the getters in the table capture nothing and are
// built only once.
double HookedFrame = -1.0;

RecordingSettings Recording()
{
    RecordingSettings settings;
    REC_GetRecordingSettings(&settings);
    return settings;
}

AxisInputSettings AxisInput()
{
    AxisInputSettings axis;
    TRACK_GetAxisInputSettings(&axis);
    return axis;
}

const std::vector<NumericCommand>& NumericCommands()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The getters keep no state of a test, which lets every test share the table.
    static const std::vector<NumericCommand> commands = {
        {"/vantor_setshotversion", 1, 9, 9, [] { return static_cast<double>(Recording().Version); }},
        {"/vantor_setframerate", 1, 24, 24,
         []
         {
             // Main's settings are read in place here and not through an API copy, so the lock has
             // to last until the preset pointer has been used.
             CoreLock lock;
             const GlobalSettings& global = Main::Get().Global();
             const FrameRatePreset* rate = global.GetFrameRatePreset(global.GetRecordingSettings().FrameRatePreset);
             // The rate is stored as a fraction, so the quotient is compared, as in 24 / 1 = 24. A
             // missing preset gives -1, which matches no expected rate.
             return rate == nullptr ? -1.0 : static_cast<double>(rate->Numerator) / static_cast<double>(rate->Denominator);
         }},
        {"/vantor_setlenspresetindex", 1, 2, 2,
         []
         {
             CoreLock lock;
             CameraSettings camera;
             CAM_GetCameraSettings(&camera);
             const GlobalSettings& global = Main::Get().Global();
             // The command takes an index but the settings hold the ID of the lens, so the index
             // is found again by trying the first 100. If none matches, -1 makes the comparison
             // with 2 fail.
             for (int32_t index = 0; index < 100; ++index)
                 if (global.GetLensIDByIndex(index) == camera.LensProfile)
                     return double(index);
             return -1.0;
         }},
        {"/vantor_setfocallength", 1, 35, 35,
         []
         {
             CoreLock lock;
             return double{Main::Get().CameraParams().GetFocalLength()};
         }},
        {"/vantor_setfocusdistance", 1, 250, 250,
         []
         {
             FocusSettings focus;
             CAM_GetFocusSettings(&focus);
             return double{focus.FixedFocusDistance};
         }},
        {"/vantor_setfstop", 1, 11, 11,
         []
         {
             CoreLock lock;
             return double{Main::Get().CameraParams().GetFStop()};
         }},
        {"/vantor_resetcameratozero", 3, 0, 7, [] { return HookedMask; }},
        {"/vantor_setmovementscaling", 3, 3, 9,
         []
         {
             ScalingSettings scaling;
             TRACK_GetScalingSettings(&scaling);
             // One sum covers all three axes: 3 + 3 + 3 = 9. An axis left at another value shows
             // up as a different total unless the others make up for it.
             return double{scaling.X} + scaling.Y + scaling.Z;
         }},
        {"/vantor_setjoystickspeed", 1, 3, 3, [] { return double{AxisInput().JoystickSpeed}; }},
        {"/vantor_setuporientation", 1, 45, 45,
         []
         {
             TrackingSettings tracking;
             TRACK_GetTrackingSettings(&tracking);
             return double{tracking.UpOrientation};
         }},
        {"/vantor_setlocation", 3, 5, 15,
         []
         {
             Vector position;
             Quaternion rotation;
             // The location command is read back from the zero transform. The rotation is fetched
             // only because the call fills both.
             TRACK_GetZeroTransform(&position, &rotation);
             return double{position.x} + position.y + position.z;
         }},
        {"/vantor_setrecordingspeed", 1, 2, 2, [] { return double{Recording().RecordingSpeed}; }},
        {"/vantor_skiptoframenumber", 1, 120, 120, [] { return HookedFrame; }},
        {"/vantor_lockcameralocation", 1, 1, 1, [] { return static_cast<double>(AxisInput().LocationX); }},
    };
    return commands;
}

// One argument of the value under the numeric type tag.
OscArgument NumberAs(char tag, double value)
{
    // The type tags and the arguments are passed to OscBytes separately, so the C++ type chosen
    // here must agree with the tag: 35 has to be an int32_t under 'i' but an int64_t under 'h'.
    // The default serves 'd'.
    switch (tag)
    {
    case 'i':
        return static_cast<int32_t>(value);
    case 'h':
        return static_cast<int64_t>(value);
    case 'f':
        return static_cast<float>(value);
    default:
        return value;
    }
}

// One argument under a type tag that is no number, with the bytes a sender lays out for it.
std::vector<OscArgument> BytesOfOtherTag(char tag)
{
    switch (tag)
    {
    case 's':
        // The text looks like a number, so a command that parsed strings would take it. The
        // refusal has to rest on the tag.
        return {std::string("35")};
    case 'b':
        // A blob is its byte count followed by the data, here 4 and then four bytes.
        return {int32_t{4}, int32_t{0x42200000}};
    case 't':
        return {int64_t{0x42200000}};
    case 'm':
    case 'c':
    case 'r':
        return {int32_t{0x42200000}};
    // N, I, T and F are complete in the tag itself and carry no bytes, so nothing is added for
    // them.
    default:
        return {};
    }
}

// Gives each test the same starting state and a direct way into the OSC handler. SetUp may be
// called repeatedly within one test, as the loops below do, because it sets everything anew.
class OscCommandArguments : public testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first, since it would undo the lens profile chosen next.
        Main::Get().ResetSettings();
        // The universal zoom, which takes every focal length sent.
        CameraSettings camera;
        CAM_GetCameraSettings(&camera);
        // Index 0 also differs from the index 2 in the table, so the lens command has something to
        // change.
        camera.LensProfile = Main::Get().Global().GetLensIDByIndex(0);
        CAM_SetCameraSettings(&camera);
        // The lens values outlive a settings reset.
        CAM_SetFocalLength(50.0f);
        // Like the 50 above, 2.8 is not what the table sends (35 and 11), so both lens commands
        // cause a visible change.
        CAM_SetFStop(2.8f);
        HookedMask = HookedFrame = -1.0;
        DELEGATE_OSC_HookOnSetZeroToZero([](int32_t mask) { HookedMask = mask; });
        DELEGATE_OSC_HookOnSkipToFrameNumber([](int32_t frame) { HookedFrame = frame; });
        // Last, so that anything logged by the steps above is not taken for output of the command
        // under test.
        DrainLog();
    }
    void TearDown() override
    {
        // Empty handlers replace the lambdas, so later tests do not write to the hooked values.
        DELEGATE_OSC_HookOnSetZeroToZero({});
        DELEGATE_OSC_HookOnSkipToFrameNumber({});
        Main::Get().ResetSettings();
        DrainLog();
    }

    // Hands the bytes straight to the handler, with no socket and with a running flag that stays
    // true. The tests read the outcome as soon as this returns, so a command has to take effect
    // within the call.
    static void Handle(const std::vector<uint8_t>& bytes)
    {
        const std::atomic<bool> running{true};
        Main::Get().Osc().HandleDatagram(bytes, running);
    }
};

TEST_F(OscCommandArguments, EveryNumericTypeTagCarriesItsValue)
{
    for (const NumericCommand& command : NumericCommands())
        for (const char tag : std::string("ihfd"))
        {
            // Needed for each tag: after the first one the value would already equal Landed, and
            // the check on the next line would stop the test.
            SetUp();
            ASSERT_NE(command.Value(), command.Landed) << command.Address << " already holds the value";
            // The tag and the value are repeated for each argument, so a command with three of
            // them sent as 'f' gets the tags "fff".
            Handle(OscBytes(command.Address, std::string(command.Arguments, tag),
                            std::vector<OscArgument>(command.Arguments, NumberAs(tag, command.Sent))));
            EXPECT_EQ(command.Value(), command.Landed) << command.Address << " sent as '" << tag << "'";
            EXPECT_TRUE(DrainLog().empty()) << command.Address << " sent as '" << tag << "'";
        }
}

TEST_F(OscCommandArguments, AnyOtherTypeTagRefusesTheCommandAndChangesNothing)
{
    for (const NumericCommand& command : NumericCommands())
        for (const char tag : std::string("sbtmcrNITF"))
        {
            // The lock also takes T, F and t, so those are skipped here and have a test of their
            // own. It words its refusal differently for the same reason.
            const bool isLock = command.Address == "/vantor_lockcameralocation";
            if (isLock && (tag == 'T' || tag == 'F' || tag == 't'))
                continue;
            SetUp();
            const double before = command.Value();
            // The wrong argument comes last, after the good ones: those must not be stored either.
            std::string tags(command.Arguments - 1, 'f');
            // A command with three arguments tried with 's' gets the tags "ffs" and two good
            // numbers, one with a single argument gets just "s".
            std::vector<OscArgument> arguments(command.Arguments - 1, NumberAs('f', command.Sent));
            tags += tag;
            for (const OscArgument& argument : BytesOfOtherTag(tag))
                arguments.push_back(argument);
            Handle(OscBytes(command.Address, tags, arguments));
            // Had the two good values of "ffs" been stored, the sum read back for a location would
            // have moved away from its old value.
            EXPECT_EQ(command.Value(), before) << command.Address << " sent as '" << tags << "'";
            const std::string expected = isLock ? "number, T or F." : "number.";
            const std::vector<LogEntry> lines = DrainLog();
            // One refused command gives one line, however many arguments it had.
            EXPECT_EQ(lines.size(), 1u) << command.Address << " sent as '" << tags << "'";
            EXPECT_TRUE(HasLine(lines,
                                "Ignored " + command.Address + ": an argument of type '" + tag + "' is not a " + expected,
                                Level::Warning))
                << command.Address << " sent as '" << tags << "'";
        }
}

TEST_F(OscCommandArguments, NumbersOutsideWhatTheCommandTakesAreRefused)
{
    struct Case
    {
        std::string Address;
        std::string Tags;
        std::vector<OscArgument> Arguments;
        std::string Line;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1e300 and -1e39 are finite as doubles but lie beyond the float range of about 3.4e38, so
    // they are refused in the same words as nan. For whole numbers the limits are those of
    // int32_t: 2147483648 is one more than the largest, 1 << 40 is far above it, and 1.5 has a
    // fraction.
    const std::vector<Case> cases = {
        {"/vantor_setfocallength", "d", {1e300}, "its argument is not a finite number."},
        {"/vantor_setfocallength", "d", {nan}, "its argument is not a finite number."},
        {"/vantor_setlocation", "ffd", {1.0f, 1.0f, -1e39}, "its argument is not a finite number."},
        {"/vantor_setshotversion", "h", {int64_t{1} << 40}, "its argument 1099511627776 is not a whole int32 number."},
        {"/vantor_setlenspresetindex", "f", {1.5f}, "its argument 1.5 is not a whole int32 number."},
        {"/vantor_skiptoframenumber", "d", {2147483648.0}, "its argument 2147483648 is not a whole int32 number."},
        {"/vantor_resetcameratozero", "iid", {int32_t{0}, int32_t{0}, nan}, "its argument nan is not a whole int32 number."},
    };
    for (const Case& refused : cases)
    {
        SetUp();
        // The address of each case must occur in the table, because the iterator is dereferenced
        // directly.
        const NumericCommand& command =
            *std::find_if(NumericCommands().begin(), NumericCommands().end(),
                          [&](const NumericCommand& each) { return each.Address == refused.Address; });
        const double before = command.Value();
        Handle(OscBytes(refused.Address, refused.Tags, refused.Arguments));
        EXPECT_EQ(command.Value(), before) << refused.Address << " " << refused.Tags;
        EXPECT_TRUE(HasLine(DrainLog(), "Ignored " + refused.Address + ": " + refused.Line, Level::Warning))
            << refused.Address << " " << refused.Tags;
    }
}

TEST_F(OscCommandArguments, TheLockTakesTheBooleanTagsAndNumbers)
{
    struct Case
    {
        std::string Tags;
        std::vector<OscArgument> Arguments;
        int32_t Locked;
    };
    // With no tag at all the command unlocks, the same as F or 0. Tags T, t and F are sent without
    // argument bytes.
    const std::vector<Case> cases = {
        {"T", {}, 1}, {"t", {}, 1}, {"F", {}, 0}, {"", {}, 0},
        {"i", {int32_t{1}}, 1}, {"i", {int32_t{0}}, 0}, {"h", {int64_t{1}}, 1}, {"f", {1.0f}, 1},
        {"d", {0.0}, 0},
    };
    for (const Case& lock : cases)
    {
        SetUp();
        AxisInputSettings axis = AxisInput();
        // Starts from the opposite of the expected state, so a command that did nothing fails. It
        // looks at LocationY where the table looks at LocationX, which shows that the one command
        // sets both axes.
        axis.LocationY = lock.Locked == 1 ? 0 : 1;
        TRACK_SetAxisInputSettings(&axis);
        Handle(OscBytes("/vantor_lockcameralocation", lock.Tags, lock.Arguments));
        EXPECT_EQ(AxisInput().LocationY, lock.Locked) << "',"  << lock.Tags << "'";
    }
}

TEST_F(OscCommandArguments, StringsAreTakenOnlyUnderTheirTag)
{
    const auto name = [] { return std::string(Recording().RecordingName.c_str()); };
    const auto target = []
    {
        PlatformSettings platform;
        TRACK_GetPlatformTarget(&platform);
        return std::string(platform.PlatformTarget.Name.c_str());
    };
    // These two commands also set the values that the loop below expects to find untouched.
    Handle(OscBytes("/vantor_setshotname", "s", {std::string("Scene 5")}));
    Handle(OscBytes("/vantor_setplatformtarget", "s", {std::string("Dolly")}));
    EXPECT_EQ(name(), "Scene 5");
    EXPECT_EQ(target(), "Dolly");
    EXPECT_TRUE(DrainLog().empty());

    for (const char tag : std::string("ifdhTN"))
    {
        // The same four bytes follow every tag, even T and N, which carry none, so the refusal has
        // to come from the tag alone.
        Handle(OscBytes("/vantor_setshotname", std::string(1, tag), {int32_t{0x41424300}}));
        Handle(OscBytes("/vantor_setplatformtarget", std::string(1, tag), {int32_t{0x41424300}}));
        EXPECT_EQ(name(), "Scene 5") << tag;
        EXPECT_EQ(target(), "Dolly") << tag;
        const std::vector<LogEntry> lines = DrainLog();
        const std::string typed = std::string(": an argument of type '") + tag + "' is not a string.";
        EXPECT_TRUE(HasLine(lines, "Ignored /vantor_setshotname" + typed, Level::Warning)) << tag;
        EXPECT_TRUE(HasLine(lines, "Ignored /vantor_setplatformtarget" + typed, Level::Warning)) << tag;
    }
}

}
