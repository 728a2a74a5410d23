/*
 * Covers the snapshot side of the project store: how a snapshot name is found, what a store reset
 * clears, and who owns a thumbnail's pixels. An entry takes the pixels over from the caller and
 * hands out views that point into them, so a view is good only while the entry holds the pixels.
 * The reset test fills the store first, records its marks and counters, and then compares them
 * with the state after the reset.
 */
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/settings/ProjectSettingsFixture.h"

namespace
{

using Tessaly::ProjectSection;
using Tessaly::ProjectSettings;
using ProjectSettingsSnapshots = TessalyTest::ProjectSettingsFixture;

void AddSnapshot(ProjectSettings& project, uint32_t id, const char* name)
{
    Tessaly::SnapshotEntry entry;
    entry.Data.Name = name;
    project.AddSnapshot(id, std::move(entry));
}

// Pixel bytes, each holding its own index.
std::unique_ptr<uint8_t[]> CountingPixels(uint64_t byteCount)
{
    auto pixels = std::make_unique<uint8_t[]>(byteCount);
    for (uint64_t i = 0; i < byteCount; ++i)
        pixels[i] = static_cast<uint8_t>(i);
    return pixels;
}

// An RGBA thumbnail of 1 x 4 pixels (16 bytes), rows bottom-up.
Tessaly::ImageBuffer ThumbnailShape()
{
    Tessaly::ImageBuffer shape;
    shape.Width = 1;
    shape.Height = 4;
    shape.Format = Tessaly::ImageFormat::RGBA;
    shape.Flipped = 1;
    return shape;
}

}

TEST_F(ProjectSettingsSnapshots, SnapshotNameAvoidsNamesMetInOnePassByIdOrder)
{
    Tessaly::RecordingSettings recording;
    recording.RecordingName = "Take";
    recording.Version = 3;
    // Even with this off, the expected names carry _v3: a snapshot name contains the version
    // either way.
    recording.AppendVersionNumber = 0;
    Global.SetRecordingSettings(recording, false);

    struct Case
    {
        std::map<uint32_t, const char*> snapshots;
        const char* name;
    };
    // The candidate starts as Take_v3 and is compared with each snapshot once, in rising id order;
    // a match moves on to the next suffix. With ids 1 and 2 named Take_v3 and Take_v3_1, both
    // match and the result is Take_v3_2. In the opposite order Take_v3_1 is passed while the
    // candidate is still Take_v3, and is not looked at again, so the result is Take_v3_1. Letter
    // case and a trailing space make a name different.
    const Case cases[] = {
        {{}, "Take_v3"},
        {{{1, "Other"}}, "Take_v3"},
        {{{1, "Take_v3"}, {2, "Take_v3_1"}}, "Take_v3_2"},
        {{{1, "Take_v3_1"}, {2, "Take_v3"}}, "Take_v3_1"},
        {{{4, "Take_v3"}, {9, "Take_v3_2"}}, "Take_v3_1"},
        {{{1, "take_v3"}, {2, "Take_v3 "}}, "Take_v3"},
    };
    for (const Case& c : cases)
    {
        ProjectSettings project(Global, Owner);
        for (const auto& [id, name] : c.snapshots)
            AddSnapshot(project, id, name);
        EXPECT_EQ(project.MakeUniqueSnapshotName(), c.name) << c.name;
    }
}

