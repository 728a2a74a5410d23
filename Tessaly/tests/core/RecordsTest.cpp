#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Tessaly/Equipment.h"
#include "Tessaly/Overlay.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/SceneRecords.h"

namespace
{

bool AllZero(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

// The text of a 256-byte field, then whether every byte after its terminator is zero.
void ExpectText256(const char (&field)[256], const std::string& expected)
{
    ASSERT_EQ(std::string(field), expected);
    EXPECT_TRUE(AllZero(field + expected.size(), sizeof(field) - expected.size()));
}

}

TEST(RecordsRecordingSettings, TakeNameAppendsVersionOnlyWhenAsked)
{
    struct Case
    {
        const char* name;
        uint16_t version;
        uint8_t append;
        const char* takeName;
    };
    const Case cases[] = {
        {"Shot", 12, 1, "Shot_v12"},
        {"Shot", 12, 0, "Shot"},
        {"Vantor Shot", 3, 7, "Vantor Shot_v3"},
        {"", 0, 1, "_v0"},
    };
    for (const Case& c : cases)
    {
        Tessaly::RecordingSettings settings;
        settings.RecordingName = c.name;
        settings.Version = c.version;
        settings.AppendVersionNumber = c.append;
        EXPECT_EQ(settings.GetTakeName(), c.takeName) << c.takeName;
    }
}

TEST(RecordsRecordingSettings, NaNSpeedNeverEqual)
{
    Tessaly::RecordingSettings settings;
    settings.RecordingSpeed = std::numeric_limits<float>::quiet_NaN();
    const Tessaly::RecordingSettings copy = settings;
    EXPECT_FALSE(settings == copy);
}

TEST(RecordsMasterSequenceSettings, TimesDifferFromWidenedTolerance)
{
    using Tessaly::MasterSequenceSettings;
    double MasterSequenceSettings::*const times[] = {&MasterSequenceSettings::MasterSequenceStartTime,
                                                     &MasterSequenceSettings::MasterSequenceEndTime,
                                                     &MasterSequenceSettings::MasterSequenceStartOffset};
    struct Case
    {
        double delta;
        bool differs;
    };
    const Case cases[] = {
        {0.0, false},
        {0.0005, false},
        {0.001, false},
        {-0.001, false},
        {0.0010000001, true},
        {0.002, true},
        {std::numeric_limits<double>::quiet_NaN(), true},
    };
    for (double MasterSequenceSettings::*time : times)
        for (const Case& c : cases)
        {
            MasterSequenceSettings a;
            MasterSequenceSettings b;
            b.*time = c.delta;
            EXPECT_EQ(a != b, c.differs) << "delta " << c.delta;
        }
}

TEST(RecordsMasterSequenceSettings, SceneObjectTextAndFlagsCount)
{
    Tessaly::MasterSequenceSettings base;
    Tessaly::MasterSequenceSettings other;
    EXPECT_FALSE(base != other);

    other.MasterSequence.SubSubName = "Seq";
    EXPECT_TRUE(base != other);

    other = base;
    other.OriginalMasterSequence = "Seq";
    EXPECT_TRUE(base != other);

    other = base;
    other.bHasCustomFrameOffset = 1;
    EXPECT_TRUE(base != other);
}

TEST(RecordsOutputFormat, IdIsNotCompared)
{
    Tessaly::OutputFormat a{"HD", 36.0f, 20.25f, 1920, 1080, 1};
    Tessaly::OutputFormat b = a;
    b.ID = 2;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);

    b.VResolution = 1081;
    EXPECT_TRUE(a != b);
}

TEST(RecordsAssetIdentifier, AssetReferenceHasPathButNoId)
{
    struct Case
    {
        uint32_t id;
        const char* path;
        bool reference;
    };
    const Case cases[] = {{0, "/Game/Lens", true}, {3, "/Game/Lens", false}, {0, "", false}, {3, "", false}};
    for (const Case& c : cases)
        EXPECT_EQ((Tessaly::AssetIdentifier{c.id, c.path}.IsAssetReference()), c.reference) << c.id << c.path;
}

