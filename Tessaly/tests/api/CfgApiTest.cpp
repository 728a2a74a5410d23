/*
 * Checks saving, loading and resetting of the global and the project settings through the exported
 * calls, looking at the values in memory and at the bytes of both .cfg files. The fixture binds
 * the process-wide Main to a project in a temporary folder and forces both files out, so a test
 * starts with nothing left to save. A test then changes a value, lets MAIN_Update frames,
 * CFG_ForceSaveAll or a load do the writing, and compares the files. Main outlives each test, so
 * SetUp resets its settings and TearDown removes the callbacks.
 */
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/CfgApi.h"
#include "Tessaly/API/CtrlApi.h"
#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/MiscApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/SimulcamApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/API/UemuApi.h"
#include "core/Main.h"
#include "support/CoreFiles.h"
#include "support/DeepDocument.h"
#include "support/LogCapture.h"
#include "support/PipeUnblocker.h"
#include "support/SettingsWrites.h"
#include "support/TempFolder.h"

using namespace Tessaly;
using namespace Tessaly::API;

namespace
{

// A core bound to a project in a temporary folder whose files have been written once.
class SettingsApi : public testing::Test
{
protected:
    // The reset comes first because Main would otherwise carry over the values of the test before.
    // The forced save gives both files a known content, and the log is drained last so that tests
    // counting lines see only their own.
    void SetUp() override
    {
        ASSERT_TRUE(Main::Get().ResetSettings());
        ASSERT_TRUE(MAIN_Initialize(String("VantorTest"), String(Project().c_str()), String(), 100.0f));
        MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false);
        CFG_ForceSaveAll(true);
        TessalyTest::DrainLog();
    }
    // The hooked lambdas capture a counter of the test body by reference. Left in place, they
    // would write to a dead stack frame when a later test makes them fire.
    void TearDown() override
    {
        DELEGATE_HookOnConfigChanged(nullptr);
        DELEGATE_HookOnProjectSettingsChanged(nullptr);
        DELEGATE_HookOnOverlaysModified(nullptr);
    }

    std::filesystem::path Project() const { return folder / "Project"; }
    // Taken from the serializer's own folders, unlike the project file, whose place follows from
    // the path given to MAIN_Initialize.
    std::filesystem::path GlobalFile() const { return Main::Get().Serializer().Folders().UserFolder / "GlobalSettings.cfg"; }
    std::filesystem::path ProjectFile() const { return Project() / "ProjectSettings.cfg"; }

    // Replaces a file of the same name. The stream is a temporary, closed at the end of its
    // statement, so the text is on disk before the path is returned.
    std::filesystem::path WriteFile(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A missing file reads as an empty string, just as an empty one does, so a test that must tell
    // them apart asks std::filesystem::exists.
    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    static float ComfortTilt()
    {
        float tilt = 0.0f;
        TRACK_GetComfortTilt(&tilt);
        return tilt;
    }

    // TRACK_SetComfortTilt takes a pointer; the by-value parameter gives a literal an address.
    static void SetComfortTilt(float tilt) { TRACK_SetComfortTilt(&tilt); }

    // gtest builds a new fixture object for each test, so this folder and the project path derived
    // from it belong to one test.
    TessalyTest::TempFolder folder;
};

}