TEST_F(ProjectSettingsSnapshots, ResetRestoresDefaultsButKeepsOverlaysCountersAndLensPath)
{
    Project.SetCameraSettings({{4, "/Game/Lenses/Zoom"}, 7, {3, "/Game/Cameras/Alexa"}});
    Project.SetFocusSettings({2, 150.0f, 10.0f, {"Asset", "Actor", "Id", "Sub", "SubSub", "Level"}});
    Project.SetPlatformSettings({2, {"", "Crane", "", "", "", ""}});
    Tessaly::MasterSequenceSettings master;
    master.OriginalMasterSequence = "Master";
    master.bHasMasterSequence = 1;
    Project.SetMasterSequenceSettings(master);
    Project.SetOutputColorSpace("ACEScg");
    Project.SetApplicationMode(1);
    Project.SetExposureMode(2);
    Project.SetProjectTimebase(3);
    Tessaly::SimulcamMediaSettings media;
    media.DespillParams.Add(0.25f);
    Project.SetSimulcamMediaSettings(media);
    Project.SetActorSettings("World", {});
    Tessaly::OverlayData overlays;
    overlays.Entries[0].Type = 4;
    overlays.Count = 1;
    // Set as from a settings file, the overlays raise the companion flag; the reset must leave
    // that flag standing, along with the entries.
    Project.SetOverlayData(overlays, Tessaly::ChangeSource::SettingsFile);
    AddSnapshot(Project, 3, "Take_v1");
    Project.FindSnapshot(3)->SetThumbnail(ThumbnailShape(), CountingPixels(16), 16);
    // Makes sure the list of changed ids has an entry for the reset to clear.
    Project.MarkSnapshotChanged(3);
    // Adding id 3 pushed the next free id to 4; the reset takes it back to 1.
    ASSERT_EQ(Project.GetNextSnapshotId(), 4u);

    // Taken after all the setters, since the reset must neither mark sections nor clear their
    // marks.
    const uint8_t dirty = Project.GetDirtySectionCount();
    uint32_t counters[Tessaly::ProjectSectionCount];
    for (size_t s = 0; s < Tessaly::ProjectSectionCount; ++s)
        counters[s] = Project.GetChangeCounter(static_cast<ProjectSection>(s));
    int fired = 0;
    // Attached only now, so that the setters above do not count.
    Project.OnCameraSettingsChanged = [&fired] { ++fired; };
    Project.OnFocusSettingsModified = [&fired] { ++fired; };
    Project.OnOverlaysModified = [&fired] { ++fired; };
    Project.OnPlatformSettingsModified = [&fired] { ++fired; };

    Project.Reset();

    // The id goes from 4 back to 1 but the path stays, whereas the camera profile below loses its
    // path as well.
    EXPECT_EQ(Project.GetCameraSettings().LensProfile, (Tessaly::AssetIdentifier{1, "/Game/Lenses/Zoom"}));
    EXPECT_EQ(Project.GetCameraSettings().OutputFormat, 1u);
    EXPECT_EQ(Project.GetCameraSettings().CameraProfile, (Tessaly::AssetIdentifier{1, String()}));
    EXPECT_EQ(Project.GetFocusSettings(), Tessaly::FocusSettings());
    EXPECT_EQ(Project.GetPlatformSettings(), Tessaly::PlatformSettings());
    EXPECT_FALSE(Project.GetMasterSequenceSettings() != Tessaly::MasterSequenceSettings());
    EXPECT_EQ(Project.GetOutputColorSpace(), "");
    EXPECT_EQ(Project.GetApplicationMode(), 0);
    EXPECT_EQ(Project.GetExposureMode(), 0);
    EXPECT_EQ(Project.GetProjectTimebase(), 0);
    EXPECT_EQ(Project.GetSimulcamMediaSettings().DespillParams.Data, nullptr);
    EXPECT_EQ(Project.GetSimulcamMediaSettings().DespillParams.Capacity, 0u);
    EXPECT_EQ(Project.GetSimulcamMediaSettings().DespillParams.GrowthStep, 32);
    EXPECT_TRUE(Project.GetAllActorSettings().empty());
    EXPECT_TRUE(Project.GetSnapshots().empty());
    EXPECT_TRUE(Project.GetChangedSnapshotIds().empty());
    EXPECT_EQ(Project.GetNextSnapshotId(), 1u);

    EXPECT_EQ(Project.GetOverlayData().Count, 1);
    EXPECT_EQ(Project.GetOverlayData().Entries[0].Type, 4);
    EXPECT_EQ(Project.OverlaysChangedForCompanion(), 1);
    EXPECT_EQ(Project.GetDirtySectionCount(), dirty);
    for (size_t s = 0; s < Tessaly::ProjectSectionCount; ++s)
        EXPECT_EQ(Project.GetChangeCounter(static_cast<ProjectSection>(s)), counters[s]) << "section " << s;
    EXPECT_EQ(fired, 0);
}

TEST(ProjectSettingsSnapshotEntry, ThumbnailViewsPixelsTheEntryOwns)
{
    std::map<uint32_t, Tessaly::SnapshotEntry> snapshots;
    {
        Tessaly::SnapshotEntry entry;
        Tessaly::ImageBuffer shape = ThumbnailShape();
        // A pointer already in the shape must be ignored: the entry has to use the pixels handed
        // over, and this array is gone when the block ends.
        uint8_t foreign[4] = {};
        shape.Data = foreign;
        entry.SetThumbnail(shape, CountingPixels(16), 16);
        // The pixels must travel with the move, because the local entry is destroyed before the
        // view is read.
        snapshots.emplace(1, std::move(entry));
    }
    Tessaly::SnapshotEntry& stored = snapshots.at(1);

    const Tessaly::ImageBuffer view = stored.GetThumbnail();
    ASSERT_NE(view.Data, nullptr);
    EXPECT_EQ(view.Width, 1);
    EXPECT_EQ(view.Height, 4);
    EXPECT_EQ(view.Format, Tessaly::ImageFormat::RGBA);
    EXPECT_EQ(view.Flipped, 1);
    EXPECT_EQ(stored.GetThumbnailByteCount(), 16u);
    for (uint8_t i = 0; i < 16; ++i)
        EXPECT_EQ(view.Data[i], i);

    // Gives up the pixels but keeps the shape, so Height is still 4. The view taken above must not
    // be read from here on.
    stored.ReleaseThumbnailPixels();
    EXPECT_EQ(stored.GetThumbnail().Data, nullptr);
    EXPECT_EQ(stored.GetThumbnail().Height, 4);
    EXPECT_EQ(stored.GetThumbnailByteCount(), 0u);
}

TEST(ProjectSettingsSnapshotEntry, ThumbnailWithoutPixelsHasNoBytes)
{
    Tessaly::SnapshotEntry entry;
    EXPECT_EQ(entry.GetThumbnail().Data, nullptr);

    // The byte count of 16 is dropped when there are no pixels, while the width is still stored.
    entry.SetThumbnail(ThumbnailShape(), nullptr, 16);

    EXPECT_EQ(entry.GetThumbnail().Data, nullptr);
    EXPECT_EQ(entry.GetThumbnail().Width, 1);
    EXPECT_EQ(entry.GetThumbnailByteCount(), 0u);
}
