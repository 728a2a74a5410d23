#include <cstring>
#include <string>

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
    void SetUp() override { TessalyTest::DrainLog(); }

    static std::string Header(uint64_t count)
    {
        std::string bytes = "SNA_";
        bytes.append(reinterpret_cast<const char*>(&count), sizeof(count));
        return bytes;
    }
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
    const uint64_t count = uint64_t{width} * height * (format <= ImageFormat::BGR ? 3 : 4);
    auto pixels = std::make_unique<uint8_t[]>(count);
    for (uint64_t i = 0; i < count; ++i)
        pixels[i] = static_cast<uint8_t>(i * 7);
    snapshot.SetThumbnail({nullptr, width, height, 0, format, 1}, std::move(pixels), count);
    return snapshot;
}

}

TEST_F(SnapshotFile, ReadsBackWhatItWrites)
{
    const SnapshotEntry written = WithThumbnail(320, 180, ImageFormat::RGBA);
    const std::string file = WriteSnapshotFile(7, written, Global);
    uint64_t count = 0;
    std::memcpy(&count, file.data() + 4, sizeof(count));
    EXPECT_EQ(file.substr(0, 4), "SNA_");
    EXPECT_EQ(count, 230400u);
    EXPECT_EQ(file[230412], '{');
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
    ASSERT_EQ(read.GetThumbnailByteCount(), 230400u);
    EXPECT_EQ(std::memcmp(thumbnail.Data, written.GetThumbnail().Data, 230400), 0);
}

TEST_F(SnapshotFile, WritesNoPixelsForSnapshotWithoutThumbnail)
{
    SnapshotEntry snapshot;
    const std::string file = WriteSnapshotFile(3, snapshot, Global);
    EXPECT_EQ(file.substr(4, 8), std::string(8, '\0'));
    EXPECT_EQ(file[12], '{');
    EXPECT_NE(file.find("\"ThumbnailWidth\": 0"), std::string::npos);
}

TEST_F(SnapshotFile, RefusesSnapshotWithBadMagic)
{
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
    for (const std::string document : {"{}", "{\"ID\": 0}", "{\"ID\": \"7\"}", "{\"ID\": 7", "{\"ID\": 7} x"})
    {
        SnapshotEntry snapshot;
        EXPECT_EQ(LoadSnapshotFile(Header(0) + document, snapshot, Global), 0u) << document;
    }
}

TEST_F(SnapshotFile, DropsThumbnailWhoseCountRunsPastTheFile)
{
    SnapshotEntry snapshot;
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
    for (const Case c : {Case{10, 2, 2, ImageFormat::RGBA}, Case{16, 2, 2, ImageFormat::RGB},
                         Case{12, 4, 4, ImageFormat::BGRA}, Case{16, 0, 2, ImageFormat::RGBA}})
    {
        SnapshotEntry snapshot;
        const std::string file = Header(c.count) + std::string(c.count, 'x') + Document(5, c.width, c.height, c.format);
        EXPECT_EQ(LoadSnapshotFile(file, snapshot, Global), 5u);
        const ImageBuffer thumbnail = snapshot.GetThumbnail();
        EXPECT_EQ(thumbnail.Data, nullptr);
        EXPECT_EQ(thumbnail.GetByteSize(), 0u);
    }
}

TEST_F(SnapshotFile, SurvivesSectionsOfTheWrongKind)
{
    for (const char* document : {"{\"ID\": 2, \"Camera\": 5}", "{\"ID\": 2, \"Focus\": [1]}",
                                 "{\"ID\": 2, \"MasterSequence\": \"x\"}", "{\"ID\": 2, \"Platforming\": true}",
                                 "{\"ID\": 2, \"Sensor\": 3, \"CameraProfile\": []}"})
    {
        SnapshotEntry snapshot;
        const uint32_t id = LoadSnapshotFile(Header(0) + document, snapshot, Global);
        EXPECT_TRUE(id == 0 || id == 2) << document;
    }
}