TEST_F(SettingsApi, ExportedConfigLoadsBackAndIsWrittenAtOnceWithoutTheCallback)
{
    // 17 is exported and 3 then replaces it, so reading 17 later can only come from the load.
    SetComfortTilt(17.0f);
    const std::filesystem::path exported = folder / "exported.cfg";
    ASSERT_TRUE(CFG_SaveConfigTo(String(exported.c_str())));
    SetComfortTilt(3.0f);
    // Runs before the hook is set, so that whatever this frame reports for the change to 3 is not
    // counted below.
    MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false);

    int callbacks = 0;
    DELEGATE_HookOnConfigChanged([&] { ++callbacks; });
    // No frame and no forced save stands between the load and the comparison of the files, so
    // equal bytes mean that the load itself wrote the global file.
    ASSERT_TRUE(CFG_LoadConfigFrom(String(exported.c_str())));
    EXPECT_FLOAT_EQ(ComfortTilt(), 17.0f);
    EXPECT_EQ(ReadFile(GlobalFile()), ReadFile(exported));
    EXPECT_EQ(callbacks, 0);
    // The load must not leave a notification behind for the next frame either.
    MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(SettingsApi, FileThatIsNoSettingsDocumentChangesNothing)
{
    // The tilt and the single camera binding are the values a refused load could disturb; both are
    // looked at again after every text.
    SetComfortTilt(9.0f);
    CameraBinding binding;
    binding.Name = String("Dolly");
    ASSERT_GE(CTRL_AddCameraBinding(&binding), 0);
    // The baselines are read once both changes are on disk. With a write still pending, the files
    // would differ at the end for a reason that has nothing to do with the loads.
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());
    const std::string globalBefore = ReadFile(GlobalFile());
    const std::string projectBefore = ReadFile(ProjectFile());
    // In turn: empty, cut off, a list at the top level, no JSON, an object with just an unknown
    // key, and bytes that are not valid UTF-8.
    const char* texts[] = {"", "{\"Tracking\": {", "[1, 2]", "hello", "{\"Unknown\": 1}", "\xff\xfe{"};
    for (const char* text : texts)
    {
        const std::filesystem::path path = WriteFile("bad.cfg", text);
        EXPECT_FALSE(CFG_LoadConfigFrom(String(path.c_str()))) << text;
        EXPECT_FALSE(CFG_LoadProjectSettingsFrom(String(path.c_str()))) << text;
        EXPECT_FLOAT_EQ(ComfortTilt(), 9.0f) << text;
        EXPECT_EQ(CTRL_GetNumCameraBindings(), 1) << text;
    }
    EXPECT_FALSE(CFG_LoadConfigFrom(String((folder / "missing.cfg").c_str())));
    // A frame and an unforced save would carry to disk any change a refused load had marked, and
    // the comparisons below would show it.
    MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false);
    CFG_ForceSaveAll(false);
    EXPECT_EQ(ReadFile(GlobalFile()), globalBefore);
    EXPECT_EQ(ReadFile(ProjectFile()), projectBefore);
}

TEST_F(SettingsApi, DeeplyNestedFileIsRefusedWithOneLineAndChangesNothing)
{
    SetComfortTilt(9.0f);
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());
    const std::string globalBefore = ReadFile(GlobalFile());
    const std::string projectBefore = ReadFile(ProjectFile());
    // Drained here and again in each pass, because exactly one line is allowed for each refusal.
    TessalyTest::DrainLog();
    // Pairs each loader with a key path for its own document, so that one loop body covers both.
    const std::pair<bool (*)(const String&), std::initializer_list<const char*>> loads[] = {
        {CFG_LoadConfigFrom, TessalyTest::DeepCameraFormats},
        {CFG_LoadProjectSettingsFrom, TessalyTest::DeepChromaKeyParams},
    };
    for (const auto& [load, keyPath] : loads)
    {
        const std::string deep = TessalyTest::DeepDocument(keyPath, TessalyTest::FarTooDeep);
        const std::filesystem::path path = WriteFile("deep.cfg", deep);
        EXPECT_FALSE(load(String(path.c_str())));
        const auto lines = TessalyTest::DrainLog();
        // ASSERT and not EXPECT, since the next statement reads lines[0].
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(TessalyTest::HasLine(lines, TessalyTest::TooDeepMessage, Level::Error)) << lines[0].Text;
        // The refused file itself must also be left as it was written.
        EXPECT_EQ(ReadFile(path), deep);
    }
    EXPECT_FLOAT_EQ(ComfortTilt(), 9.0f);
    CFG_ForceSaveAll(false);
    EXPECT_EQ(ReadFile(GlobalFile()), globalBefore);
    EXPECT_EQ(ReadFile(ProjectFile()), projectBefore);
}

TEST_F(SettingsApi, PathThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    // Opening a pipe for reading normally waits for a writer, and /dev/zero never ends, so a
    // loader that simply opened and read them would hang the test.
    const std::filesystem::path pipe = folder / "pipe.cfg";
    // Mode 0600 lets the owner read and write, so the refusal cannot come from missing permission.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    TessalyTest::PipeUnblocker unblocker(pipe);
    for (const std::filesystem::path& path : {pipe, std::filesystem::path("/dev/zero")})
    {
        EXPECT_FALSE(CFG_LoadConfigFrom(String(path.c_str()))) << path;
        EXPECT_FALSE(CFG_LoadProjectSettingsFrom(String(path.c_str()))) << path;
        EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                         "Only regular files are read, not folders, pipes or devices. "
                                         "Could not read from file: " + path.string(),
                                         Level::Error))
            << path;
    }
}

