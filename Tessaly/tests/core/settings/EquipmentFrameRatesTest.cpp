/*
 * Exercises the frame rate presets: creation, replacement, deletion, loading and the limits on
 * their two terms. A new store holds 12 presets, so fresh ids start at 13. The preset in use is
 * the one named in the store's own recording settings, not something the owner reports as
 * equipped, so tests choose it through SelectPreset. Unlike built-in output formats, the presets a
 * store starts with can be deleted as long as they are not selected.
 */
#include <gtest/gtest.h>

#include "core/settings/GlobalSettings.h"
#include "core/settings/GlobalSettingsFixture.h"

using EquipmentFrameRates = TessalyTest::GlobalSettingsFixture;
using Tessaly::FrameRatePreset;

namespace
{

// Copies the current recording settings and changes one field, so the rest stays as it was. The
// false keeps the version from being renumbered.
void SelectPreset(Tessaly::GlobalSettings& settings, uint32_t id)
{
    Tessaly::RecordingSettings recording = settings.GetRecordingSettings();
    recording.FrameRatePreset = id;
    settings.SetRecordingSettings(recording, false);
}

}

TEST_F(EquipmentFrameRates, NewPresetTakesId13WithNameAndNonZeroTerms)
{
    // Zero terms are raised to 1 and not refused, so 0/0 is stored as 1/1 and the denominator can
    // never be zero.
    EXPECT_EQ(Settings.SetFrameRatePreset(0, {"", 0, 0}), 13u);
    const FrameRatePreset* stored = Settings.GetFrameRatePreset(13);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Name, "Unnamed FrameRate");
    EXPECT_EQ(stored->Numerator, 1u);
    EXPECT_EQ(stored->Denominator, 1u);
    EXPECT_EQ(Settings.SetFrameRatePreset(0, {"25", 25, 1}), 14u);
    EXPECT_EQ(Settings.GetDirtySectionCount(), 1);
}

TEST_F(EquipmentFrameRates, ReplacesExistingPresetsOnly)
{
    EXPECT_EQ(Settings.SetFrameRatePreset(4, {"24 exact", 24, 1}), 4u);
    EXPECT_EQ(Settings.GetFrameRatePreset(4)->Name, "24 exact");
    // An unknown id is refused, not created; only id 0 adds a preset.
    EXPECT_EQ(Settings.SetFrameRatePreset(40, {"40", 40, 1}), 0u);
    EXPECT_EQ(Settings.GetFrameRatePreset(40), nullptr);
}

TEST_F(EquipmentFrameRates, RecordingRefusesOnlyTheSelectedPreset)
{
    SelectPreset(Settings, 6);
    Owner.Recording = true;
    // Preset 6 is both selected and in use by a recording. Preset 4 is not selected, so it can be
    // replaced while recording.
    EXPECT_EQ(Settings.SetFrameRatePreset(6, {"30 drop", 30, 1}), 0u);
    EXPECT_EQ(Settings.GetFrameRatePreset(6)->Name, "30");
    EXPECT_EQ(Settings.SetFrameRatePreset(4, {"24 exact", 24, 1}), 4u);
}

TEST_F(EquipmentFrameRates, BuiltInPresetsMayBeDeletedUnlessSelected)
{
    SelectPreset(Settings, 6);
    // Being selected is enough to block deletion; Owner.Recording is false here.
    EXPECT_FALSE(Settings.DeleteFrameRatePreset(6));
    EXPECT_NE(Settings.GetFrameRatePreset(6), nullptr);
    EXPECT_TRUE(Settings.DeleteFrameRatePreset(4));
    EXPECT_EQ(Settings.GetFrameRatePreset(4), nullptr);
    EXPECT_EQ(Settings.GetNumFrameRatePresets(), 11);

    Settings.MarkSaved();
    // Already deleted, so the result is false, but the section is marked dirty all the same.
    EXPECT_FALSE(Settings.DeleteFrameRatePreset(4));
    EXPECT_EQ(Settings.GetDirtySectionCount(), 1);
}

