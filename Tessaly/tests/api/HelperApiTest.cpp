/*
 * Compares what the HELPER_ functions return with tables of expected texts and numbers: binding
 * descriptions, clock times, frame numbers, field of view and rotator angles. The binding tests
 * add records through the CTRL_ calls and describe them by the index they get back, so they share
 * the core's bindings and use a fixture that clears them. The remaining tests need no bindings.
 * The last one opens the built library and looks functions up by symbol name, which catches a
 * changed export that a normal build would not notice.
 */
#include <dlfcn.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Tessaly/API/CtrlApi.h"
#include "Tessaly/API/HelperApi.h"
#include "core/Main.h"
#include "support/LogCapture.h"

using namespace Tessaly;
using namespace Tessaly::API;

namespace
{

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// The texts read the core's bindings; each case starts and ends without any.
class HelperTexts : public testing::Test
{
protected:
    void SetUp() override
    {
        // The bindings belong to the one Main object, so records left by another test would still
        // be there. The log is emptied as well because a test below expects it to hold nothing.
        Main::Get().Bindings().Reset();
        TessalyTest::DrainLog();
    }
    void TearDown() override
    {
        Main::Get().Bindings().Reset();
        TessalyTest::DrainLog();
    }
};

struct BindingTexts
{
    std::string Name;
    std::string DefaultName;
    std::string ActionText;
    std::string Mapping;
};

// Copies the four results into strings, so a later call to the same functions cannot change what
// is compared. The order of the calls must follow the order of the struct's fields.
BindingTexts TextsOf(int32_t index, bool isAction)
{
    return {HELPER_GetBindingName(index, isAction), HELPER_GetBindingDefaultName(index, isAction),
            HELPER_GetBindingActionText(index, isAction), HELPER_GetBindingMappingString(index, isAction)};
}

// The label is added to each failure, since the comparisons run in a loop and the line alone does
// not tell which row failed.
void ExpectTexts(const BindingTexts& actual, const BindingTexts& expected, const std::string& what)
{
    EXPECT_EQ(actual.Name, expected.Name) << what;
    EXPECT_EQ(actual.DefaultName, expected.DefaultName) << what;
    EXPECT_EQ(actual.ActionText, expected.ActionText) << what;
    EXPECT_EQ(actual.Mapping, expected.Mapping) << what;
}

Quaternion AboutAxis(float degrees, const Vector& axis)
{
    // The angle is turned from degrees into radians first: 30 becomes about 0.5236.
    return Quaternion::FromAxisAngle(degrees * 3.14159265f / 180.0f, axis);
}

}

TEST_F(HelperTexts, CameraBindingRowsNameTheirPropertySpaceAndInput)
{
    struct Case
    {
        const char* Name;
        CameraBindingProperty Property;
        MovementSpace Space;
        JoyInputType Kind;
        uint8_t Number;
        int32_t Invert;
        BindingTexts Expected;
    };
    // A given name replaces the name alone; the default name and the action text are still built
    // from property and space. Inverting adds "(Inv)" to an axis, while the other kinds show "(+
    // Dir)" when inverted and "(- Dir)" when not. The last row uses values outside the enums:
    // property and space read as "Unknown", and the input part stays empty, number included.
    const Case cases[] = {
        {"Zoom", CameraBindingProperty::FocalLength, MovementSpace::Local, JoyInputType::Axis, 1, 0,
         {"Zoom", "FocalLength (Local)", "FocalLength (Local)", " Axis #1"}},
        {"", CameraBindingProperty::PanRotation, MovementSpace::Global, JoyInputType::Axis, 0, 1,
         {"PanRotation (Global)", "PanRotation (Global)", "PanRotation (Global)", "(Inv) Axis #0"}},
        {"", CameraBindingProperty::UpMovement, MovementSpace::LocalUpAligned, JoyInputType::DPad, 0, 1,
         {"UpMovement (LocalUpAligned)", "UpMovement (LocalUpAligned)", "UpMovement (LocalUpAligned)",
          "(+ Dir) DPad #0"}},
        {"", static_cast<CameraBindingProperty>(9), static_cast<MovementSpace>(3), static_cast<JoyInputType>(7), 2, 0,
         {"Unknown (Unknown)", "Unknown (Unknown)", "Unknown (Unknown)", "(- Dir) "}},
    };
    for (const Case& c : cases)
    {
        CameraBinding binding;
        binding.Name = c.Name;
        binding.Property = c.Property;
        binding.Space = c.Space;
        binding.JoyType = c.Kind;
        binding.BoundJoyNumber = c.Number;
        binding.bInvert = c.Invert;
        const int32_t index = CTRL_AddCameraBinding(&binding);
        ExpectTexts(TextsOf(index, false), c.Expected, c.Expected.ActionText);
    }
    // Values outside the enums are described without a log line. This also empties the log before
    // the index check below.
    EXPECT_TRUE(TessalyTest::DrainLog().empty());

    // Past the end the default record is described, after the manager's line.
    ExpectTexts(TextsOf(-1, false),
                {"ForwardMovement (LocalUpAligned)", "ForwardMovement (LocalUpAligned)",
                 "ForwardMovement (LocalUpAligned)", "(- Dir) Button #0"},
                "past the end");
    // The index -1 is reported as unsigned, which makes it 4294967295.
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Index 4294967295 is out of bounds!", Level::Warning));
}

