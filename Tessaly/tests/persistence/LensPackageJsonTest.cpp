/*
 * Checks how a lens profile is written to JSON and read back, including objects that still carry
 * older keys. Written and Read take a lens through the real text form, and ExpectSameLens compares
 * the outcome member by member. The other tests usually write a lens, change the JSON object by
 * hand and read that, then compare the values and the drained log. Starting from a complete object
 * keeps the log free of unrelated missing members, so the expected problems are just those a case
 * causes.
 */
#include <cstdio>
#include <cstring>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/JsonWrite.h"
#include "persistence/LensPackageJson.h"
#include "persistence/ReadProblems.h"
#include "support/LogCapture.h"

namespace
{

using nlohmann::json;
using Tessaly::LensProfile;
using TessalyTest::Missing;
using TessalyTest::ReadProblems;
using TessalyTest::Unconvertible;

// A template because the pairs hold single floats, vectors and quaternions; the name tells in a
// failure message which pair differs.
template <typename Value>
void ExpectSamePair(const Tessaly::CurvePair<Value>& a, const Tessaly::CurvePair<Value>& b, const char* name)
{
    EXPECT_EQ(a.Path, b.Path) << name;
    EXPECT_EQ(a.PairType, b.PairType) << name;
    // Comparing bytes needs no equality operator on the value type and tells -0.0 from 0.0. It
    // suits only types made of plain floats, since padding bytes would be compared too.
    EXPECT_EQ(std::memcmp(&a.DefaultValue, &b.DefaultValue, sizeof(Value)), 0) << name;
}

void ExpectSameLens(const LensProfile& a, const LensProfile& b)
{
    EXPECT_EQ(a.AssetIdentifier, b.AssetIdentifier);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Manufacturer, b.Manufacturer);
    EXPECT_EQ(a.SerialNumber, b.SerialNumber);
    EXPECT_EQ(a.BladeCount, b.BladeCount);
    EXPECT_EQ(a.NumOpticalElements, b.NumOpticalElements);
    EXPECT_EQ(a.MinFocalLength, b.MinFocalLength);
    EXPECT_EQ(a.MaxFocalLength, b.MaxFocalLength);
    EXPECT_EQ(a.MinFStop, b.MinFStop);
    EXPECT_EQ(a.MaxFStop, b.MaxFStop);
    EXPECT_EQ(a.MinFocusRange, b.MinFocusRange);
    EXPECT_EQ(a.MaxFocusRange, b.MaxFocusRange);
    EXPECT_EQ(a.FocusType, b.FocusType);
    EXPECT_EQ(a.LensType, b.LensType);
    EXPECT_EQ(a.DistortionMode, b.DistortionMode);
    // The loop indexes both lenses by the count of the first, so differing counts must stop here.
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_EQ(a.DistortionMapPaths.Count, b.DistortionMapPaths.Count);
    ASSERT_EQ(a.DistortionMapFocusDistances.Count, b.DistortionMapFocusDistances.Count);
    for (int32_t i = 0; i < a.DistortionMapPaths.Count; ++i)
    {
        EXPECT_EQ(a.DistortionMapPaths.Items[i], b.DistortionMapPaths.Items[i]) << "map " << i;
        EXPECT_EQ(a.DistortionMapFocusDistances.Items[i], b.DistortionMapFocusDistances.Items[i]) << "map " << i;
    }
    EXPECT_EQ(a.DistortionMapPath, b.DistortionMapPath);
    EXPECT_EQ(a.SqueezeRatio, b.SqueezeRatio);
    EXPECT_EQ(a.OverscanFactor, b.OverscanFactor);
    EXPECT_EQ(a.DistortionModel_K1, b.DistortionModel_K1);
    EXPECT_EQ(a.DistortionModel_K2, b.DistortionModel_K2);
    EXPECT_EQ(a.DistortionModel_K3, b.DistortionModel_K3);
    EXPECT_EQ(a.DistortionModel_P1, b.DistortionModel_P1);
    EXPECT_EQ(a.DistortionModel_P2, b.DistortionModel_P2);
    ExpectSamePair(a.DistortionModel_K1CurvePair, b.DistortionModel_K1CurvePair, "K1");
    ExpectSamePair(a.DistortionModel_K2CurvePair, b.DistortionModel_K2CurvePair, "K2");
    ExpectSamePair(a.DistortionModel_K3CurvePair, b.DistortionModel_K3CurvePair, "K3");
    ExpectSamePair(a.DistortionModel_P1CurvePair, b.DistortionModel_P1CurvePair, "P1");
    ExpectSamePair(a.DistortionModel_P2CurvePair, b.DistortionModel_P2CurvePair, "P2");
    EXPECT_EQ(a.UseAdvanced, b.UseAdvanced);
    EXPECT_EQ(a.FocusDistanceMappingCurvePath, b.FocusDistanceMappingCurvePath);
    ExpectSamePair(a.CxCyCurvePair, b.CxCyCurvePair, "CxCy");
    ExpectSamePair(a.FxFyCurvePair, b.FxFyCurvePair, "FxFy");
    ExpectSamePair(a.NodalPositionOffsetCurvePair, b.NodalPositionOffsetCurvePair, "NodalPosition");
    ExpectSamePair(a.NodalRotationOffsetCurvePair, b.NodalRotationOffsetCurvePair, "NodalRotation");
    EXPECT_EQ(a.UseLensFilmback, b.UseLensFilmback);
    EXPECT_EQ(a.UseLensFocalLength, b.UseLensFocalLength);
    EXPECT_EQ(a.LensFilmbackDimensions.x, b.LensFilmbackDimensions.x);
    EXPECT_EQ(a.LensFilmbackDimensions.y, b.LensFilmbackDimensions.y);
}