TEST_F(EquipmentFrameRates, LookupIsExactWithOnePresetLeft)
{
    // Leaves a single preset with id 1, so the lookups for 0 and 2 fall on either side of it and
    // must find nothing instead of the nearest entry.
    Settings.ClearFrameRatePresets();
    Settings.AddFrameRatePreset(0, {"25", 25, 1});
    ASSERT_EQ(Settings.GetNumFrameRatePresets(), 1);
    EXPECT_EQ(Settings.GetFrameRatePreset(1)->Name, "25");
    EXPECT_EQ(Settings.GetFrameRatePreset(2), nullptr);
    EXPECT_EQ(Settings.GetFrameRatePreset(0), nullptr);
}

TEST_F(EquipmentFrameRates, LoadingRaisesZeroTermsAndLiftsTheNextId)
{
    Settings.ClearFrameRatePresets();
    Settings.AddFrameRatePreset(7, {"Broken", 0, 0});
    // Id 7 is taken, so the first record stays. The unnumbered one after it gets 8, and the next
    // new preset 9.
    Settings.AddFrameRatePreset(7, {"Second", 30, 1});
    Settings.AddFrameRatePreset(0, {"Fresh", 50, 0});

    EXPECT_EQ(Settings.GetFrameRatePreset(7)->Name, "Broken");
    EXPECT_EQ(Settings.GetFrameRatePreset(7)->Numerator, 1u);
    EXPECT_EQ(Settings.GetFrameRatePreset(7)->Denominator, 1u);
    EXPECT_EQ(Settings.GetFrameRatePreset(8)->Numerator, 50u);
    EXPECT_EQ(Settings.GetFrameRatePreset(8)->Denominator, 1u);
    // Raising zero terms while loading does not count as an unsaved change.
    EXPECT_EQ(Settings.GetDirtySectionCount(), 0);
    EXPECT_EQ(Settings.SetFrameRatePreset(0, {"New", 60, 1}), 9u);
}

TEST_F(EquipmentFrameRates, IndexGetterEndsWithZero)
{
    // Each of the 12 starting indexes must lead to an existing preset; index 12 is the first past
    // the end.
    for (int32_t index = 0; index < 12; ++index)
        EXPECT_NE(Settings.GetFrameRatePreset(Settings.GetFrameRateIDByIndex(index)), nullptr) << index;
    EXPECT_EQ(Settings.GetFrameRateIDByIndex(12), 0u);
    EXPECT_EQ(Settings.GetFrameRateIDByIndex(-1), 0u);
}

TEST_F(EquipmentFrameRates, RefusesATermPastTheEnginesRatesWhetherSetOrLoaded)
{
    // The largest accepted term is 2147483647. Converting -24 to an unsigned 64-bit value gives
    // 18446744073709551592, far past it, and 2147483648 is one too many, here in the denominator.
    const FrameRatePreset unusable[] = {{"negative", static_cast<uint64_t>(-24), 1},
                                        {"huge", 5076964154930102272u, 1},
                                        {"past", 24, 2147483648u}};
    for (const FrameRatePreset& preset : unusable)
    {
        SCOPED_TRACE(preset.Name.c_str());
        const int32_t before = Settings.GetNumFrameRatePresets();
        EXPECT_EQ(Settings.SetFrameRatePreset(0, preset), 0u);
        Settings.AddFrameRatePreset(50, preset);
        EXPECT_EQ(Settings.GetFrameRatePreset(50), nullptr);
        EXPECT_EQ(Settings.GetNumFrameRatePresets(), before);
    }
    // Both terms sit exactly on the limit. The id is still 13, so the refused presets used up no
    // id, and the refused loads with id 50 did not lift the counter to 51.
    EXPECT_EQ(Settings.SetFrameRatePreset(0, {"largest", 2147483647, 2147483647}), 13u);
}