TEST_F(SettingsApi, ProjectSettingsLoadFromAFileAndAreWrittenAtOnce)
{
    // Mode 2 is written and copied aside, then mode 0 is written, so the project file and the copy
    // differ before the load. Afterwards they must be equal without a frame in between.
    MAIN_SetExposureMode(2);
    const std::filesystem::path exported = WriteFile("project.cfg", "");
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());
    // WriteFile has already made the target, and copy_file reports an error for an existing target
    // without overwrite_existing.
    std::filesystem::copy_file(ProjectFile(), exported, std::filesystem::copy_options::overwrite_existing);
    MAIN_SetExposureMode(0);
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());

    int callbacks = 0;
    DELEGATE_HookOnProjectSettingsChanged([&] { ++callbacks; });
    ASSERT_TRUE(CFG_LoadProjectSettingsFrom(String(exported.c_str())));
    EXPECT_EQ(MAIN_GetExposureMode(), 2);
    EXPECT_EQ(ReadFile(ProjectFile()), ReadFile(exported));
    EXPECT_EQ(callbacks, 0);
}

// The load succeeds; the write of the store's own file waits, as any failed write does.
TEST_F(SettingsApi, LoadedSettingsThatCannotBeWrittenStayUnsaved)
{
    // 5 goes into the export and 6 into the store, so a later 5 comes from the load.
    SetComfortTilt(5.0f);
    const std::filesystem::path exported = folder / "exported.cfg";
    ASSERT_TRUE(CFG_SaveConfigTo(String(exported.c_str())));
    SetComfortTilt(6.0f);
    MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false);

    std::filesystem::remove(GlobalFile());
    std::filesystem::create_directory(GlobalFile()); // in the way of the file, for root too
    EXPECT_TRUE(CFG_LoadConfigFrom(String(exported.c_str())));
    // Memory already holds the loaded value although the disk could not take it.
    EXPECT_FLOAT_EQ(ComfortTilt(), 5.0f);
    EXPECT_TRUE(std::filesystem::is_directory(GlobalFile()));

    std::filesystem::remove(GlobalFile());
    // An unforced save writes only what is unsaved, so the file coming back shows that the load
    // left its change pending.
    CFG_ForceSaveAll(false);
    EXPECT_EQ(ReadFile(GlobalFile()), ReadFile(exported));
}

TEST_F(SettingsApi, UnwrittenLoadIsWrittenByTheFramesOnceTheFileCanBeWritten)
{
    // Blocks the write as the test above does, but leaves the retry to ordinary frames instead of
    // CFG_ForceSaveAll.
    SetComfortTilt(5.0f);
    const std::filesystem::path exported = folder / "exported.cfg";
    ASSERT_TRUE(CFG_SaveConfigTo(String(exported.c_str())));
    std::filesystem::remove(GlobalFile());
    std::filesystem::create_directory(GlobalFile());
    ASSERT_TRUE(CFG_LoadConfigFrom(String(exported.c_str())));
    std::filesystem::remove(GlobalFile());

    // No new change: the frames try again.
    ASSERT_TRUE(TessalyTest::FramesUntil([] { MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false); },
                                         [this] { return std::filesystem::is_regular_file(GlobalFile()); }));
    EXPECT_EQ(ReadFile(GlobalFile()), ReadFile(exported));
    // After the late write an ordinary change must still find its way into the file.
    SetComfortTilt(8.0f);
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());
    // Checked first, as parse throws on the empty string that ReadFile gives for a missing file.
    ASSERT_TRUE(std::filesystem::exists(GlobalFile()));
    EXPECT_FLOAT_EQ(nlohmann::json::parse(ReadFile(GlobalFile()))["Tracking"]["DeviceTilt"].get<float>(), 8.0f);
}

TEST_F(SettingsApi, LoadedProjectSettingsThatCannotBeWrittenStayUnsaved)
{
    MAIN_SetExposureMode(2);
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());
    // Taken after the frames wrote mode 2, so it holds the bytes that a save of mode 2 produces,
    // which the last comparison needs.
    const std::filesystem::path exported = WriteFile("project.cfg", ReadFile(ProjectFile()));
    MAIN_SetExposureMode(0);
    ASSERT_TRUE(TessalyTest::FramesUntilSettingsWritten());

    std::filesystem::remove(ProjectFile());
    // The folder blocks the write alone: the load still succeeds and puts mode 2 in memory, and
    // the unforced save after its removal writes it.
    std::filesystem::create_directory(ProjectFile());
    EXPECT_TRUE(CFG_LoadProjectSettingsFrom(String(exported.c_str())));
    EXPECT_EQ(MAIN_GetExposureMode(), 2);

    std::filesystem::remove(ProjectFile());
    CFG_ForceSaveAll(false);
    EXPECT_EQ(ReadFile(ProjectFile()), ReadFile(exported));
}