// The lens object as the file holds it.
json Written(const LensProfile& lens)
{
    json parent;
    Tessaly::LensProfileToJSON(parent, "Lens", lens);
    // Dumping and parsing sends the numbers through their printed form. The member is copied into
    // the return value before the temporary document is destroyed.
    return json::parse(Tessaly::DumpDocument(parent))["Lens"];
}

LensProfile Read(const json& object)
{
    // A default lens is the start, so a member that the reader leaves alone shows its default
    // value.
    LensProfile lens;
    Tessaly::GetLensProfileFromJSON(lens, object);
    return lens;
}

// Sets nearly every member for the round trip. MaxFocusRange is left at its default on purpose,
// because it is not stored and any other value would come back changed.
LensProfile FullLens()
{
    LensProfile lens("Zoom \xc3\xa9 24-70", 24.0f, 70.0f, 2.8f, 16.0f, 1);
    // 4294967295 is the largest 32-bit unsigned id and would turn into -1 in a signed field.
    lens.AssetIdentifier = {4294967295u, "/Game/Lenses/Zoom"};
    lens.Manufacturer = "Maker";
    lens.SerialNumber = "SN-1";
    lens.BladeCount = 9;
    lens.NumOpticalElements = 14;
    lens.MinFocusRange = 45.5f;
    lens.LensType = 1;
    lens.DistortionMode = 2;
    // The order matters: maps are read back in the text order of their keys, and "1000.000000"
    // sorts before "150.000000" because '0' is below '5'. Adding the near map first would make the
    // comparison by index fail.
    lens.DistortionMapPaths.Add("/Game/Maps/Far");
    lens.DistortionMapFocusDistances.Add(1000.0f);
    lens.DistortionMapPaths.Add("/Game/Maps/Near");
    lens.DistortionMapFocusDistances.Add(150.0f);
    lens.DistortionMapPath = "/Game/Maps/Single";
    lens.SqueezeRatio = 1.8f;
    lens.OverscanFactor = 1.1f;
    lens.DistortionModel_K1 = 0.1f;
    lens.DistortionModel_K2 = -0.01f;
    lens.DistortionModel_K3 = 1e-7f;
    lens.DistortionModel_P1 = 0.2f;
    lens.DistortionModel_P2 = -0.3f;
    lens.DistortionModel_K1CurvePair = {"/Game/Curves/K1", 0.1f, 1};
    // An empty path with a value, and pairs below with both, cover the two ways a pair can be
    // filled.
    lens.DistortionModel_P2CurvePair = {"", -0.5f, 0};
    lens.UseAdvanced = 1;
    lens.FocusDistanceMappingCurvePath = "/Game/Curves/Focus";
    lens.CxCyCurvePair = {"/Game/Curves/CxCy", {0.49f, 0.51f}, 1};
    lens.FxFyCurvePair = {"", {1.2f, 1.3f}, 0};
    lens.NodalPositionOffsetCurvePair = {"/Game/Curves/Pos", {1.0f, -2.0f, 3.5f}, 1};
    lens.NodalRotationOffsetCurvePair = {"", Tessaly::Quaternion(0.9f, 0.1f, 0.2f, 0.3f), 0};
    lens.UseLensFilmback = 1;
    lens.UseLensFocalLength = 1;
    lens.LensFilmbackDimensions = {36.0f, 24.0f};
    return lens;
}