TEST_F(HelperTexts, ActionBindingRowsNameTheirCallAndBehaviour)
{
    struct Case
    {
        const char* Function;
        const char* Parameters;
        ActionType Behaviour;
        uint8_t Button;
        BindingTexts Expected;
    };
    // Without a function the parameters are ignored: "1" appears nowhere in the third row, whose
    // names and action text differ. A behaviour outside the enum loses its bracket but keeps the
    // space before "Button".
    const Case cases[] = {
        {"SetFocus", "10", ActionType::ContinuousPressed, 4, {"SetFocus(10)", "SetFocus(10)", "SetFocus(10)", "(C P) Button #4"}},
        {"SetFocus", "", ActionType::Release, 0, {"SetFocus()", "SetFocus()", "SetFocus()", "(R) Button #0"}},
        {"", "1", ActionType::ContinuousReleased, 2,
         {"Empty Action Binding", "Empty Action Binding", "Unbound", "(C R) Button #2"}},
        {"Go", "", static_cast<ActionType>(4), 1, {"Go()", "Go()", "Go()", " Button #1"}},
    };
    for (const Case& c : cases)
    {
        ActionBinding binding;
        binding.Function = c.Function;
        binding.Parameters = c.Parameters;
        binding.ActionBehaviour = c.Behaviour;
        binding.BoundJoyNumber = c.Button;
        const int32_t index = CTRL_AddActionBinding(&binding);
        ExpectTexts(TextsOf(index, true), c.Expected, c.Expected.Mapping);
    }
    // Apart from the name this record keeps its defaults, which shows them: no function, pressed
    // behaviour, button 0. The name does not reach the action text, which stays "Unbound".
    ActionBinding named;
    named.Name = "Start Take";
    ExpectTexts(TextsOf(CTRL_AddActionBinding(&named), true),
                {"Start Take", "Empty Action Binding", "Unbound", "(P) Button #0"}, "named");
    // Five bindings exist by now, so index 99 is described like a default record.
    ExpectTexts(TextsOf(99, true), {"Empty Action Binding", "Empty Action Binding", "Unbound", "(P) Button #0"},
                "past the end");
}

TEST(HelperTimeTexts, TimesReadAsClockTimesWithTheirFrame)
{
    struct Case
    {
        double Seconds;
        double Rate;
        const char* Frame;
        const char* WithoutFrame;
    };
    // The frame is the fraction of the second times the rate: 3725.5 is 1 h 2 min 5 s, and 0.5 *
    // 24 gives 12. Its width follows the digits of the rate, so 120 gives "030" and 1000 gives
    // "0500". A negative time keeps its sign in front and counts the frame from the absolute
    // value. A rate that is negative or no number blanks the frame alone; a time that is not
    // finite blanks everything.
    const Case cases[] = {
        {3725.5, 24.0, "01:02:05.12", "01:02:05.--"},
        {-0.25, 120.0, "-00:00:00.030", "-00:00:00.--"},
        {90000.0, 25.0, "01:00:00.00", "01:00:00.--"},
        {0.0, 0.0, "00:00:00.00", "00:00:00.--"},
        {-61.0, 30.0, "-00:01:01.00", "-00:01:01.--"},
        {2.999, 30.0, "00:00:02.30", "00:00:02.--"}, // the frame is rounded, not capped
        {0.5, 1000.0, "00:00:00.0500", "00:00:00.--"},
        // A frame rate of 19 digits keeps the last 16 frame digits, all the buffer holds.
        {0.5, 1152921504606846976.0, "00:00:00.6460752303423488", "00:00:00.--"},
        // Whole days only wrap the hours, however many there are.
        {1.0e300, 24.0, "17:36:00.00", "17:36:00.--"},
        {1.5, NaN, "00:00:01.--", "00:00:01.--"},
        {1.5, -24.0, "00:00:01.--", "00:00:01.--"},
        {NaN, 24.0, "--:--:--.--", "--:--:--.--"},
        {-Infinity, 24.0, "--:--:--.--", "--:--:--.--"},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(HELPER_GetFrameTimeStringB(c.Seconds, c.Rate), c.Frame) << c.Seconds << " at " << c.Rate;
        EXPECT_STREQ(HELPER_GetTimeStringWithInvalidFrame(c.Seconds), c.WithoutFrame) << c.Seconds;
    }
    EXPECT_STREQ(HELPER_GetInvalidTimeString(), "--:--:--.--");
}