// Each pair stores what it is given and reads it back; only a real change counts.
TEST_F(SettingsApi, ModeAndRecordSettersStoreAndCountOnlyChanges)
{
    GlobalSettings& global = Main::Get().Global();
    HUDSettings hud;
    MAIN_GetHUDSettings(&hud);
    hud.UseTimecode = 1;
    // Read after the record is altered but before it is set. The first set differs from the store
    // and counts; the second is equal and does not.
    const uint64_t before = global.GetChangeCount();
    MAIN_SetHUDSettings(&hud);
    MAIN_SetHUDSettings(&hud);
    HUDSettings hudBack;
    MAIN_GetHUDSettings(&hudBack);
    EXPECT_EQ(hudBack, hud);

    MiscellaneousSettings misc;
    MISC_GetMiscellaneousSettings(&misc);
    misc.FarClipPlane = 5000.0f;
    MISC_SetMiscellaneousSettings(&misc);
    MiscellaneousSettings miscBack;
    MISC_GetMiscellaneousSettings(&miscBack);
    EXPECT_EQ(miscBack, misc);
    // One for the HUD record, though it was set twice, and one for the miscellaneous record.
    EXPECT_EQ(global.GetChangeCount(), before + 2);

    AdditiveRecordingSettings additive;
    MAIN_GetAdditiveRecordingSettings(&additive);
    additive.PreRollSeconds = 2.0f;
    MAIN_SetAdditiveRecordingSettings(&additive, 0); // a load: nothing to save
    EXPECT_EQ(global.GetChangeCount(), before + 2);
    // The value has to differ from the stored 2 again, because an equal record would count nothing
    // whatever the last argument says.
    additive.PreRollSeconds = 3.0f;
    MAIN_SetAdditiveRecordingSettings(&additive, 1);
    EXPECT_EQ(global.GetChangeCount(), before + 3);

    UEMU_SetIsRecording(true);
    EXPECT_TRUE(UEMU_GetIsRecording());
    UEMU_SetIsRecording(false);
    EXPECT_FALSE(UEMU_GetIsRecording());

    SimulcamMediaSettings media;
    media.ChromaKeyParams.Add(0.5f);
    EXPECT_TRUE(SIMULCAM_SetMediaSettings(&media));
    ASSERT_EQ(SIMULCAM_GetMediaSettings()->ChromaKeyParams.Count, 1);

    CameraProfile camera;
    camera.Name = String("Engine camera");
    const AssetIdentifier asset{0, String("/Game/Cameras/Engine")};
    // The profile must be found again under the same identifier it was imported with.
    ImportExternalCameraAsset(asset, &camera);
    CameraProfile stored;
    ASSERT_TRUE(PKG_GetCameraProfile(asset, &stored));
    EXPECT_STREQ(stored.Name.c_str(), "Engine camera");
}

TEST_F(SettingsApi, ForceSaveAllWritesOnlyWhatChangedUnlessForced)
{
    // With both files gone, an unforced save must not bring them back, since nothing is unsaved.
    // The application mode belongs to the project, so changing it returns that file alone; the
    // forced save returns the global one too.
    std::filesystem::remove(GlobalFile());
    std::filesystem::remove(ProjectFile());
    CFG_ForceSaveAll(false);
    EXPECT_FALSE(std::filesystem::exists(GlobalFile()));
    EXPECT_FALSE(std::filesystem::exists(ProjectFile()));
    MAIN_SetApplicationMode(1);
    CFG_ForceSaveAll(false);
    EXPECT_FALSE(std::filesystem::exists(GlobalFile()));
    EXPECT_TRUE(std::filesystem::exists(ProjectFile()));
    CFG_ForceSaveAll(true);
    EXPECT_TRUE(std::filesystem::exists(GlobalFile()));
}

TEST_F(SettingsApi, ResetAllSettingsPutsDefaultsBack)
{
    // Both values are moved off their defaults, so the zeros below come from the reset.
    SetComfortTilt(21.0f);
    MAIN_SetProjectTimebase(3);
    EXPECT_TRUE(CFG_ResetAllSettingsToDefault());
    EXPECT_FLOAT_EQ(ComfortTilt(), 0.0f);
    EXPECT_EQ(MAIN_GetProjectTimebase(), 0);
}

