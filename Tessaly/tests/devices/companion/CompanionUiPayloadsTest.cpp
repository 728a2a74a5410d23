// The layouts of the packages the core sends the companion app, and what they are built from.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/settings/GlobalSettings.h"
#include "devices/companion/CompanionUiPackages.h"
#include "support/HexBytes.h"
#include "support/IdleStoreOwner.h"
#include "support/LogCapture.h"

using namespace Tessaly;

namespace
{

using TessalyTest::Hex;

// One payload and its exact bytes as hex text, split into one literal per field so the layout can
// be read off. Build is a function, so the payload is made when its test runs and not while the
// static table is being set up.
struct PayloadCase
{
    const char* Name;
    std::function<std::vector<uint8_t>()> Build;
    const char* Hex;
};

// Every number little-endian: 1.0f is 0000803f, 2.5f 00002040, -1 ffffffff.
const PayloadCase PayloadCases[] = {
    {"TimelineLive",
     [] { return TimelinePayload({1, 2.5f, 1.0f, 15, -1, 2.5f, 1.0f, 2.5f, 1}); },
     "01" "00002040" "0000803f" "0f000000" "ffffffff" "00002040" "0000803f" "00002040" "01"},
    {"Scaling", [] { return ScalingPayload(1.0f, 2.5f, 0.0f); }, "0000803f" "00002040" "00000000"},
    {"FormatsCountTheNamesSent",
     [] { return OutputFormatListPayload(OutputFormatChoice{1, {"HD", "4K"}}); },
     "01000000" "02000000" "02000000" "4844" "02000000" "344b"},
    {"NoFormatIsThePlaceholder", [] { return OutputFormatListPayload(std::nullopt); },
     "00000000" "00000000" "0e000000" "496e76616c696420466f726d6174"},
    {"LensWithItsList",
     [] {
         // The ten numbers come first, the eighth of them, 2, as an integer. The lens choice
         // follows as index 0, count 1, name length 1 and the byte 41 for A.
         return LensStatePayload({1.0f, 1.0f, 2.5f, 2.5f, 1.0f, 2.5f, 0.0f, 2, 1.0f, 2.5f, LensChoice{0, {"A"}}});
     },
     "0000803f" "0000803f" "00002040" "00002040" "0000803f" "00002040" "00000000" "02000000" "0000803f" "00002040"
     "00000000" "01000000" "01000000" "41"},
    {"LensWithoutListEndsAfterTheFocus",
     [] { return LensStatePayload({1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0, 0.0f, 0.0f, std::nullopt}); },
     "0000803f" "0000803f" "0000803f" "0000803f" "0000803f" "0000803f" "00000000" "00000000" "00000000"
     "00000000"},
    {"StreamSizeTruncatesTowardZero", [] { return StreamResolutionPayload(1919.9f, -3.7f); },
     "7f070000" "fdffffff"},
    {"StreamSizeThatIsNoNumberIsZero", [] { return StreamResolutionPayload(NAN, INFINITY); },
     "00000000" "00000000"},
    {"Int32", [] { return Int32Payload(-1); }, "ffffffff"},
    {"OverlayEntry",
     [] {
         OverlayEntry entry;
         entry.Type = 3;
         // The 7 is sent as 1: the layout carries on or off as a four-byte number.
         entry.Enabled = 7;
         entry.Value1 = 2.5f;
         entry.Value2 = 1.0f;
         entry.Tint = {1.0f, 0.0f, 2.5f, 1.0f};
         return OverlayEntryPayload(entry);
     },
     "03000000" "01000000" "00002040" "0000803f" "0000803f" "00000000" "00002040" "0000803f"},
    {"CameraTransform",
     [] { return CameraTransformPayload({1.0f, 2.5f, 0.0f}, Quaternion(2.5f, 0.0f, 0.0f, 1.0f)); },
     "0000803f" "00002040" "00000000" "00000000" "00000000" "0000803f" "00002040"},
    {"Additive",
     [] { return AdditivePayload(true, AdditiveRecordingSettings{1, 2, 0, 3, 1, 5.0f}); },
     "01" "01" "02" "00" "03" "01"},
};

class CompanionUiPayload : public testing::TestWithParam<PayloadCase>
{
};

}

// Comparing hex text makes a failure show the differing bytes. The table's order is the order on
// the wire; CameraTransform's quaternion, for one, sends its first constructor argument last.
TEST_P(CompanionUiPayload, HasItsLayout)
{
    EXPECT_EQ(Hex(GetParam().Build()), GetParam().Hex);
}

// googletest builds test names from these, so each Name must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Layouts, CompanionUiPayload, testing::ValuesIn(PayloadCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CompanionUiFormats, CountOnlyTheFormatsThatExistAndIndexAmongThem)
{
    TessalyTest::IdleStoreOwner owner;
    GlobalSettings global(owner);
    const AssetIdentifier cameraId{GlobalSettings::LastBuiltInCameraId, {}};
    CameraProfile camera = *global.GetCameraProfile(cameraId);
    // Read before the list is emptied, because Add may overwrite this slot. The loop's own list
    // likewise copies Items[0] before the first Add.
    const uint32_t second = camera.OutputFormats.Items[1];
    camera.OutputFormats.Count = 0;
    // No formats exist under 999 and 998. Only two of the four ids have names, so second, at
    // position 3 in the camera's list, is expected at index 1 among the names.
    for (const uint32_t id : {999u, camera.OutputFormats.Items[0], 998u, second})
        camera.OutputFormats.Add(id);
    global.ImportCameraProfile(cameraId, camera);

    const std::optional<OutputFormatChoice> formats = LiveOutputFormats(global, {{1, {}}, second, cameraId});
    ASSERT_TRUE(formats);
    EXPECT_EQ(formats->Selected, 1);
    ASSERT_EQ(formats->Names.size(), 2u);
    EXPECT_EQ(formats->Names[1], global.GetOutputFormat(second)->Name.c_str());
}

TEST(CompanionUiFormats, NoneWithoutTheCameraOrItsSelectedFormat)
{
    TessalyTest::IdleStoreOwner owner;
    GlobalSettings global(owner);
    const AssetIdentifier cameraId{GlobalSettings::LastBuiltInCameraId, {}};
    // The first call names a camera, 77, that is not there; the second has a real camera but a
    // format, 999, that is not. Either is enough for an empty result.
    EXPECT_FALSE(LiveOutputFormats(global, {{1, {}}, 1, {77, {}}}));
    EXPECT_FALSE(LiveOutputFormats(global, {{1, {}}, 999, cameraId}));
}

TEST(CompanionUiLenses, EquippedLensIsFoundOrTheListIsLeftOut)
{
    TessalyTest::IdleStoreOwner owner;
    GlobalSettings global(owner);
    // The lens at index 2 must come back as Selected 2, since the list is expected to hold every
    // profile in index order.
    const AssetIdentifier third = global.GetLensIDByIndex(2);
    const std::optional<LensChoice> lenses = LiveLensList(global, third);
    ASSERT_TRUE(lenses);
    EXPECT_EQ(lenses->Selected, 2);
    EXPECT_EQ(lenses->Names.size(), static_cast<size_t>(global.GetNumLensProfiles()));
    EXPECT_EQ(lenses->Names[2], global.GetLensProfile(third)->Name.c_str());

    TessalyTest::DrainLog();
    // An unknown lens gives no list at all instead of a wrong selection, and leaves an error in
    // the log.
    EXPECT_FALSE(LiveLensList(global, {555, {}}));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Could not find currently selected lens in preset list! This should not happen!",
                                     Level::Error));
}