using LensPackageJson = TessalyTest::ReadTest;

TEST_F(LensPackageJson, DefaultLensRoundTripsWithoutLogLine)
{
    ExpectSameLens(Read(Written(LensProfile())), LensProfile());
    // Counts raw log lines, so a line of any level fails the test.
    EXPECT_EQ(TessalyTest::DrainLog().size(), 0u);
}

TEST_F(LensPackageJson, FullLensRoundTripsWithoutLogLine)
{
    ExpectSameLens(Read(Written(FullLens())), FullLens());
    EXPECT_EQ(TessalyTest::DrainLog().size(), 0u);
}

TEST_F(LensPackageJson, MaximumFocusDistanceIsNotStored)
{
    LensProfile lens;
    lens.MaxFocusRange = 500.0f;
    // 500 is not in the file, so the value read is the 10000 that a new lens starts with.
    EXPECT_EQ(Read(Written(lens)).MaxFocusRange, 10000.0f);
}

TEST_F(LensPackageJson, WrittenObjectHasNoOlderKeysAndIntegerFlags)
{
    const json object = Written(FullLens());
    // Older keys win over the pairs when they are read, so writing them as well would let them
    // override the newer members at the next load.
    for (const char* older : {"LensPath", "K1CurvePath", "CxCy", "FxFy", "NodalPositionOffset", "NodalRotationOffset"})
        EXPECT_FALSE(object.contains(older)) << older;
    // The asset identifier is spread over two members, the number under "ID" and the path under
    // "AssetIdentifierPath".
    EXPECT_TRUE(object.contains("ID"));
    EXPECT_TRUE(object.contains("AssetIdentifierPath"));
    for (const char* flag : {"UseAdvanced", "UseLensFilmback", "UseLensFocalLength", "FocusType", "LensType"})
        EXPECT_TRUE(object[flag].is_number_integer()) << flag;
    EXPECT_TRUE(object["BladeCount"].is_number_unsigned());
    EXPECT_EQ(object["DistortionModel_K1"].dump(), "0.10000000149011612");
}

TEST_F(LensPackageJson, NoObjectReadsAsObjectWithoutMembers)
{
    for (const json& object : {json::object(), json::array(), json(5), json("lens"), json()})
    {
        LensProfile lens;
        // The filmback is the only member set beforehand. The comparison with a default lens shows
        // that an absent filmback resets it and does not keep 36 by 24.
        lens.LensFilmbackDimensions = {36.0f, 24.0f};
        Tessaly::GetLensProfileFromJSON(lens, object);
        ExpectSameLens(lens, LensProfile());
        const ReadProblems problems = TessalyTest::DrainReadProblems();
        // The number follows the set of members whose absence the reader reports, so a change to
        // that set has to be matched here.
        ASSERT_EQ(problems.size(), 26u) << object.dump();
        EXPECT_EQ(problems.front(), (TessalyTest::ReadProblem{Missing, "ID"}));
        // Even an array or a number in place of the object counts as missing members and not as a
        // type error.
        for (const TessalyTest::ReadProblem& problem : problems)
            EXPECT_EQ(problem.Level, Missing) << problem;
    }
}

TEST_F(LensPackageJson, DirectMembersLogUnderTheReadersName)
{
    json object = Written(LensProfile());
    // One erased member makes the reader log one line, whose prefix must name the lens reader and
    // not a helper.
    object.erase("Name");
    Read(object);
    const std::vector<Tessaly::LogEntry> lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text.rfind("[GetLensProfileFromJSON] ", 0), 0u) << lines[0].Text;
}