TEST(HelperTimeTexts, EachTextStaysUntilItsOwnFunctionRunsAgain)
{
    const char* frame = HELPER_GetFrameTimeStringB(1.0, 24.0);
    const char* whole = HELPER_GetTimeStringWithInvalidFrame(2.0);
    HELPER_GetBindingActionText(0, false);
    // Both earlier texts are read after the other functions have run, so a buffer shared between
    // them would show here.
    EXPECT_STREQ(frame, "00:00:01.00");
    EXPECT_STREQ(whole, "00:00:02.--");
    // Compares the pointers, not the texts: the function writes into the same buffer again, and
    // the next line sees the new time through the old pointer.
    EXPECT_EQ(HELPER_GetFrameTimeStringB(3.0, 24.0), frame);
    EXPECT_STREQ(frame, "00:00:03.00");
    TessalyTest::DrainLog();
}

TEST(HelperNumbers, FrameNumberFieldOfViewAndRotator)
{
    // The result is rounded, so 0.99 * 30 = 29.7 gives 30, one more than the last frame counted
    // from zero. The sign of the time is dropped, as -0.25 at 120 gives 30, but the sign of the
    // rate is kept. Products beyond int32_t stop at its limits, and NaN gives 0.
    EXPECT_EQ(HELPER_GetCurrentFrameNumber(3725.5, 24.0), 12);
    EXPECT_EQ(HELPER_GetCurrentFrameNumber(2.99, 30.0), 30);
    EXPECT_EQ(HELPER_GetCurrentFrameNumber(-0.25, 120.0), 30);
    EXPECT_EQ(HELPER_GetCurrentFrameNumber(NaN, 24.0), 0);
    EXPECT_EQ(HELPER_GetCurrentFrameNumber(0.5, Infinity), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(HELPER_GetCurrentFrameNumber(0.5, -1.0e20), std::numeric_limits<int32_t>::min());

    // Twice the arctangent of 36 / (2 * 35), in degrees. A focal length of zero gives 0 instead of
    // the 180 degrees this formula tends to.
    EXPECT_NEAR(HELPER_CalculateFOV(35.0f, 36.0f, 1.0f), 54.43f, 0.01f);
    EXPECT_EQ(HELPER_CalculateFOV(0.0f, 36.0f, 1.0f), 0.0f);

    struct Case
    {
        Quaternion Rotation;
        Rotator Expected;
    };
    // One axis at a time, so a swapped or negated angle shows by itself: turns about X and Z
    // change sign, and a turn about Y keeps it.
    const Case cases[] = {
        {Quaternion(), {0.0f, 0.0f, 0.0f}},
        {AboutAxis(30.0f, {1.0f, 0.0f, 0.0f}), {0.0f, -30.0f, 0.0f}},
        {AboutAxis(30.0f, {0.0f, 1.0f, 0.0f}), {30.0f, 0.0f, 0.0f}},
        {AboutAxis(30.0f, {0.0f, 0.0f, 1.0f}), {0.0f, 0.0f, -30.0f}},
    };
    for (const Case& c : cases)
    {
        const Rotator rotator = HELPER_QuaternionToRotator(c.Rotation);
        EXPECT_NEAR(rotator.Yaw, c.Expected.Yaw, 1e-3f);
        EXPECT_NEAR(rotator.Pitch, c.Expected.Pitch, 1e-3f);
        EXPECT_NEAR(rotator.Roll, c.Expected.Roll, 1e-3f);
    }
}

TEST(HelperNumbers, RotatorConversionIsExportedUnderItsCppName)
{
    // Closes the handle when the test ends, also after a failed assertion; unique_ptr does not
    // call it for the null that a failed dlopen returns.
    struct Closer
    {
        void operator()(void* handle) const { dlclose(handle); }
    };
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails this line
    // and not a later call.
    const std::unique_ptr<void, Closer> library(dlopen(TESSALY_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL));
    ASSERT_TRUE(library) << dlerror();
    using Conversion = Rotator (*)(const Quaternion&);
    // The mangled name holds the namespaces and the parameter type, so changing either makes the
    // lookup fail. It does not hold the return type, which the cast has to get right.
    const auto convert = reinterpret_cast<Conversion>(
        dlsym(library.get(), "_ZN7Tessaly3API26HELPER_QuaternionToRotatorERKNS_10QuaternionE"));
    ASSERT_NE(convert, nullptr);
    EXPECT_NEAR(convert(AboutAxis(30.0f, {0.0f, 1.0f, 0.0f})).Yaw, 30.0f, 1e-3f);
    // These are looked up by their plain names, which exist only while the functions have C
    // linkage.
    for (const char* symbol : {"CTRL_GetNextActionEvent", "HELPER_GetFrameTimeStringB", "HELPER_GetBindingName"})
        EXPECT_NE(dlsym(library.get(), symbol), nullptr) << symbol;
}
