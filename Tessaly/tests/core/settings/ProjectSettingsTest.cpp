/*
 * Exercises the setters of the project store. A setter that finds a difference stores the value,
 * raises the section's change counter and marks the section dirty; camera and focus changes also
 * fire a callback. Counters start at 1 and rise with each change, while the dirty count takes a
 * section once until MarkSaved, so the tests read both. Focus changes also pass the additive
 * take's rules, which come from the global store and the owner, and the effects of an overlay
 * change depend on its source.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/ProjectSettingsFixture.h"

namespace
{

using Tessaly::ProjectSection;
using Tessaly::ProjectSettings;
using ProjectSettingsStore = TessalyTest::ProjectSettingsFixture;

using Tessaly::ChangeSource;

// Apart from NaN, records built with the same distance are equal, and those with different
// distances differ in that field alone, so a test controls equality through the argument.
Tessaly::FocusSettings FixedFocus(float distance)
{
    Tessaly::FocusSettings focus;
    focus.FocusMethod = 1;
    focus.FixedFocusDistance = distance;
    focus.FocusTarget.Name = "Target";
    return focus;
}

// Each call gives the two lists storage of their own, which matters because the store compares
// lists by storage, not by content.
Tessaly::SimulcamMediaSettings OneKeyColour()
{
    Tessaly::SimulcamMediaSettings media;
    media.ChromaKeyColors.Add({0.0f, 1.0f, 0.0f, 1.0f});
    media.ErodeParams.Add(0.5f);
    return media;
}

// Fills every slot whatever the count is, so a test can tell copied slots from untouched ones; the
// count is passed on unchecked and may lie outside 0 to MaxEntries. With 200 and 2 the types run
// from 200 to 204 and Count is 2.
Tessaly::OverlayData NumberedOverlays(int32_t firstType, int32_t count)
{
    Tessaly::OverlayData overlays;
    for (int32_t i = 0; i < Tessaly::OverlayData::MaxEntries; ++i)
        overlays.Entries[i].Type = firstType + i;
    overlays.Count = count;
    return overlays;
}

// Names of the callbacks a store fired, in order.
struct Fired
{
    std::vector<std::string> Names;

    // The callbacks hold a pointer to this object, so it must stay alive and in place for as long
    // as the project can fire them. Copying is deleted below because the callbacks would go on
    // writing to the first object.
    explicit Fired(ProjectSettings& project)
    {
        project.OnCameraSettingsChanged = [this] { Names.push_back("Camera"); };
        project.OnOverlaysModified = [this] { Names.push_back("Overlays"); };
        project.OnPlatformSettingsModified = [this] { Names.push_back("Platform"); };
        project.OnFocusSettingsModified = [this] { Names.push_back("Focus"); };
    }
    Fired(const Fired&) = delete;
    Fired& operator=(const Fired&) = delete;
};

// Meant for a store that was new before the change: the changed section must show changedValue,
// which is 2 after a single change, and the others their starting 1.
void ExpectCounters(const ProjectSettings& project, ProjectSection changed, uint32_t changedValue,
                    const std::string& label)
{
    for (size_t s = 0; s < Tessaly::ProjectSectionCount; ++s)
    {
        const auto section = static_cast<ProjectSection>(s);
        EXPECT_EQ(project.GetChangeCounter(section), section == changed ? changedValue : 1u)
            << label << ", section " << s;
    }
}

}

TEST_F(ProjectSettingsStore, StartsWithFirstEquipmentAndNothingToSave)
{
    EXPECT_EQ(Project.GetCameraSettings().LensProfile, (Tessaly::AssetIdentifier{1, String()}));
    EXPECT_EQ(Project.GetCameraSettings().OutputFormat, 1u);
    EXPECT_EQ(Project.GetCameraSettings().CameraProfile, (Tessaly::AssetIdentifier{1, String()}));
    EXPECT_EQ(Project.GetNextSnapshotId(), 1u);
    EXPECT_EQ(Project.GetDirtySectionCount(), 0);
    for (size_t s = 0; s < Tessaly::ProjectSectionCount; ++s)
        EXPECT_EQ(Project.GetChangeCounter(static_cast<ProjectSection>(s)), 1u) << "section " << s;
}

TEST_F(ProjectSettingsStore, DirtyCountCountsEachSectionOnceUntilSaved)
{
    Project.SetFocusSettings(FixedFocus(100.0f));
    Project.SetFocusSettings(FixedFocus(200.0f));
    Project.SetOutputColorSpace("ACEScg");
    EXPECT_EQ(Project.GetDirtySectionCount(), 2);
    // The counter takes both focus changes, 1 to 3, while the dirty count sees one section.
    EXPECT_EQ(Project.GetChangeCounter(ProjectSection::Focus), 3u);

    Project.MarkSaved();
    EXPECT_EQ(Project.GetDirtySectionCount(), 0);

    Project.SetOutputColorSpace("sRGB");
    EXPECT_EQ(Project.GetDirtySectionCount(), 1);
}

TEST_F(ProjectSettingsStore, EachSetterCountsOnlyItsSectionAndFiresOnlyItsCallback)
{
    struct Case
    {
        const char* name;
        std::function<void(ProjectSettings&)> change;
        ProjectSection section;
        std::vector<std::string> fired;
    };
    const Case cases[] = {
        {"lens path",
         [](ProjectSettings& p) {
             Tessaly::CameraSettings camera = p.GetCameraSettings();
             camera.LensProfile.AssetPath = "/Game/Lenses/Prime";
             p.SetCameraSettings(camera);
         },
         ProjectSection::Camera,
         {"Camera"}},
        {"output format",
         [](ProjectSettings& p) {
             Tessaly::CameraSettings camera = p.GetCameraSettings();
             camera.OutputFormat = 4;
             p.SetCameraSettings(camera);
         },
         ProjectSection::Camera,
         {"Camera"}},
        {"focus", [](ProjectSettings& p) { p.SetFocusSettings(FixedFocus(50.0f)); }, ProjectSection::Focus, {"Focus"}},
        {"colour space", [](ProjectSettings& p) { EXPECT_TRUE(p.SetOutputColorSpace("ACEScg")); },
         ProjectSection::OutputColorSpace, {}},
        {"application mode", [](ProjectSettings& p) { p.SetApplicationMode(2); }, ProjectSection::ApplicationMode, {}},
        {"exposure mode", [](ProjectSettings& p) { p.SetExposureMode(1); }, ProjectSection::ExposureMode, {}},
        {"timebase", [](ProjectSettings& p) { p.SetProjectTimebase(3); }, ProjectSection::ProjectTimebase, {}},
        {"simulcam media", [](ProjectSettings& p) { p.SetSimulcamMediaSettings(OneKeyColour()); },
         ProjectSection::SimulcamMediaAndOverlays, {}},
        {"actors", [](ProjectSettings& p) { p.SetActorSettings("World", {}); }, ProjectSection::SimulcamActors, {}},
    };
    for (const Case& c : cases)
    {
        ProjectSettings project(Global, Owner);
        Fired fired(project);
        c.change(project);
        EXPECT_EQ(project.GetDirtySectionCount(), 1) << c.name;
        ExpectCounters(project, c.section, 2, c.name);
        EXPECT_EQ(fired.Names, c.fired) << c.name;
    }
}

TEST_F(ProjectSettingsStore, EqualValuesChangeNothing)
{
    Project.SetCameraSettings({{3, "/Game/Lens"}, 2, {1, "/Game/Camera"}});
    Project.SetFocusSettings(FixedFocus(80.0f));
    Project.SetOutputColorSpace("ACEScg");
    Project.SetApplicationMode(1);
    Project.SetExposureMode(2);
    Project.SetProjectTimebase(3);
    Project.MarkSaved();
    const uint32_t cameraCounter = Project.GetChangeCounter(ProjectSection::Camera);
    // Attached after the first round of setters, so a name in the list can only come from the
    // repeated values.
    Fired fired(Project);

    Project.SetCameraSettings({{3, "/Game/Lens"}, 2, {1, "/Game/Camera"}});
    Project.SetFocusSettings(FixedFocus(80.0f));
    // True does not mean that the value changed: an equal colour space also returns it.
    EXPECT_TRUE(Project.SetOutputColorSpace("ACEScg"));
    Project.SetApplicationMode(1);
    Project.SetExposureMode(2);
    Project.SetProjectTimebase(3);

    EXPECT_EQ(Project.GetDirtySectionCount(), 0);
    EXPECT_EQ(Project.GetChangeCounter(ProjectSection::Camera), cameraCounter);
    EXPECT_TRUE(fired.Names.empty());
}

TEST_F(ProjectSettingsStore, NaNFocusDistanceCountsEveryTime)
{
    Fired fired(Project);
    // NaN is not equal to itself, so the same record counts as new both times: the counter goes
    // from 1 to 3 and the callback fires twice. The value is stored as it is, while the global
    // store replaces non-finite numbers.
    const Tessaly::FocusSettings focus = FixedFocus(std::numeric_limits<float>::quiet_NaN());

    Project.SetFocusSettings(focus);
    Project.SetFocusSettings(focus);

    EXPECT_EQ(Project.GetChangeCounter(ProjectSection::Focus), 3u);
    EXPECT_EQ(Project.GetDirtySectionCount(), 1);
    EXPECT_EQ(fired.Names, (std::vector<std::string>{"Focus", "Focus"}));
    EXPECT_TRUE(std::isnan(Project.GetFocusSettings().FixedFocusDistance));
}

TEST_F(ProjectSettingsStore, AdditiveTakeLetsFocusThroughOnlyWhenItAddsLiveChanges)
{
    struct Case
    {
        const char* name;
        bool preview;
        bool active;
        bool recording;
        uint8_t focusMode;
        bool stored;
        bool takeFollows;
    };
    // While an additive take is in preview or active, focus is stored only with mode 2 or 3. The
    // take itself follows only when it is active and recording too, so preview with mode 2 stores
    // the focus but hands nothing on, even though Recording is true there. Without an additive
    // take, mode 1 does not hold the focus back.
    const Case cases[] = {
        {"active, keep", false, true, true, 1, false, false},
        {"active and recording, add", false, true, true, 2, true, true},
        {"active, not recording, add", false, true, false, 2, true, false},
        {"active and recording, keep and add", false, true, true, 3, true, true},
        {"preview, none", true, false, false, 0, false, false},
        {"preview, keep", true, false, false, 1, false, false},
        {"preview, add", true, false, true, 2, true, false},
        {"no additive take, keep", false, false, true, 1, true, false},
    };
    for (const Case& c : cases)
    {
        TessalyTest::ProjectTestOwner owner;
        Tessaly::GlobalSettings global(owner);
        global.SetAdditiveRecordingSettings({1, 1, c.focusMode, 1, 1, 0.0f}, Tessaly::ChangeSource::Host);
        owner.AdditiveInPreview = c.preview;
        owner.AdditiveActive = c.active;
        owner.Recording = c.recording;
        ProjectSettings project(global, owner);
        Fired fired(project);

        Tessaly::FocusSettings focus = FixedFocus(120.0f);
        // Differs from the helper's 1, so a 2 found in TakeFocusMethods below can only be this
        // record's method.
        focus.FocusMethod = 2;
        project.SetFocusSettings(focus);

        EXPECT_EQ(project.GetFocusSettings() == focus, c.stored) << c.name;
        EXPECT_EQ(project.GetDirtySectionCount(), c.stored ? 1 : 0) << c.name;
        EXPECT_EQ(fired.Names.size(), c.stored ? 1u : 0u) << c.name;
        EXPECT_EQ(owner.TakeFocusMethods, c.takeFollows ? std::vector<uint8_t>{2} : std::vector<uint8_t>{}) << c.name;
    }
}

TEST_F(ProjectSettingsStore, OverlayCountIsCutToExistingSlots)
{
    struct Case
    {
        int32_t count;
        int32_t stored;
    };
    // There are five slots: 7 is cut to 5 and -3 is raised to 0. The loop below also checks the
    // slots past the count, which keep their old values: with 2 the types become 200, 201, 102,
    // 103, 104.
    const Case cases[] = {{7, 5}, {5, 5}, {2, 2}, {0, 0}, {-3, 0}};
    for (const Case& c : cases)
    {
        ProjectSettings project(Global, Owner);
        project.SetOverlayData(NumberedOverlays(100, 5), ChangeSource::Host);

        project.SetOverlayData(NumberedOverlays(200, c.count), ChangeSource::Host);

        EXPECT_EQ(project.GetOverlayData().Count, c.stored) << "count " << c.count;
        for (int32_t i = 0; i < Tessaly::OverlayData::MaxEntries; ++i)
            EXPECT_EQ(project.GetOverlayData().Entries[i].Type, (i < c.stored ? 200 : 100) + i) << "count " << c.count;
    }
}

TEST_F(ProjectSettingsStore, OverlaySourceDecidesWhoIsTold)
{
    struct Case
    {
        ChangeSource source;
        bool fires;
        bool companionFlag;
        bool counts;
    };
    // Neither side is told of its own change: the host gets no callback and the companion app no
    // flag. A settings file tells both, but its values are not counted, so loading them leaves
    // nothing to save.
    const Case cases[] = {
        {ChangeSource::SettingsFile, true, true, false},
        {ChangeSource::Host, false, true, true},
        {ChangeSource::CompanionApp, true, false, true},
    };
    for (const Case& c : cases)
    {
        ProjectSettings project(Global, Owner);
        Fired fired(project);

        project.SetOverlayData(NumberedOverlays(1, 1), c.source);

        EXPECT_EQ(fired.Names.size(), c.fires ? 1u : 0u) << "source " << static_cast<int>(c.source);
        EXPECT_EQ(project.OverlaysChangedForCompanion(), c.companionFlag) << "source " << static_cast<int>(c.source);
        EXPECT_EQ(project.GetDirtySectionCount(), c.counts ? 1 : 0) << "source " << static_cast<int>(c.source);
        EXPECT_EQ(project.GetOverlayData().Count, 1) << "source " << static_cast<int>(c.source);
    }
}

TEST_F(ProjectSettingsStore, SimulcamMediaEqualOnlyWhenStorageIsTheStoresOwn)
{
    const Tessaly::SimulcamMediaSettings media = OneKeyColour();
    Project.SetSimulcamMediaSettings(media);
    // The store made its own copy in the first call, so the caller's lists still have other
    // storage and equal content counts again, taking the counter from 2 to 3.
    Project.SetSimulcamMediaSettings(media);
    EXPECT_EQ(Project.GetChangeCounter(ProjectSection::SimulcamMediaAndOverlays), 3u);
    EXPECT_NE(Project.GetSimulcamMediaSettings().ChromaKeyColors.Data, media.ChromaKeyColors.Data);
    ASSERT_EQ(Project.GetSimulcamMediaSettings().ChromaKeyColors.Count, 1u);
    EXPECT_EQ(Project.GetSimulcamMediaSettings().ChromaKeyColors.Data[0].G, 1.0f);

    // Here the argument is the store's own record, with the same storage, so it is taken as equal
    // and the counter stays at 3.
    Project.SetSimulcamMediaSettings(Project.GetSimulcamMediaSettings());
    EXPECT_EQ(Project.GetChangeCounter(ProjectSection::SimulcamMediaAndOverlays), 3u);

    // Two lists without storage have the same storage, whatever record holds them.
    ProjectSettings fresh(Global, Owner);
    fresh.SetSimulcamMediaSettings(Tessaly::SimulcamMediaSettings());
    EXPECT_EQ(fresh.GetDirtySectionCount(), 0);
}

TEST_F(ProjectSettingsStore, FindsActorSettingsByExactName)
{
    Tessaly::SimulcamActorSettings actors;
    actors.ForegroundActors.Add("Hero");
    Project.SetActorSettings("World", actors);

    const Tessaly::SimulcamActorSettings* found = Project.FindActorSettings("World");
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->ForegroundActors.Count, 1u);
    EXPECT_EQ(found->ForegroundActors.Data[0], "Hero");
    // Different addresses show that the name was copied, so the stored settings do not depend on
    // the caller's list.
    EXPECT_NE(found->ForegroundActors.Data[0].c_str(), actors.ForegroundActors.Data[0].c_str());
    for (const char* other : {"world", "Worl", "World2", ""})
        EXPECT_EQ(Project.FindActorSettings(other), nullptr) << other;
}

TEST_F(ProjectSettingsStore, SetActorSettingsReplacesAndCountsEveryTime)
{
    Tessaly::SimulcamActorSettings first;
    first.ForegroundActors.Add("Hero");
    Tessaly::SimulcamActorSettings second;
    second.HoldoutActors.Add("Wall");

    Project.SetActorSettings("World", first);
    Project.SetActorSettings("World", second);
    // Actor settings are not compared: three calls, the last with equal content, take the counter
    // from 1 to 4.
    Project.SetActorSettings("World", second);

    ASSERT_EQ(Project.GetAllActorSettings().size(), 1u);
    const Tessaly::SimulcamActorSettings& stored = Project.GetAllActorSettings().at("World");
    // The second record replaced the first as a whole; merging would have left Hero in this list.
    EXPECT_EQ(stored.ForegroundActors.Count, 0u);
    ASSERT_EQ(stored.HoldoutActors.Count, 1u);
    EXPECT_EQ(stored.HoldoutActors.Data[0], "Wall");
    EXPECT_EQ(Project.GetChangeCounter(ProjectSection::SimulcamActors), 4u);
    EXPECT_EQ(Project.GetDirtySectionCount(), 1);
}
