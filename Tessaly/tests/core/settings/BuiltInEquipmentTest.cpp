/*
 * Checks the lenses, output formats, camera and frame rates that the settings hold from the start,
 * and what happens to them when entries are added or the presets are rebuilt. The fixture's
 * Settings already contains the presets when a test begins. IDs in each list run from 1 without
 * gaps in table order, so the tests walk a table and an ID counter together, and the next free ID
 * is one above the last built-in. Saved data can refer to these IDs, so reordering a table changes
 * what an ID means.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/settings/GlobalSettings.h"
#include "core/settings/GlobalSettingsFixture.h"

using BuiltInEquipment = TessalyTest::GlobalSettingsFixture;
using Tessaly::AssetIdentifier;

TEST_F(BuiltInEquipment, NineLensesAsListed)
{
    struct Row
    {
        const char* name;
        float minFocal, maxFocal, minFStop, maxFStop;
        uint8_t focusType;
    };
    // Prime lenses have equal minimum and maximum focal lengths and focus type 0; zooms have a
    // real range and type 1. A row's position decides its ID, so a new lens belongs at the end.
    const Row rows[] = {
        {"12mm Prime f/2.8", 12, 12, 2.8f, 22, 0},   {"30mm Prime f/1.4", 30, 30, 1.4f, 22, 0},
        {"50mm Prime f/1.8", 50, 50, 1.8f, 22, 0},   {"85mm Prime f/1.8", 85, 85, 1.8f, 22, 0},
        {"105mm Prime f/2", 105, 105, 2, 22, 0},     {"200mm Prime f/2", 200, 200, 2, 22, 0},
        {"24-70mm Zoom f/2.8", 24, 70, 2.8f, 22, 1}, {"70-200mm Zoom f/2.8", 70, 200, 2.8f, 22, 1},
        {"Universal Zoom", 4, 1000, 1.2f, 22, 1},
    };
    // Stops the test when the count is off, as the lookups by ID below would then report
    // misleading differences.
    ASSERT_EQ(Settings.GetNumLensProfiles(), 9);
    const Tessaly::LensProfile defaults;
    uint32_t id = 1;
    for (const Row& row : rows)
    {
        // An identifier has a number and a second part, which is left empty for built-in entries.
        const Tessaly::LensProfile* lens = Settings.GetLensProfile({id, {}});
        ASSERT_NE(lens, nullptr) << id;
        EXPECT_EQ(lens->Name, row.name) << id;
        EXPECT_EQ(lens->MinFocalLength, row.minFocal) << id;
        EXPECT_EQ(lens->MaxFocalLength, row.maxFocal) << id;
        EXPECT_EQ(lens->MinFStop, row.minFStop) << id;
        EXPECT_EQ(lens->MaxFStop, row.maxFStop) << id;
        EXPECT_EQ(lens->FocusType, row.focusType) << id;
        EXPECT_EQ(lens->AssetIdentifier, (AssetIdentifier{id, {}})) << id;
        // Fields the table doesn't list must keep the defaults of a plain lens profile.
        EXPECT_EQ(lens->BladeCount, defaults.BladeCount) << id;
        EXPECT_EQ(lens->MaxFocusRange, defaults.MaxFocusRange) << id;
        EXPECT_EQ(lens->SqueezeRatio, 1.0f) << id;
        ++id;
    }
}

TEST_F(BuiltInEquipment, ThirteenFormatsAsListedInAscendingOrder)
{
    struct Row
    {
        const char* name;
        float width, height;
        int32_t hResolution, vResolution;
    };
    // Sizes are compared exactly, without a tolerance, so the values in the settings must round to
    // the same floats as these literals.
    const Row rows[] = {
        {"16:9 Film", 24, 13.5f, 1920, 1080},
        {"16:9 Digital Film", 23.76f, 13.365f, 1920, 1080},
        {"16:9 DSLR", 36, 20.25f, 1920, 1080},
        {"Super 8mm", 5.79f, 4.01f, 1559, 1080},
        {"Super 16mm", 12.52f, 7.58f, 1784, 1800},
        {"Super 35mm", 24.89f, 18.66f, 2881, 2160},
        {"35mm Academy", 21.946f, 16.002f, 2962, 2160},
        {"35mm Full Aperture", 24.892f, 18.9121f, 2843, 2160},
        {"35mm VistaVision", 37.719f, 25.146f, 3154, 2160},
        {"IMAX 70mm", 70.41f, 56.63f, 2686, 2160},
        {"APS-C (Canon)", 22.2f, 14.8f, 3240, 2160},
        {"Full Frame DSLR", 36, 24, 2160, 3240},
        {"Micro Four Thirds", 17.3f, 13, 1437, 1080},
    };
    ASSERT_EQ(Settings.GetNumOutputFormats(), 13);
    uint32_t id = 1;
    for (const Row& row : rows)
    {
        // Indexes start at 0 and IDs at 1, so index 0 holds ID 1 and index 12 holds ID 13.
        EXPECT_EQ(Settings.GetFormatIDByIndex(static_cast<int32_t>(id - 1)), id);
        const Tessaly::OutputFormat* format = Settings.GetOutputFormat(id);
        ASSERT_NE(format, nullptr) << id;
        EXPECT_EQ(format->Name, row.name) << id;
        EXPECT_EQ(format->Width, row.width) << id;
        EXPECT_EQ(format->Height, row.height) << id;
        EXPECT_EQ(format->HResolution, row.hResolution) << id;
        EXPECT_EQ(format->VResolution, row.vResolution) << id;
        EXPECT_EQ(format->ID, id);
        ++id;
    }
    // One past the last index gives 0, which is no format's ID.
    EXPECT_EQ(Settings.GetFormatIDByIndex(13), 0u);
}

TEST_F(BuiltInEquipment, GenericCameraListsEveryFormat)
{
    ASSERT_EQ(Settings.GetNumCameraProfiles(), 1);
    EXPECT_EQ(Settings.GetCameraIDByIndex(0), (AssetIdentifier{1, {}}));
    // For cameras the out-of-range result is an empty identifier, the counterpart of 0 for
    // formats.
    EXPECT_EQ(Settings.GetCameraIDByIndex(1), AssetIdentifier{});
    const Tessaly::CameraProfile* camera = Settings.GetCameraProfile({1, {}});
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Name, "Vantor Generic Camera");
    EXPECT_EQ(camera->SerialNumber, "N/A");
    EXPECT_EQ(camera->ColorSpace.len(), 0u);
    EXPECT_EQ(camera->Manufacturer.len(), 0u);
    EXPECT_EQ(camera->AssetIdentifier, (AssetIdentifier{1, {}}));
    ASSERT_EQ(camera->OutputFormats.Count, 13);
    // The camera refers to formats by ID, not by index, so slot 0 holds 1 and slot 12 holds 13. A
    // format added to the built-in list has to be added here too.
    for (int32_t i = 0; i < 13; ++i)
        EXPECT_EQ(camera->OutputFormats.Items[i], static_cast<uint32_t>(i + 1));
}

TEST_F(BuiltInEquipment, TwelveFrameRatesAsListed)
{
    struct Row
    {
        const char* name;
        uint64_t numerator, denominator;
    };
    // Rates are stored as exact fractions, since 23.976 and 29.97 are only rounded names: 24000 /
    // 1001 is about 23.97602, and 30000 / 1001 about 29.97003.
    const Row rows[] = {
        {"12", 12, 1}, {"15", 15, 1}, {"23.976", 24000, 1001}, {"24", 24, 1},   {"29.97", 30000, 1001}, {"30", 30, 1},
        {"48", 48, 1}, {"50", 50, 1}, {"60", 60, 1},           {"100", 100, 1}, {"120", 120, 1},        {"240", 240, 1},
    };
    ASSERT_EQ(Settings.GetNumFrameRatePresets(), 12);
    uint32_t id = 1;
    for (const Row& row : rows)
    {
        const Tessaly::FrameRatePreset* preset = Settings.GetFrameRatePreset(id);
        ASSERT_NE(preset, nullptr) << id;
        EXPECT_EQ(preset->Name, row.name) << id;
        EXPECT_EQ(preset->Numerator, row.numerator) << id;
        EXPECT_EQ(preset->Denominator, row.denominator) << id;
        ++id;
    }
}

TEST_F(BuiltInEquipment, NewEntriesStartAboveTheBuiltIns)
{
    // An empty identifier, or 0 for formats and frame rates, asks for a new entry, and the call
    // returns the ID it was given. Each list counts separately: 9 lenses lead to 10, 13 formats to
    // 14, 1 camera to 2 and 12 rates to 13.
    EXPECT_EQ(Settings.SetLensProfile({}, Tessaly::LensProfile("Mine", 35, 35, 2, 22, 0)), (AssetIdentifier{10, {}}));
    EXPECT_EQ(Settings.SetOutputFormat(0, {"Mine", 10, 10, 100, 100, 0}), 14u);
    Tessaly::CameraProfile camera;
    camera.Name = "Mine";
    EXPECT_EQ(Settings.SetCameraProfile({}, camera), (AssetIdentifier{2, {}}));
    EXPECT_EQ(Settings.SetFrameRatePreset(0, {"25", 25, 1}), 13u);
}

TEST_F(BuiltInEquipment, ReplacesEverythingTheOperatorAdded)
{
    Settings.SetLensProfile({}, Tessaly::LensProfile("Mine", 35, 35, 2, 22, 0));
    Settings.SetOutputFormat(0, {"Mine", 10, 10, 100, 100, 0});
    // Passing an ID in use overwrites that entry, so this changes the built-in 24 rate instead of
    // adding a thirteenth.
    Settings.SetFrameRatePreset(4, {"Changed", 1, 1});
    // Saved before the rebuild, so that the dirty count checked below reflects the rebuild and not
    // these edits.
    Settings.MarkSaved();

    Settings.AddBuiltInPresets();

    EXPECT_EQ(Settings.GetNumLensProfiles(), 9);
    EXPECT_EQ(Settings.GetNumOutputFormats(), 13);
    // An edited built-in gets its original content back under the same ID.
    EXPECT_EQ(Settings.GetFrameRatePreset(4)->Name, "24");
    EXPECT_EQ(Settings.GetDirtySectionCount(), 0);
    // Numbering restarts as well: ID 10 belonged to the removed lens and is now given to another.
    // An identifier kept from before a rebuild may therefore name a different entry.
    EXPECT_EQ(Settings.SetLensProfile({}, Tessaly::LensProfile("Again", 35, 35, 2, 22, 0)), (AssetIdentifier{10, {}}));
}