TEST_F(LensPackageJson, DistortionMapsAreKeyedByFocusDistanceText)
{
    LensProfile lens;
    lens.DistortionMapPaths.Add("near");
    lens.DistortionMapFocusDistances.Add(2.5f);
    lens.DistortionMapPaths.Add("far");
    lens.DistortionMapFocusDistances.Add(10.0f);
    const json object = Written(lens);
    // The key is the focus distance printed with six decimals.
    EXPECT_EQ(object["DistortionMapPaths"], json::parse(R"({"10.000000": "far", "2.500000": "near"})"));

    const LensProfile read = Read(object);
    ASSERT_EQ(read.DistortionMapPaths.Count, 2);
    // The maps come back in key order and not in the order they were added: as text, "10.000000"
    // sorts before "2.500000".
    EXPECT_EQ(read.DistortionMapFocusDistances.Items[0], 10.0f);
    EXPECT_EQ(read.DistortionMapPaths.Items[0], "far");
    EXPECT_EQ(read.DistortionMapFocusDistances.Items[1], 2.5f);
}

TEST_F(LensPackageJson, DistanceTextsThatCollideKeepTheLaterMap)
{
    LensProfile lens;
    lens.DistortionMapPaths.Add("first");
    // The two distances are different floats, about 1.00000012 and 1.00000024, but both print as
    // "1.000000", so the second map overwrites the first.
    lens.DistortionMapFocusDistances.Add(1.0000001f);
    lens.DistortionMapPaths.Add("second");
    lens.DistortionMapFocusDistances.Add(1.0000002f);
    const json object = Written(lens);
    EXPECT_EQ(object["DistortionMapPaths"], json::parse(R"({"1.000000": "second"})"));
    EXPECT_EQ(Read(object).DistortionMapPaths.Count, 1);
}

TEST_F(LensPackageJson, ReadsDistortionMapKeysAsDecimalPrefixes)
{
    struct Case
    {
        const char* maps;
        std::vector<float> distances;
    };
    // A key counts if it begins with a decimal number: " 12.5cm" gives 12.5 and "+3" gives 3.
    // Dropped are keys without a number, "+-2", "inf", the empty key and 1e39, which no float can
    // hold. A usable key with a value that is not text, such as "7.5": 3, is dropped too. The
    // elements of an array are keyed by their index, and a plain text adds nothing.
    const Case cases[] = {
        {R"({"abc": "skipped", "5.0": "kept", "7.5": 3})", {5.0f}},
        {R"({" 12.5cm": "a", "+3": "b", "-1.5": "c", "1e39": "huge", "+-2": "d", "inf": "e", "": "f"})",
         {12.5f, 3.0f, -1.5f}},
        {R"(["a", "b", 4])", {0.0f, 1.0f}},
        {R"("single")", {}},
    };
    for (const Case& c : cases)
    {
        LensProfile lens;
        // A map already in the lens shows that reading appends to the lists and does not clear
        // them.
        lens.DistortionMapPaths.Add("held");
        lens.DistortionMapFocusDistances.Add(99.0f);
        json object = Written(LensProfile());
        object["DistortionMapPaths"] = json::parse(c.maps);
        Tessaly::GetLensProfileFromJSON(lens, object);

        // Starts behind the held entry, so only the distances that were read are compared.
        std::vector<float> distances(lens.DistortionMapFocusDistances.Items + 1,
                                     lens.DistortionMapFocusDistances.Items + lens.DistortionMapFocusDistances.Count);
        EXPECT_EQ(distances, c.distances) << c.maps;
        // Paths and distances are parallel lists, so a dropped entry must be left out of both.
        EXPECT_EQ(lens.DistortionMapPaths.Count, lens.DistortionMapFocusDistances.Count) << c.maps;
        EXPECT_EQ(lens.DistortionMapPaths.Items[0], "held");
        // Skipped entries may be logged, but not above or below warning level.
        for (const Tessaly::LogEntry& line : TessalyTest::DrainLog())
            EXPECT_EQ(line.Level, Tessaly::Level::Warning) << line.Text;
    }
}

