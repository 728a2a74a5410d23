/*
 * Exercises the lens profiles, which are keyed either by a number or by an asset path. A new store
 * holds lenses 1 to 9, so fresh numbers start at 10, while asset references keep their own key and
 * use up no number. The tests cover creation, replacement, deletion, loading and listing, with
 * Owner supplying the equipped lens and the recording state. LensEvents counts the announcements;
 * creation and replacement both fire here, and so does deleting a lens that is not there.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/settings/GlobalSettings.h"
#include "core/settings/GlobalSettingsFixture.h"
#include "support/LogCapture.h"

using Tessaly::AssetIdentifier;
using Tessaly::LensProfile;

namespace
{

class EquipmentLenses : public TessalyTest::GlobalSettingsFixture
{
protected:
    void SetUp() override
    {
        TessalyTest::DrainLog();
        TessalyTest::CountFires(Settings.OnLensesModified, LensEvents);
    }

    int LensEvents = 0;
};

// A key by number has an empty path.
AssetIdentifier Numbered(uint32_t id)
{
    return {id, {}};
}

// A key by asset has the number 0, so the path alone tells such lenses apart.
AssetIdentifier Asset(const char* path)
{
    return {0, path};
}

}

TEST_F(EquipmentLenses, FreshIdsCountUpFromTenWithNameAndSanitizing)
{
    LensProfile unnamed("", 50.0f, 80.0f, 2.0f, 16.0f, 0);
    // The identifier inside the record is ignored: the lens is stored as 10, and the stored copy
    // says 10 too, not 77.
    unnamed.AssetIdentifier = Numbered(77);
    EXPECT_EQ(Settings.SetLensProfile({}, unnamed), Numbered(10));
    EXPECT_EQ(Settings.SetLensProfile({}, unnamed), Numbered(11));

    const LensProfile* stored = Settings.GetLensProfile(Numbered(10));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Name, "Unnamed Lens");
    // The lens was built with 50 and 80 as its focal lengths but is stored with a maximum of 50.
    EXPECT_EQ(stored->MaxFocalLength, 50.0f);
    EXPECT_EQ(stored->AssetIdentifier, Numbered(10));
    EXPECT_EQ(LensEvents, 2);
    EXPECT_EQ(Settings.GetDirtySectionCount(), 1);
}

TEST_F(EquipmentLenses, NumberedIdIsNeverCreated)
{
    // Only the empty identifier asks for a new number. An unknown number is refused without a
    // trace: no lens, no dirty section, no event.
    EXPECT_EQ(Settings.SetLensProfile(Numbered(42), LensProfile("Lens", 35.0f, 35.0f, 2.0f, 22.0f, 0)),
              AssetIdentifier{});
    EXPECT_EQ(Settings.GetLensProfile(Numbered(42)), nullptr);
    EXPECT_EQ(Settings.GetNumLensProfiles(), 9);
    EXPECT_EQ(Settings.GetDirtySectionCount(), 0);
    EXPECT_EQ(LensEvents, 0);
}

TEST_F(EquipmentLenses, AssetReferenceIsInsertedOnceThenReplaced)
{
    const AssetIdentifier reference = Asset("/Game/Lenses/Cooke");
    EXPECT_EQ(Settings.SetLensProfile(reference, LensProfile("Cooke", 32.0f, 32.0f, 2.0f, 22.0f, 0)), reference);
    // The same path finds the lens inserted above and replaces it, so the count rises from 9 to 10
    // once, while both calls fire an event.
    EXPECT_EQ(Settings.SetLensProfile(reference, LensProfile("Cooke S4", 32.0f, 32.0f, 2.0f, 22.0f, 0)), reference);

    EXPECT_EQ(Settings.GetNumLensProfiles(), 10);
    EXPECT_EQ(Settings.GetLensProfile(reference)->Name, "Cooke S4");
    EXPECT_EQ(Settings.GetLensProfile(reference)->AssetIdentifier, reference);
    EXPECT_EQ(LensEvents, 2);
    // The inserted asset did not move the counter, so the first numbered lens still gets 10.
    EXPECT_EQ(Settings.SetLensProfile({}, LensProfile("Next", 35.0f, 35.0f, 2.0f, 22.0f, 0)), Numbered(10));
}

TEST_F(EquipmentLenses, ReplacesANumberedLensWhole)
{
    EXPECT_EQ(Settings.SetLensProfile(Numbered(3), LensProfile("Fifty", 50.0f, 50.0f, 1.4f, 16.0f, 0)), Numbered(3));
    EXPECT_EQ(Settings.GetLensProfile(Numbered(3))->Name, "Fifty");
    EXPECT_EQ(Settings.GetLensProfile(Numbered(3))->MinFStop, 1.4f);
    EXPECT_EQ(LensEvents, 1);
}

TEST_F(EquipmentLenses, RecordingRefusesOnlyTheEquippedLens)
{
    Owner.Recording = true;
    Owner.Equipped.LensProfile = Numbered(3);
    // Lens 3 is equipped during a recording and keeps its name, while lens 4 can be changed.
    EXPECT_EQ(Settings.SetLensProfile(Numbered(3), LensProfile("Changed", 50.0f, 50.0f, 1.8f, 22.0f, 0)),
              AssetIdentifier{});
    EXPECT_EQ(Settings.GetLensProfile(Numbered(3))->Name, "50mm Prime f/1.8");
    EXPECT_EQ(Settings.SetLensProfile(Numbered(4), LensProfile("Changed", 85.0f, 85.0f, 1.8f, 22.0f, 0)), Numbered(4));

    Owner.Recording = false;
    // Lens 3 is still equipped, but without a recording the same call is accepted.
    EXPECT_EQ(Settings.SetLensProfile(Numbered(3), LensProfile("Changed", 50.0f, 50.0f, 1.8f, 22.0f, 0)), Numbered(3));
}

TEST_F(EquipmentLenses, RefusesToDeleteEquippedAndBuiltInLenses)
{
    Owner.Equipped.LensProfile = Asset("/Game/Lenses/Equipped");
    // The equipped lens has to exist in the store for its deletion to be a real refusal. Inserting
    // it fires an event, hence the reset that follows.
    Settings.SetLensProfile(Owner.Equipped.LensProfile, LensProfile("Equipped", 35.0f, 35.0f, 2.0f, 22.0f, 0));
    LensEvents = 0;
    struct Case
    {
        AssetIdentifier id;
        std::string warning;
    };
    // The asset key has the number 0 yet gets the equipped warning, while the empty identifier,
    // also 0, is reported as in-built. Lenses 9 and 1 are the two ends of the built-in range.
    const Case cases[] = {
        {Asset("/Game/Lenses/Equipped"), "Cannot delete equipped lens profile!"},
        {Numbered(9), "Cannot delete in-built Lens Profile [9]."},
        {Numbered(1), "Cannot delete in-built Lens Profile [1]."},
        {{}, "Cannot delete in-built Lens Profile [0]."},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(Settings.DeleteLensProfile(c.id)) << c.warning;
        // Emptied on each pass, so exactly one line belongs to each case.
        const auto lines = TessalyTest::DrainLog();
        ASSERT_EQ(lines.size(), 1u) << c.warning;
        EXPECT_TRUE(TessalyTest::HasLine(lines, c.warning, Tessaly::Level::Warning)) << lines[0].Text;
        EXPECT_NE(lines[0].Text.find("[DeleteLensProfile]"), std::string::npos) << lines[0].Text;
    }
    EXPECT_EQ(Settings.GetNumLensProfiles(), 10);
    EXPECT_EQ(LensEvents, 0);
}

TEST_F(EquipmentLenses, DeletesUserLensesAndAnnouncesEvenAMissingOne)
{
    Settings.SetLensProfile({}, LensProfile("Mine", 40.0f, 40.0f, 2.0f, 16.0f, 0));
    Settings.MarkSaved();
    LensEvents = 0;

    EXPECT_TRUE(Settings.DeleteLensProfile(Numbered(10)));
    EXPECT_EQ(Settings.GetLensProfile(Numbered(10)), nullptr);
    // The second deletion finds nothing and returns false, but it still fires, which makes two
    // events. It logs no warning.
    EXPECT_FALSE(Settings.DeleteLensProfile(Numbered(10)));
    EXPECT_EQ(LensEvents, 2);
    EXPECT_EQ(Settings.GetDirtySectionCount(), 1);
    EXPECT_TRUE(TessalyTest::DrainLog().empty());
}

TEST_F(EquipmentLenses, LoadingKeepsRecordsAsReadAndLiftsTheNextId)
{
    Settings.ClearLensProfiles();
    // The focal lengths are in reverse order, 80 before 50, to show that loading does not correct
    // them.
    LensProfile read("Read", 80.0f, 50.0f, 2.0f, 22.0f, 0);
    Settings.AddLensProfile({}, read);
    Settings.AddLensProfile(Numbered(5), read);
    // Number 5 is taken, so this record is dropped and "Read" stays. Three lenses remain: 1, 5 and
    // the asset.
    Settings.AddLensProfile(Numbered(5), LensProfile("Second", 35.0f, 35.0f, 2.0f, 22.0f, 0));
    Settings.AddLensProfile(Asset("/Game/Lenses/Read"), read);

    EXPECT_EQ(Settings.GetNumLensProfiles(), 3);
    EXPECT_EQ(Settings.GetLensProfile(Numbered(1))->MaxFocalLength, 50.0f);
    EXPECT_EQ(Settings.GetLensProfile(Numbered(5))->Name, "Read");
    // Loading does not write the key into the record, so its identifier stays empty even though
    // the lens is found under 5. SetLensProfile does write it.
    EXPECT_EQ(Settings.GetLensProfile(Numbered(5))->AssetIdentifier, AssetIdentifier{});
    EXPECT_EQ(Settings.GetDirtySectionCount(), 0);
    EXPECT_EQ(LensEvents, 0);
    // The highest number loaded was 5, so the next one is 6.
    EXPECT_EQ(Settings.SetLensProfile({}, read), Numbered(6));
}

TEST_F(EquipmentLenses, IndexGetterListsEveryKeyOnce)
{
    // Adds an asset-keyed lens so that the listing has to cover both kinds of key.
    Settings.SetLensProfile(Asset("/Game/Lenses/Extra"), LensProfile("Extra", 35.0f, 35.0f, 2.0f, 22.0f, 0));
    std::set<std::string> keys;
    for (int32_t index = 0; index < Settings.GetNumLensProfiles(); ++index)
    {
        const AssetIdentifier id = Settings.GetLensIDByIndex(index);
        ASSERT_NE(Settings.GetLensProfile(id), nullptr) << index;
        // Number and path are joined because neither is enough alone. A numbered lens gives "3",
        // the asset gives "0/Game/Lenses/Extra", and a key listed twice would make the set smaller
        // than 10.
        keys.insert(std::to_string(id.ID) + id.AssetPath.c_str());
    }
    EXPECT_EQ(keys.size(), 10u);
    // Indexes outside 0 to 9 give the empty identifier.
    EXPECT_EQ(Settings.GetLensIDByIndex(10), AssetIdentifier{});
    EXPECT_EQ(Settings.GetLensIDByIndex(-1), AssetIdentifier{});
}