TEST_F(SettingsApi, OverlaysCopyTheStoredEntriesAndFollowTheirSource)
{
    // With nothing stored yet the getter answers false instead of handing out an empty record.
    OverlayData out;
    EXPECT_FALSE(GetOverlayData(&out));
    int callbacks = 0;
    DELEGATE_HookOnOverlaysModified([&] { ++callbacks; });

    OverlayData three;
    three.Count = 3;
    // The last of the three entries, so reading it back shows that the copy reaches the end of the
    // counted ones.
    three.Entries[2].Value1 = 0.25f;
    SetOverlayData(&three, 1); // from the engine: it knows already
    EXPECT_EQ(callbacks, 0);
    ASSERT_TRUE(GetOverlayData(&out));
    EXPECT_EQ(out.Count, 3);
    EXPECT_FLOAT_EQ(out.Entries[2].Value1, 0.25f);

    // Runs before the baseline is read, so that a write this frame makes for the first set is
    // already part of it.
    MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false);
    const std::string written = ReadFile(ProjectFile());
    three.Entries[0].Value2 = 0.5f;
    SetOverlayData(&three, 0); // loading: fires, counts nothing
    EXPECT_EQ(callbacks, 1);
    MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false);
    EXPECT_EQ(ReadFile(ProjectFile()), written);
}

TEST_F(SettingsApi, SimulcamActorsAreCountedOnEverySet)
{
    ProjectSettings& project = Main::Get().Project();
    const uint32_t before = project.GetChangeCounter(ProjectSection::SimulcamActors);
    SimulcamActorSettings actors;
    actors.ForegroundActors.Add(String("Hero"));
    // Equal actors set twice raise the counter by two, unlike the records above, where an equal
    // one counts nothing.
    EXPECT_TRUE(SIMULCAM_SetActorSettings(String("Level1"), &actors));
    EXPECT_TRUE(SIMULCAM_SetActorSettings(String("Level1"), &actors));
    EXPECT_EQ(project.GetChangeCounter(ProjectSection::SimulcamActors), before + 2);
    const SimulcamActorSettings* stored = SIMULCAM_GetActorSettings(String("Level1"));
    ASSERT_NE(stored, nullptr);
    // A level without actors gives null, not an empty record.
    EXPECT_EQ(SIMULCAM_GetActorSettings(String("Level2")), nullptr);

    // The contrast: setting the application mode to the value it already has leaves its counter
    // alone.
    const uint32_t modes = project.GetChangeCounter(ProjectSection::ApplicationMode);
    MAIN_SetApplicationMode(MAIN_GetApplicationMode());
    EXPECT_EQ(project.GetChangeCounter(ProjectSection::ApplicationMode), modes);
}

TEST_F(SettingsApi, ImportedAssetsReplaceTheirEntryAndCountNothing)
{
    // Compared against a count taken beforehand, so lenses already present do not matter. Two
    // imports under one identifier add one entry, and the second one's 22 replaces 16.
    const uint32_t lenses = PKG_GetNumLensProfiles();
    const AssetIdentifier asset{0, String("/Game/Lenses/Anamorphic50")};
    LensProfile lens(String("Anamorphic 50"), 50.0f, 50.0f, 2.0f, 16.0f, 0);
    ImportExternalLensAsset(asset, &lens);
    lens.MaxFStop = 22.0f;
    ImportExternalLensAsset(asset, &lens);
    EXPECT_EQ(PKG_GetNumLensProfiles(), lenses + 1);
    LensProfile stored;
    ASSERT_TRUE(PKG_GetLensProfile(asset, &stored));
    EXPECT_FLOAT_EQ(stored.MaxFStop, 22.0f);

    OutputFormat format;
    format.Name = String("Engine format");
    format.Width = 24.0f;
    ImportExternalCameraFormat(0, &format);
    // The caller's record must hold a non-zero ID after the import, because the format is looked
    // up by it next.
    EXPECT_NE(format.ID, 0u);
    OutputFormat storedFormat;
    EXPECT_TRUE(PKG_GetOutputFormat(format.ID, &storedFormat));
    // Assets handed over by the engine must not mark any global section as unsaved.
    EXPECT_EQ(Main::Get().Global().GetDirtySectionCount(), 0);
}
