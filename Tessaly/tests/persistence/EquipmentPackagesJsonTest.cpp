/*
 * Checks how the entries of four equipment packages get their ids on loading, what happens once
 * the ids run out, and how the written member names keep similar identifiers apart. A table puts
 * the store functions of each package behind the same signatures, so one loop can run a test over
 * all four. Each document in those loops holds a single package, and loading it replaces that
 * package's whole map, so the counts follow from the document alone.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "persistence/GlobalSettingsDocumentFixture.h"
#include "support/LogCapture.h"

namespace
{

using nlohmann::json;
using namespace Tessaly;

// One more would wrap to 0, the value the setters below return when they gave no id.
constexpr uint32_t LargestId = std::numeric_limits<uint32_t>::max();

// One of the four equipment packages, seen through the store's own functions.
struct EquipmentPackage
{
    // Name of the package's member in the settings document.
    const char* Key;
    std::function<json(const char* name)> Element; // an element without "ID"
    // Holds no value when the store has nothing under the id, which stays distinct from an entry
    // whose name is empty.
    std::function<std::optional<std::string>(const GlobalSettings&, uint32_t id)> NameAt;
    std::function<int32_t(const GlobalSettings&)> Count;
    // Asks the store for a fresh id; true when it gave one.
    std::function<bool(GlobalSettings&)> AddFresh;
    // The error expected in the log when an entry is turned away for want of an id, both on
    // loading and through AddFresh.
    const char* NoIdLeft;
};

// Makes one result type out of the four lookups, which return pointers to different records: null
// becomes nullopt, otherwise the name is copied out of the entry.
template <typename Entry>
std::optional<std::string> NameOf(const Entry* entry)
{
    if (entry == nullptr)
        return std::nullopt;
    return std::string(entry->Name.c_str());
}

// An empty identifier or an id of 0 passed to these setters asks for a fresh id. The same 0 in the
// result means that none was given, which is what AddFresh tests for.
const EquipmentPackage Packages[] = {
    {"LensPackage", [](const char* name) { return json{{"Name", name}}; },
     [](const GlobalSettings& store, uint32_t id) { return NameOf(store.GetLensProfile({id, {}})); },
     [](const GlobalSettings& store) { return store.GetNumLensProfiles(); },
     [](GlobalSettings& store) { return store.SetLensProfile({}, LensProfile("New", 35, 35, 2, 22, 0)).ID != 0; },
     "No lens id is left: every id has been given out. The lens profile was not added."},
    {"SensorPackage", [](const char* name) { return json{{"Name", name}, {"Width", 24.0}, {"Height", 12.0}}; },
     [](const GlobalSettings& store, uint32_t id) { return NameOf(store.GetOutputFormat(id)); },
     [](const GlobalSettings& store) { return store.GetNumOutputFormats(); },
     [](GlobalSettings& store) { return store.SetOutputFormat(0, {"New", 24, 12, 1920, 1080, 0}) != 0; },
     "No output format id is left: every id has been given out. The output format was not added."},
    {"CameraProfile", [](const char* name) { return json{{"Name", name}, {"OutputFormats", json::array()}}; },
     [](const GlobalSettings& store, uint32_t id) { return NameOf(store.GetCameraProfile({id, {}})); },
     [](const GlobalSettings& store) { return store.GetNumCameraProfiles(); },
     [](GlobalSettings& store) {
         CameraProfile camera;
         camera.Name = "New";
         return store.SetCameraProfile({}, camera).ID != 0;
     },
     "No camera id is left: every id has been given out. The camera profile was not added."},
    {"FrameRatePackage",
     [](const char* name) { return json{{"Name", name}, {"Numerator", 25}, {"Denominator", 1}}; },
     [](const GlobalSettings& store, uint32_t id) { return NameOf(store.GetFrameRatePreset(id)); },
     [](const GlobalSettings& store) { return store.GetNumFrameRatePresets(); },
     [](GlobalSettings& store) { return store.SetFrameRatePreset(0, {"New", 25, 1}) != 0; },
     "No frame-rate id is left: every id has been given out. The frame-rate preset was not added."},
};

// Differs from the plain element only in its ID, so a test can mix entries with and without one
// and put any difference down to the id.
json Numbered(const EquipmentPackage& package, const char* name, uint32_t id)
{
    json element = package.Element(name);
    element["ID"] = id;
    return element;
}

using EquipmentPackages = TessalyTest::GlobalSettingsDocumentFixture;

// Members are read in the order of their names: the entry without an id comes first here.
TEST_F(EquipmentPackages, EntriesThatNameTheirIdKeepItAndTheOthersAreNumberedAfter)
{
    for (const EquipmentPackage& package : Packages)
    {
        // nlohmann::json builds an object from a braced list when each of its elements is a pair
        // that starts with a string, so the inner lists become the package and its members.
        const json document = {
            {package.Key, {{"a", package.Element("Unnumbered")}, {"b", Numbered(package, "One", 1)},
                           {"c", package.Element("Also unnumbered")}, {"d", Numbered(package, "Three", 3)}}}};
        ASSERT_TRUE(Load(document.dump())) << package.Key;
        TessalyTest::DrainLog();
        EXPECT_EQ(package.Count(Settings), 4) << package.Key;
        EXPECT_EQ(package.NameAt(Settings, 1), "One") << package.Key;
        EXPECT_EQ(package.NameAt(Settings, 3), "Three") << package.Key;
        // Ids 1 and 3 are taken by "b" and "d", and numbering goes on after the largest of them:
        // "a" gets 4 and "c" gets 5. The gap at 2 is not filled, and "a" has to wait for the named
        // ids although it is read first.
        EXPECT_EQ(package.NameAt(Settings, 4), "Unnumbered") << package.Key;
        EXPECT_EQ(package.NameAt(Settings, 5), "Also unnumbered") << package.Key;
    }
}

TEST_F(EquipmentPackages, IdsNeverWrapPastTheLargest)
{
    for (const EquipmentPackage& package : Packages)
    {
        // With 4294967294 taken, exactly one fresh id remains. "Last" gets 4294967295 and "Beyond"
        // is left out with an error, yet the load as a whole succeeds.
        const json document = {{package.Key,
                                {{"a", Numbered(package, "Next to last", LargestId - 1)},
                                 {"b", package.Element("Last")},
                                 {"c", package.Element("Beyond")}}}};
        ASSERT_TRUE(Load(document.dump())) << package.Key;
        EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), package.NoIdLeft, Level::Error)) << package.Key;
        EXPECT_EQ(package.Count(Settings), 2) << package.Key;
        EXPECT_EQ(package.NameAt(Settings, LargestId), "Last") << package.Key;
        // A counter that wrapped would have put the third entry under id 0.
        EXPECT_EQ(package.NameAt(Settings, 0), std::nullopt) << package.Key;

        // The setter must refuse as the loader did, with the same error and without touching the
        // two entries.
        EXPECT_FALSE(package.AddFresh(Settings)) << package.Key;
        EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), package.NoIdLeft, Level::Error)) << package.Key;
        EXPECT_EQ(package.Count(Settings), 2) << package.Key;
        EXPECT_EQ(package.NameAt(Settings, 0), std::nullopt) << package.Key;
    }
}

TEST_F(EquipmentPackages, TheLargestIdLeavesNoFreshOne)
{
    for (const EquipmentPackage& package : Packages)
    {
        ASSERT_TRUE(Load(json{{package.Key, {{"a", Numbered(package, "Last", LargestId)}}}}.dump())) << package.Key;
        TessalyTest::DrainLog();
        // Almost all ids are unused here, but fresh ones are taken from beyond the largest, so a
        // single entry holding the last id is enough to block them.
        EXPECT_FALSE(package.AddFresh(Settings)) << package.Key;
        EXPECT_EQ(package.Count(Settings), 1) << package.Key;
        EXPECT_EQ(package.NameAt(Settings, LargestId), "Last") << package.Key;
    }
}

TEST_F(EquipmentPackages, IdentifiersThatDifferOnlyInTheirPathEachKeepTheirMember)
{
    // Both identifiers have id 5. The copies are told apart by one changed field: MaxFStop is 16
    // or 22, and the serial number is empty or "SN".
    const AssetIdentifier plain{5, {}};
    const AssetIdentifier withPath{5, "/Game/L"};
    LensProfile prime("Prime", 50, 50, 1.4f, 16, 0);
    Settings.ImportLensProfile(plain, prime);
    prime.MaxFStop = 22;
    Settings.ImportLensProfile(withPath, prime);
    CameraProfile camera;
    camera.Name = "Body";
    Settings.ImportCameraProfile(plain, camera);
    camera.SerialNumber = "SN";
    Settings.ImportCameraProfile(withPath, camera);

    const json document = WrittenDocument();
    // A member name is the id, then "@", length, ":" and path if there is a path, then "_" and the
    // name. "/Game/L" has 7 characters, which gives 5@7:/Game/L_Prime. Without the path part both
    // lenses would be called 5_Prime and one would replace the other.
    EXPECT_TRUE(document["LensPackage"].contains("5_Prime"));
    EXPECT_TRUE(document["LensPackage"].contains("5@7:/Game/L_Prime"));
    EXPECT_TRUE(document["CameraProfile"].contains("5_Body"));
    EXPECT_TRUE(document["CameraProfile"].contains("5@7:/Game/L_Body"));

    // A separate store, so the entries found below cannot be left over from Settings.
    TessalyTest::GlobalDocumentRig read;
    ASSERT_TRUE(read.Load(document.dump()));
    ASSERT_NE(read.Settings.GetLensProfile(plain), nullptr);
    ASSERT_NE(read.Settings.GetLensProfile(withPath), nullptr);
    EXPECT_EQ(read.Settings.GetLensProfile(plain)->MaxFStop, 16.0f);
    EXPECT_EQ(read.Settings.GetLensProfile(withPath)->MaxFStop, 22.0f);
    ASSERT_NE(read.Settings.GetCameraProfile(withPath), nullptr);
    EXPECT_EQ(read.Settings.GetCameraProfile(withPath)->SerialNumber, "SN");
    EXPECT_NE(read.Settings.GetCameraProfile(plain), nullptr);
    // Writing the second store gives the same text again; the indent of 4 matches the writer's
    // layout.
    EXPECT_EQ(read.Written(), document.dump(4));
}

// A path is led by its length, so a name cannot make two identifiers meet.
TEST_F(EquipmentPackages, NamesThatLookLikePathsDoNotMeetRealOnes)
{
    // Without lengths, path "/a" with name "b_c" and path "/a_b" with name "c" would both end in
    // /a_b_c; the lengths 2 and 4 separate them. The third lens has no path and imitates one in
    // its name, but the underscore after its id still sets it apart.
    Settings.ImportLensProfile({5, "/a"}, LensProfile("b_c", 50, 50, 1.4f, 16, 0));
    Settings.ImportLensProfile({5, "/a_b"}, LensProfile("c", 50, 50, 1.4f, 16, 0));
    Settings.ImportLensProfile({5, {}}, LensProfile("@4:/a_b_c", 50, 50, 1.4f, 16, 0));
    const json lenses = WrittenDocument()["LensPackage"];
    EXPECT_TRUE(lenses.contains("5@2:/a_b_c"));
    EXPECT_TRUE(lenses.contains("5@4:/a_b_c"));
    EXPECT_TRUE(lenses.contains("5_@4:/a_b_c"));
}

}