TEST_F(LensPackageJson, KeepsFirst256DistortionMapsInKeyOrder)
{
    json object = Written(LensProfile());
    // The keys run from 1000 to 1299 with equal length, so text order equals numeric order and the
    // entry at index 255 has to be map255 at distance 1255.
    for (int i = 0; i < 300; ++i)
        object["DistortionMapPaths"][std::to_string(1000 + i) + ".000000"] = "map" + std::to_string(i);
    const LensProfile lens = Read(object);
    EXPECT_EQ(lens.DistortionMapPaths.Count, 256);
    EXPECT_EQ(lens.DistortionMapFocusDistances.Count, 256);
    EXPECT_EQ(lens.DistortionMapPaths.Items[255], "map255");
    EXPECT_EQ(lens.DistortionMapFocusDistances.Items[255], 1255.0f);
    // Maps beyond the 256th are dropped without a log line.
    EXPECT_EQ(TessalyTest::DrainLog().size(), 0u);
}

TEST_F(LensPackageJson, OlderLensPathMakesAnAssetReference)
{
    struct Case
    {
        const char* members;
        Tessaly::AssetIdentifier expected;
    };
    // A non-empty LensPath replaces the whole reference, id included, so the id 7 becomes 0. An
    // empty one is ignored, and the id and path come from the newer members.
    const Case cases[] = {
        {R"({"ID": 7, "AssetIdentifierPath": "A", "LensPath": "B"})", {0, "B"}},
        {R"({"ID": 7, "LensPath": ""})", {7, ""}},
        {R"({"ID": 7, "AssetIdentifierPath": "A"})", {7, "A"}},
    };
    for (const Case& c : cases)
    {
        json object = Written(LensProfile());
        // Removed first, so that the second case really lacks the path; the check after the loop
        // shows that this absence is not logged.
        object.erase("AssetIdentifierPath");
        object.update(json::parse(c.members));
        EXPECT_EQ(Read(object).AssetIdentifier, c.expected) << c.members;
    }
    EXPECT_EQ(TessalyTest::DrainLog().size(), 0u);
}

TEST_F(LensPackageJson, OlderIntrinsicsFallBackToTheirDefaults)
{
    struct Case
    {
        const char* older;
        Tessaly::Vector2 cxcy;
        Tessaly::Vector2 fxfy;
        ReadProblems problems;
    };
    // A component of the older object that is present but unreadable, null included, falls back to
    // 0.5 for CxCy and 1 for FxFy, while an absent one keeps the value of the pair. So {"X":
    // "wide"} gives 0.5 for X and 0.2 for Y. Both are logged.
    const Case cases[] = {
        {R"({"CxCy": {"X": null, "Y": 0.4}})", {0.5f, 0.4f}, {0.3f, 0.4f}, {{Missing, "X"}}},
        {R"({"CxCy": {"X": "wide"}})", {0.5f, 0.2f}, {0.3f, 0.4f}, {{Unconvertible, "X"}, {Missing, "Y"}}},
        {R"({"FxFy": {"X": 2.0, "Y": 3.0}})", {0.1f, 0.2f}, {2.0f, 3.0f}, {}},
        {R"({"FxFy": {"X": false, "Y": []}})", {0.1f, 0.2f}, {0.0f, 1.0f}, {{Unconvertible, "Y"}}},
    };
    for (const Case& c : cases)
    {
        LensProfile lens;
        // The pair values differ from the fallbacks, so the result shows which source was used.
        lens.CxCyCurvePair.DefaultValue = {0.1f, 0.2f};
        lens.FxFyCurvePair.DefaultValue = {0.3f, 0.4f};
        json object = Written(lens);
        object.update(json::parse(c.older));
        const LensProfile read = Read(object);
        EXPECT_EQ(read.CxCyCurvePair.DefaultValue.x, c.cxcy.x) << c.older;
        EXPECT_EQ(read.CxCyCurvePair.DefaultValue.y, c.cxcy.y) << c.older;
        EXPECT_EQ(read.FxFyCurvePair.DefaultValue.x, c.fxfy.x) << c.older;
        EXPECT_EQ(read.FxFyCurvePair.DefaultValue.y, c.fxfy.y) << c.older;
        EXPECT_EQ(TessalyTest::DrainReadProblems(), c.problems) << c.older;
    }
}