TEST(RecordsAssetIdentifier, HashCollisionsAreToldApartByEquality)
{
    const Tessaly::AssetIdentifier a{5, "ab"};
    const Tessaly::AssetIdentifier b{6, "c"};
    const Tessaly::AssetIdentifierHash hash;
    EXPECT_EQ(hash(a), 7u);
    EXPECT_EQ(hash(a), hash(b));
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a == (Tessaly::AssetIdentifier{5, "ab"}));
}

TEST(RecordsShotTracking, CheckpointStartsWithPaddedDefaults)
{
    const Tessaly::ShotTrackingCheckpoint checkpoint;
    ExpectText256(checkpoint.SnapshotName, "NewSnapshot");
    ExpectText256(checkpoint.SnapshotLevel, "None");
    EXPECT_EQ(checkpoint.NumAssetChanges, 0);
    EXPECT_EQ(checkpoint.CheckpointIdentifier, 0);
}

TEST(RecordsShotTracking, LongSnapshotNameIsCutTo255)
{
    Tessaly::ShotTrackingCheckpoint checkpoint;
    const std::string name(400, 'n');
    Tessaly::CopyText256(checkpoint.SnapshotName, name.c_str());
    ExpectText256(checkpoint.SnapshotName, name.substr(0, 255));
}

TEST(RecordsShotTracking, AssignmentCopiesScenesAndBoundedTexts)
{
    Tessaly::ShotTrackingData source;
    source.Scenes.Add(Tessaly::SceneInfo{"Stage", 42});
    std::memset(source.Checkpoint.SnapshotName, 'a', sizeof(source.Checkpoint.SnapshotName));
    Tessaly::CopyText256(source.Checkpoint.SnapshotLevel, "Level");
    source.Checkpoint.NumAssetChanges = 3;
    source.Checkpoint.CheckpointIdentifier = 9;

    Tessaly::ShotTrackingData target;
    target.Scenes.Add(Tessaly::SceneInfo{"Old", 1});
    target.Scenes.Add(Tessaly::SceneInfo{"Older", 2});
    target = source;

    ASSERT_EQ(target.Scenes.Count, 1u);
    EXPECT_EQ(target.Scenes.Capacity, source.Scenes.Capacity);
    EXPECT_EQ(target.Scenes.Data[0].SceneName, "Stage");
    EXPECT_EQ(target.Scenes.Data[0].SceneID, 42u);
    ExpectText256(target.Checkpoint.SnapshotName, std::string(255, 'a'));
    ExpectText256(target.Checkpoint.SnapshotLevel, "Level");
    EXPECT_EQ(target.Checkpoint.NumAssetChanges, 3);
    EXPECT_EQ(target.Checkpoint.CheckpointIdentifier, 9);

    const Tessaly::ShotTrackingData constructed(target);
    EXPECT_EQ(constructed.Scenes.Data[0].SceneName, "Stage");
    EXPECT_NE(constructed.Scenes.Data, target.Scenes.Data);
}

TEST(RecordsRecordingLevels, AssignmentCutsCountToSixteen)
{
    Tessaly::RecordingLevels source;
    source.Levels.Items[15].Name = "Last";
    source.Levels.Count = 20;

    Tessaly::RecordingLevels target;
    target = source;

    EXPECT_EQ(target.Levels.Count, 16);
    EXPECT_EQ(target.Levels.Items[15].Name, "Last");
}

TEST(RecordsOverlay, NewBlockIsAllZero)
{
    const Tessaly::OverlayData overlays;
    EXPECT_TRUE(AllZero(&overlays.Count, sizeof(overlays.Count)));
    for (const Tessaly::OverlayEntry& entry : overlays.Entries)
    {
        EXPECT_EQ(entry.Type, 0);
        EXPECT_EQ(entry.Enabled, 0);
        EXPECT_TRUE(AllZero(&entry.Tint, sizeof(entry.Tint)));
        EXPECT_EQ(entry.Value1, 0.0f);
        EXPECT_EQ(entry.Value2, 0.0f);
    }
}
