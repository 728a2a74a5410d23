/*
 * Checks the snapshot file format: four bytes of magic, an eight-byte pixel count, that many pixel
 * bytes, then a JSON document. WriteSnapshotFile builds whole files, while Header and Document put
 * together small or contradictory ones. LoadSnapshotFile returns the snapshot's ID, or 0 when
 * there is no usable one. The tests show that a bad thumbnail costs only the thumbnail, and that
 * the camera, lens and sensor data are settled between the file and the Global settings.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/ProjectSettingsFixture.h"
#include "persistence/SnapshotFile.h"
#include "support/LogCapture.h"

using namespace Tessaly;

namespace
{

class SnapshotFile : public TessalyTest::ProjectSettingsFixture
{
protected:
    // One test counts the missing-member lines in the log, so leftovers from earlier work would
    // spoil it.
    void SetUp() override { TessalyTest::DrainLog(); }

    // The count is copied as the machine holds it in memory, the same way the first test reads it
    // back.
    static std::string Header(uint64_t count)
    {
        std::string bytes = "SNA_";
        bytes.append(reinterpret_cast<const char*>(&count), sizeof(count));
        return bytes;
    }
    // Takes the thumbnail's shape apart from any pixels, so a test can make shape and count
    // disagree.
    static std::string Document(uint32_t id, uint16_t width, uint16_t height, uint8_t format)
    {
        return "{\"ID\": " + std::to_string(id) + ", \"Name\": \"Shot_v1\", \"ThumbnailWidth\": " +
               std::to_string(width) + ", \"ThumbnailHeight\": " + std::to_string(height) +
               ", \"ThumbnailFormat\": " + std::to_string(format) + "}";
    }
};

SnapshotEntry WithThumbnail(uint16_t width, uint16_t height, uint8_t format)
{
    SnapshotEntry snapshot;
    snapshot.Data.Name = "Shot_v1";
    snapshot.Data.MasterSequenceTime = 1.1;
    snapshot.Data.FocalLength = 35.0f;
    snapshot.Data.GlobalRotation[0] = 5.0f;
    // Formats up to BGR take three bytes a pixel and later ones four, so 320 x 180 RGBA gives
    // 230400. Widening the first factor keeps the whole product in 64 bits.
    const uint64_t count = uint64_t{width} * height * (format <= ImageFormat::BGR ? 3 : 4);
    auto pixels = std::make_unique<uint8_t[]>(count);
    for (uint64_t i = 0; i < count; ++i)
        pixels[i] = static_cast<uint8_t>(i * 7);
    // The buffer describes only the shape and its data pointer is null; the pixels go in
    // separately, and their ownership moves to the snapshot. The final 1 is the flipped flag that
    // the first test expects back.
    snapshot.SetThumbnail({nullptr, width, height, 0, format, 1}, std::move(pixels), count);
    return snapshot;
}

}

TEST_F(SnapshotFile, ReadsBackWhatItWrites)
{
    const SnapshotEntry written = WithThumbnail(320, 180, ImageFormat::RGBA);
    const std::string file = WriteSnapshotFile(7, written, Global);
    uint64_t count = 0;
    // Copied out rather than read through a pointer, since offset 4 need not be aligned for a
    // 64-bit number.
    std::memcpy(&count, file.data() + 4, sizeof(count));
    EXPECT_EQ(file.substr(0, 4), "SNA_");
    EXPECT_EQ(count, 230400u);
    // The document starts right after the pixels: 4 + 8 + 230400 = 230412.
    EXPECT_EQ(file[230412], '{');
    // The time passes through a float on its way to the file, so 1.1 is written as
    // 1.100000023841858.
    EXPECT_NE(file.find("\"MasterSequenceTime\": 1.100000023841858"), std::string::npos);

    SnapshotEntry read;
    ASSERT_EQ(LoadSnapshotFile(file, read, Global), 7u);
    EXPECT_STREQ(read.Data.Name.c_str(), "Shot_v1");
    EXPECT_FLOAT_EQ(read.Data.FocalLength, 35.0f);
    EXPECT_FLOAT_EQ(read.Data.GlobalRotation[0], 5.0f);
    const ImageBuffer thumbnail = read.GetThumbnail();
    EXPECT_EQ(thumbnail.Width, 320);
    EXPECT_EQ(thumbnail.Height, 180);
    EXPECT_EQ(thumbnail.Format, ImageFormat::RGBA);
    EXPECT_EQ(thumbnail.Flipped, 1);
    // Must hold before the comparison below, which reads 230400 bytes from both buffers.
    ASSERT_EQ(read.GetThumbnailByteCount(), 230400u);
    EXPECT_EQ(std::memcmp(thumbnail.Data, written.GetThumbnail().Data, 230400), 0);
}

TEST_F(SnapshotFile, WritesNoPixelsForSnapshotWithoutThumbnail)
{
    SnapshotEntry snapshot;
    const std::string file = WriteSnapshotFile(3, snapshot, Global);
    // The count is written even when it is zero, so the document then starts at offset 12.
    EXPECT_EQ(file.substr(4, 8), std::string(8, '\0'));
    EXPECT_EQ(file[12], '{');
    EXPECT_NE(file.find("\"ThumbnailWidth\": 0"), std::string::npos);
}

TEST_F(SnapshotFile, RefusesSnapshotWithBadMagic)
{
    // Covers input shorter than the magic, the wrong letter case, a single wrong letter and plain
    // text.
    for (const std::string& bytes : {std::string(), std::string("SNA"), std::string("sna_") + Document(1, 0, 0, 2),
                                    std::string("SNB_") + Document(1, 0, 0, 2), std::string("just some text")})
    {
        SnapshotEntry snapshot;
        EXPECT_EQ(LoadSnapshotFile(bytes, snapshot, Global), 0u) << bytes;
        EXPECT_EQ(snapshot.GetThumbnail().Data, nullptr);
        EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Tried to load a Snapshot with a bad magic header.",
                                         Level::Error));
    }
}

TEST_F(SnapshotFile, RefusesSnapshotWithoutReadableId)
{
    // An ID of 0 or of text is refused, and so is a document that is cut short or followed by
    // further text, even though its ID could be made out.
    for (const std::string document : {"{}", "{\"ID\": 0}", "{\"ID\": \"7\"}", "{\"ID\": 7", "{\"ID\": 7} x"})
    {
        SnapshotEntry snapshot;
        EXPECT_EQ(LoadSnapshotFile(Header(0) + document, snapshot, Global), 0u) << document;
    }
}

TEST_F(SnapshotFile, DropsThumbnailWhoseCountRunsPastTheFile)
{
    SnapshotEntry snapshot;
    // Adding the 12 header bytes to this count would wrap round to 11 and seem to fit the file. No
    // pixels follow the header, and the document behind it must still be read.
    EXPECT_EQ(LoadSnapshotFile(Header(UINT64_MAX) + Document(4, 2, 2, ImageFormat::RGBA), snapshot, Global), 4u);
    EXPECT_EQ(snapshot.GetThumbnail().Data, nullptr);
    EXPECT_EQ(snapshot.GetThumbnailByteCount(), 0u);
    EXPECT_STREQ(snapshot.Data.Name.c_str(), "Shot_v1");
}

TEST_F(SnapshotFile, DropsThumbnailWhoseCountDiffersFromItsShape)
{
    struct Case
    {
        uint64_t count;
        uint16_t width;
        uint16_t height;
        uint8_t format;
    };
    // The shapes call for 16, 12, 64 and 0 bytes, while the counts say 10, 16, 12 and 16. Too few,
    // too many and an empty shape all lose the thumbnail.
    for (const Case c : {Case{10, 2, 2, ImageFormat::RGBA}, Case{16, 2, 2, ImageFormat::RGB},
                         Case{12, 4, 4, ImageFormat::BGRA}, Case{16, 0, 2, ImageFormat::RGBA}})
    {
        SnapshotEntry snapshot;
        // The counted bytes really are in the file, so the document is found where the count says
        // and only the shape is at odds.
        const std::string file = Header(c.count) + std::string(c.count, 'x') + Document(5, c.width, c.height, c.format);
        EXPECT_EQ(LoadSnapshotFile(file, snapshot, Global), 5u);
        const ImageBuffer thumbnail = snapshot.GetThumbnail();
        EXPECT_EQ(thumbnail.Data, nullptr);
        EXPECT_EQ(thumbnail.GetByteSize(), 0u);
    }
}

TEST_F(SnapshotFile, ReadsSectionsOfTheWrongKindAsAbsent)
{
    // Each document is valid JSON with a section of the wrong type. The section falls back to its
    // defaults, and the ID is still returned.
    for (const char* document : {"{\"ID\": 2, \"Camera\": 5}", "{\"ID\": 2, \"Focus\": [1]}",
                                 "{\"ID\": 2, \"MasterSequence\": \"x\"}", "{\"ID\": 2, \"Platforming\": true}",
                                 "{\"ID\": 2, \"Sensor\": 3, \"CameraProfile\": []}"})
    {
        SnapshotEntry snapshot;
        EXPECT_EQ(LoadSnapshotFile(Header(0) + document, snapshot, Global), 2u) << document;
        EXPECT_EQ(snapshot.Data.Camera.OutputFormat, 1u) << document;
        EXPECT_EQ(snapshot.Data.Focus.FocusMethod, FocusSettings().FocusMethod) << document;
    }
}

TEST_F(SnapshotFile, KeepsSnapshotWhoseThumbnailCountRunsPastItsPixels)
{
    const std::string written = WriteSnapshotFile(6, WithThumbnail(4, 4, ImageFormat::RGBA), Global);
    // The file has size - 12 bytes after the header, so size - 11 is the smallest count that runs
    // past the end. The other two are far beyond it.
    for (const uint64_t count : {uint64_t{written.size() - 11}, uint64_t{1} << 40, UINT64_MAX})
    {
        std::string damaged = written;
        // Only the count is overwritten. The 64 pixel bytes stay in front of the document, so it
        // has to be found without the count's help.
        std::memcpy(damaged.data() + 4, &count, sizeof(count));
        SnapshotEntry read;
        EXPECT_EQ(LoadSnapshotFile(damaged, read, Global), 6u) << count;
        EXPECT_STREQ(read.Data.Name.c_str(), "Shot_v1");
        EXPECT_FLOAT_EQ(read.Data.FocalLength, 35.0f);
        EXPECT_EQ(read.GetThumbnail().Data, nullptr);
        EXPECT_EQ(read.GetThumbnailByteCount(), 0u);
        // The thumbnail is not dropped silently.
        EXPECT_FALSE(TessalyTest::DrainLog().empty());
    }
}

TEST_F(SnapshotFile, ReadsThumbnailMembersAsTheirFieldsHoldThem)
{
    struct Case
    {
        const char* members;
        uint8_t format;
        uint16_t width;
        uint16_t height;
    };
    // A null format gives RGBA, while an absent one gives 0. Sizes are cut to 16 bits, so 70000
    // becomes 4464, and 12.9 loses its fraction.
    for (const Case c : {Case{"\"ThumbnailFormat\": null", ImageFormat::RGBA, 0, 0}, Case{"\"ThumbnailFlags\": 1", 0, 0, 0},
                         Case{"\"ThumbnailWidth\": 70000, \"ThumbnailHeight\": 12.9", 0, 4464, 12}})
    {
        SnapshotEntry snapshot;
        ASSERT_EQ(LoadSnapshotFile(Header(0) + "{\"ID\": 9, " + c.members + "}", snapshot, Global), 9u) << c.members;
        const ImageBuffer thumbnail = snapshot.GetThumbnail();
        EXPECT_EQ(thumbnail.Format, c.format) << c.members;
        EXPECT_EQ(thumbnail.Width, c.width) << c.members;
        EXPECT_EQ(thumbnail.Height, c.height) << c.members;
        EXPECT_EQ(thumbnail.Data, nullptr);
    }
}

TEST_F(SnapshotFile, EmptyDocumentGivesTheDefaultSelection)
{
    SnapshotEntry snapshot;
    // The return value is 0 for want of an ID, yet the snapshot is still filled with the default
    // selection.
    EXPECT_EQ(LoadSnapshotFile(Header(0) + "{}", snapshot, Global), 0u);
    EXPECT_EQ(snapshot.Data.Camera.LensProfile.ID, 1u);
    EXPECT_EQ(snapshot.Data.Camera.OutputFormat, 1u);
    EXPECT_EQ(snapshot.Data.Camera.CameraProfile.ID, 1u);
    size_t missing = 0;
    for (const LogEntry& line : TessalyTest::DrainLog())
        missing += line.Level == Level::Verbose ? 1 : 0;
    EXPECT_EQ(missing, 13u);
}

TEST_F(SnapshotFile, ReadsTheEmbeddedCameraProfile)
{
    struct Case
    {
        const char* members;
        uint32_t id;
        const char* path;
        std::vector<uint32_t> formats;
    };
    // Builds the list 1 to 20, four more than the profile keeps.
    std::string twenty = "[";
    for (int i = 1; i <= 20; ++i)
        twenty += std::to_string(i) + (i < 20 ? "," : "]");
    const std::vector<uint32_t> sixteen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // A case holds only a pointer to its text, so this string has to outlive the loop.
    const std::string withTwenty = "\"ID\": 70, \"OutputFormats\": " + twenty;
    // A filled AssetPath wins over AssetIdentifierPath and sets the ID to 0. An empty AssetPath
    // wins too but keeps ID 70, and without it AssetIdentifierPath is used. The format list stops
    // at 16 entries or at the first unreadable one, so [1, "x", 3] leaves 1, and a lone 5 is a
    // list of one.
    for (const Case& c : {Case{"\"ID\": 70, \"AssetIdentifierPath\": \"/A\", \"AssetPath\": \"/B\"", 0, "/B", {}},
                          Case{"\"ID\": 70, \"AssetIdentifierPath\": \"/A\", \"AssetPath\": \"\"", 70, "", {}},
                          Case{"\"ID\": 70, \"AssetIdentifierPath\": \"/A\"", 70, "/A", {}},
                          Case{withTwenty.c_str(), 70, "", sixteen},
                          Case{"\"ID\": 70, \"OutputFormats\": [1, \"x\", 3]", 70, "", {1}},
                          Case{"\"ID\": 70, \"OutputFormats\": 5", 70, "", {5}}})
    {
        SnapshotEntry snapshot;
        const std::string document = std::string("{\"ID\": 3, \"Camera\": {\"CameraProfile_AssetPath\": \"\", \"CameraProfile_ID\": 70}, \"CameraProfile\": {") +
                                     c.members + "}}";
        ASSERT_EQ(LoadSnapshotFile(Header(0) + document, snapshot, Global), 3u) << c.members;
        const CameraProfile& profile = snapshot.Data.CameraProfile;
        EXPECT_EQ(profile.AssetIdentifier.ID, c.id) << c.members;
        EXPECT_STREQ(profile.AssetIdentifier.AssetPath.c_str(), c.path) << c.members;
        EXPECT_EQ(std::vector<uint32_t>(profile.OutputFormats.Items, profile.OutputFormats.Items + profile.OutputFormats.Count),
                  c.formats)
            << c.members;
    }
}

TEST_F(SnapshotFile, SensorFollowsTheGlobalFormatOnlyWhenItMatches)
{
    OutputFormat global;
    global.Name = "UHD";
    global.Width = 36.0f;
    global.Height = 24.0f;
    global.HResolution = 3840;
    global.VResolution = 2160;
    // Passing 0 gives the format an ID chosen by the settings, which the documents below refer to.
    const uint32_t globalId = Global.SetOutputFormat(0, global);
    ASSERT_NE(globalId, 0u);
    // At 3840 the file's sensor equals the global format and takes its ID. At 1920 the two differ,
    // so the sensor keeps 999 and its own resolution.
    for (const int32_t width : {3840, 1920})
    {
        SnapshotEntry snapshot;
        const std::string document = "{\"ID\": 4, \"Camera\": {\"OutputFormat\": " + std::to_string(globalId) +
                                     "}, \"Sensor\": {\"ID\": 999, \"Name\": \"UHD\", \"Width\": 36, \"Height\": 24, "
                                     "\"HResolution\": " + std::to_string(width) + ", \"VResolution\": 2160}}";
        ASSERT_EQ(LoadSnapshotFile(Header(0) + document, snapshot, Global), 4u);
        EXPECT_EQ(snapshot.Data.Sensor.ID, width == 3840 ? globalId : 999u);
        EXPECT_EQ(snapshot.Data.Sensor.HResolution, width);
    }
}

TEST_F(SnapshotFile, LensFallsBackToTheFilesCopyWhenTheGlobalOneIsGone)
{
    SnapshotEntry snapshot;
    // The test adds no lens 4242 to the global settings, so the name can only come from the file's
    // own Lens section.
    const std::string document =
        "{\"ID\": 5, \"Camera\": {\"LensProfile_AssetPath\": \"\", \"LensProfile_ID\": 4242}, \"Lens\": {\"ID\": 4242, \"Name\": \"Old Zoom\"}}";
    ASSERT_EQ(LoadSnapshotFile(Header(0) + document, snapshot, Global), 5u);
    EXPECT_STREQ(snapshot.Data.Lens.Name.c_str(), "Old Zoom");
}