TEST_F(LensPackageJson, OlderKeysWinOverThePairs)
{
    // The full lens already has other values for these three pairs, so the older keys can be seen
    // to win.
    json object = Written(FullLens());
    object["K1CurvePath"] = "/Game/Curves/Older";
    object["NodalPositionOffset"] = {{"X", 4.0}, {"Y", 5.0}, {"Z", 6.0}};
    // Only W is given. The older rotation replaces the pair as a whole, so x becomes 0 and not the
    // 0.1 of the pair, and the three absent components are the only ones logged.
    object["NodalRotationOffset"] = {{"W", 0.5}};
    const LensProfile lens = Read(object);
    EXPECT_EQ(lens.DistortionModel_K1CurvePair.Path, "/Game/Curves/Older");
    EXPECT_EQ(lens.NodalPositionOffsetCurvePair.DefaultValue.z, 6.0f);
    EXPECT_EQ(lens.NodalRotationOffsetCurvePair.DefaultValue.w, 0.5f);
    EXPECT_EQ(lens.NodalRotationOffsetCurvePair.DefaultValue.x, 0.0f);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), (ReadProblems{{Missing, "X"}, {Missing, "Y"}, {Missing, "Z"}}));
}

TEST_F(LensPackageJson, MembersConvertByTheValueRule)
{
    json object = Written(FullLens());
    // Numbers are cut towards zero, so 7.9 gives 7 and 1.9 gives 1. The boolean is accepted for
    // UseAdvanced but refused for FocusType, and the number is refused for Name.
    object.update(
        json::parse(R"({"UseAdvanced": true, "BladeCount": 7.9, "Name": 5, "FocusType": true, "LensType": 1.9})"));
    // An absent filmback reads as zeros and, unlike the two refused members, leaves no log line.
    object.erase("LensFilmbackDimensions");
    const LensProfile lens = Read(object);
    EXPECT_EQ(lens.UseAdvanced, 1);
    EXPECT_EQ(lens.BladeCount, 7);
    EXPECT_EQ(lens.Name, LensProfile().Name);
    EXPECT_EQ(lens.FocusType, 0);
    EXPECT_EQ(lens.LensType, 1);
    EXPECT_EQ(lens.LensFilmbackDimensions.x, 0.0f);
    EXPECT_EQ(lens.LensFilmbackDimensions.y, 0.0f);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), (ReadProblems{{Unconvertible, "Name"}, {Unconvertible, "FocusType"}}));
}

// Switches the process to a locale that writes a decimal comma, and back.
class CommaLocale
{
public:
    // Tries the names in turn and stops at the first that is installed. An unknown name makes
    // std::locale throw, and the empty handler moves on to the next. If none is found, active
    // stays false and the process keeps its locale.
    CommaLocale()
        : previous(std::locale())
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"})
        {
            try
            {
                // Setting a named locale globally also switches the C library's locale, which is
                // what functions such as snprintf follow.
                std::locale::global(std::locale(name));
                active = true;
                return;
            }
            catch (const std::runtime_error&)
            {
            }
        }
    }
    // Runs on every way out of the test, including a skip or a failed assertion, so later tests
    // get their former locale back.
    ~CommaLocale() { std::locale::global(previous); }
    // Not copyable, since a copy would restore the locale a second time and possibly too early.
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return active; }

private:
    // Taken in the initialiser list, before the constructor body changes the global locale.
    std::locale previous;
    bool active = false;
};

TEST_F(LensPackageJson, DistortionMapKeysIgnoreTheProcessLocale)
{
    // A named object, because the locale must stay switched while the lens is both written and
    // read.
    const CommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    char printed[16];
    // Proves that ordinary formatting really is affected; without it the test could pass with the
    // locale having no influence.
    std::snprintf(printed, sizeof printed, "%.1f", 2.5);
    ASSERT_STREQ(printed, "2,5") << "the locale does not write a decimal comma";

    LensProfile lens;
    lens.DistortionMapPaths.Add("near");
    lens.DistortionMapFocusDistances.Add(2.5f);
    const json object = Written(lens);
    EXPECT_TRUE(object["DistortionMapPaths"].contains("2.500000")) << object["DistortionMapPaths"].dump();
    const LensProfile read = Read(object);
    ASSERT_EQ(read.DistortionMapFocusDistances.Count, 1);
    // A parser that follows the locale would stop at the point in "2.500000" and return 2.
    EXPECT_EQ(read.DistortionMapFocusDistances.Items[0], 2.5f);
}

}
