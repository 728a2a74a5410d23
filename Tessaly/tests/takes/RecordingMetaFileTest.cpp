/*
 * Checks the JSON text written beside a take and the functions that read it back. A take and the
 * two preset stores go into the writer, and the result is parsed again so that values are compared
 * rather than text. Reading goes two ways: a search for one named entry, and the adoption of a
 * whole document's entries into a take that is then written out.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "takes/RecordingMetaFile.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;

TEST(RecordingMetaFile, HoldsTheSixFixedKeysAndTheEntriesLastWins)
{
    TessalyTest::TakeStores stores;
    auto take = TessalyTest::NewTake("Shot");
    nlohmann::json fixed = nlohmann::json::parse(WriteRecordingMeta(*take, stores.Global, stores.Project));
    EXPECT_EQ(fixed.size(), 6u);
    EXPECT_EQ(fixed["Recording Name"], "Shot");
    EXPECT_EQ(fixed["Version"], 1);

    // Both entries share one name, so they end up as one key holding the later value, "2".
    take->AddCustomMetadata({"Weather", "1"});
    take->AddCustomMetadata({"Weather", "2"});
    VectorCustomMetadata cast;
    cast.Name = "Cast";
    cast.Values.Add("Ann");
    cast.Values.Add("Bo");
    take->AddVectorCustomMetadata(cast);
    const nlohmann::json document = nlohmann::json::parse(WriteRecordingMeta(*take, stores.Global, stores.Project));
    EXPECT_EQ(document["Weather"], "2");
    EXPECT_EQ(document["Cast"], nlohmann::json::array({"Ann", "Bo"}));
}

TEST(RecordingMetaFile, FrameRateIsTheTakesOwnWithSixDecimalsWhateverItsPresetNowHolds)
{
    TessalyTest::TakeStores stores;
    auto take = TessalyTest::NewTake();
    // 30000 / 1001 is 29.97002997..., which six decimals round to "29.970030".
    take->FrameRate = {"29.97", 30000, 1001};
    const struct
    {
        uint32_t Preset;
        bool Edited;
    } cases[] = {
        {1, true},    // the take's preset edited to 25 since
        {999, false}, // its preset deleted
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Preset);
        if (c.Edited)
        {
            // The returned number must equal the one passed in: preset 1 itself now holds 25, so a
            // writer that looked the rate up there would give 25.
            ASSERT_EQ(c.Preset, stores.Global.SetFrameRatePreset(c.Preset, {"25", 25, 1}));
        }
        take->Settings.FrameRatePreset = c.Preset;
        const nlohmann::json document =
            nlohmann::json::parse(WriteRecordingMeta(*take, stores.Global, stores.Project));
        EXPECT_EQ(document["Frame Rate"], "29.970030");
    }
}

TEST(RecordingMetaFile, ReadersFindEntriesAndRefuseWhatIsMissing)
{
    const std::string text = R"({"Weather": "rain", "Cast": ["a","b","c","d","e","f","g","h","i","j","k","l",
                                 "m","n","o","p","q","r","s","t"], "Count": 3})";
    CustomMetadata weather{"Weather", ""};
    EXPECT_TRUE(FindCustomMetadata(text, 4, weather));
    EXPECT_EQ(std::string(weather.Value.c_str()), "rain");
    VectorCustomMetadata cast;
    cast.Name = "Cast";
    EXPECT_TRUE(FindCustomMetadata(text, 4, cast));
    // The text lists twenty letters, a to t. The reader stops at 16, so the last one kept is index
    // 15, "p".
    EXPECT_EQ(cast.Values.Count, 16);
    EXPECT_EQ(std::string(cast.Values.Items[15].c_str()), "p");
    TessalyTest::DrainLog();
    CustomMetadata missing{"Wind", "kept"};
    EXPECT_FALSE(FindCustomMetadata(text, 4, missing));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Could not find a property Wind in recording 4",
                                     Level::Warning));
    // A failed search leaves the caller's value as it was.
    EXPECT_EQ(std::string(missing.Value.c_str()), "kept");
    // Count is there but holds a number, which is refused as a text entry. Text that does not
    // parse gives false as well.
    CustomMetadata count{"Count", ""};
    EXPECT_FALSE(FindCustomMetadata(text, 4, count));
    EXPECT_FALSE(FindCustomMetadata("not json", 4, count));
}

TEST(RecordingMetaFile, ExistingEntriesAreKeptButNotTheFixedKeys)
{
    TessalyTest::TakeStores stores;
    auto take = TessalyTest::NewTake();
    AdoptRecordingMeta(*take, R"({"Recording Name": "Old", "Weather": "rain", "Cast": ["a", "b"], "Count": 3})");
    const nlohmann::json document = nlohmann::json::parse(WriteRecordingMeta(*take, stores.Global, stores.Project));
    EXPECT_EQ(document["Recording Name"], "Take");
    EXPECT_EQ(document["Weather"], "rain");
    EXPECT_EQ(document["Cast"], nlohmann::json::array({"a", "b"}));
    // The number survives adoption as a number, although the search for a text entry refuses it.
    EXPECT_EQ(document["Count"], 3);
}
