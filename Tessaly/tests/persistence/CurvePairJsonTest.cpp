/*
 * Checks how a pair of curve path and constant, and an asset identifier, are written into JSON and
 * read back. A test parses or writes an enclosing object, hands it to a reader, mostly with the
 * key of the pair, and then compares the fields as well as the problems the read reported.
 * Draining takes the reported problems away, so an expectation covers only the reads since the
 * drain before it. Records are given values before a read where the test must tell a kept field
 * from a reset one.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "persistence/AssetIdentifierJson.h"
#include "persistence/CurvePairJson.h"
#include "persistence/JsonWrite.h"
#include "persistence/ReadProblems.h"

namespace
{

using nlohmann::json;
using TessalyTest::Missing;
using TessalyTest::ReadProblems;
using TessalyTest::Unconvertible;

using CurvePairJson = TessalyTest::ReadTest;

TEST_F(CurvePairJson, FloatPairReadsAndWritesTheSameThreeMembers)
{
    // 0.25 has an exact binary form, so it survives the trip through a float and the whole object
    // can be compared for equality below.
    const json pairObject = json::parse(R"({"DefaultValue": 0.25, "PairType": 1, "Path": "/Game/Curves/K1"})");
    Tessaly::CurveFloatPair pair;
    Tessaly::GetCurveFloatPairFromJSON(pair, "K1", json{{"K1", pairObject}});
    EXPECT_EQ(pair.DefaultValue, 0.25f);
    EXPECT_EQ(pair.PairType, 1);
    EXPECT_EQ(pair.Path, "/Game/Curves/K1");

    // K1 starts as the number 3, which shows that the writer replaces a value of another type
    // under its key.
    json lens = {{"K1", 3}};
    Tessaly::CurveFloatPairToJSON(lens, "K1", pair);
    EXPECT_EQ(lens["K1"], pairObject);
    // nlohmann::json compares numbers by value, so 1 and 1.0 are equal to the comparison above and
    // the stored type needs a check of its own.
    EXPECT_TRUE(lens["K1"]["PairType"].is_number_integer());
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
}

TEST_F(CurvePairJson, WritesConstantAsWidenedFloatAndEmptyPath)
{
    json lens;
    Tessaly::CurveFloatPairToJSON(lens, "K2", Tessaly::CurveFloatPair{{}, 0.1f, 0});
    // The float nearest to 0.1, widened to double, prints as 0.10000000149011612. The members come
    // out sorted by name, which is how nlohmann::json keeps objects by default.
    EXPECT_EQ(Tessaly::DumpDocument(lens["K2"]),
              "{\n    \"DefaultValue\": 0.10000000149011612,\n    \"PairType\": 0,\n    \"Path\": \"\"\n}");

    // All three fields differ from the written ones, so even the empty path and the zero type must
    // be seen to overwrite something. Narrowing the long decimal gives exactly 0.1f again.
    Tessaly::CurveFloatPair read{"old", 9.0f, 1};
    Tessaly::GetCurveFloatPairFromJSON(read, "K2", json::parse(Tessaly::DumpDocument(lens)));
    EXPECT_EQ(read.DefaultValue, 0.1f);
    EXPECT_EQ(read.Path, "");
    EXPECT_EQ(read.PairType, 0);
}

TEST_F(CurvePairJson, VectorAndQuaternionPairsRoundTrip)
{
    const Tessaly::CurveVector2Pair cxcy{"/Game/CxCy", {0.1f, 0.7f}, 1};
    const Tessaly::CurveVector3Pair position{"", {1.5f, -2.0f, 0.3f}, 0};
    // The constructor takes W first: 0.9 is W, and 0.1, 0.2 and 0.3 are X, Y and Z, as the written
    // members below confirm.
    const Tessaly::CurveQuatPair rotation{"/Game/Rot", Tessaly::Quaternion(0.9f, 0.1f, 0.2f, 0.3f), 1};
    json lens;
    Tessaly::CurveVector2PairToJSON(lens, "CxCyCurvePair", cxcy);
    Tessaly::CurveVector3PairToJSON(lens, "NodalPositionOffsetCurvePair", position);
    Tessaly::CurveQuatPairToJSON(lens, "NodalRotationOffsetCurvePair", rotation);
    // The expected floats are widened explicitly, because the double 0.9 is not the same number as
    // 0.9f widened, about 0.89999998.
    EXPECT_EQ(lens["NodalRotationOffsetCurvePair"]["DefaultValue"],
              json({{"W", double(0.9f)}, {"X", double(0.1f)}, {"Y", double(0.2f)}, {"Z", double(0.3f)}}));

    const json read = json::parse(Tessaly::DumpDocument(lens));
    Tessaly::CurveVector2Pair cxcyRead;
    Tessaly::CurveVector3Pair positionRead;
    Tessaly::CurveQuatPair rotationRead;
    Tessaly::GetCurveVector2PairFromJSON(cxcyRead, "CxCyCurvePair", read);
    Tessaly::GetCurveVector3PairFromJSON(positionRead, "NodalPositionOffsetCurvePair", read);
    Tessaly::GetCurveQuatPairFromJSON(rotationRead, "NodalRotationOffsetCurvePair", read);
    EXPECT_EQ(cxcyRead.Path, cxcy.Path);
    EXPECT_EQ(cxcyRead.DefaultValue.y, cxcy.DefaultValue.y);
    EXPECT_EQ(cxcyRead.PairType, 1);
    EXPECT_EQ(positionRead.DefaultValue.z, position.DefaultValue.z);
    EXPECT_EQ(rotationRead.DefaultValue.w, rotation.DefaultValue.w);
    EXPECT_EQ(rotationRead.DefaultValue.x, rotation.DefaultValue.x);
    EXPECT_EQ(rotationRead.Path, rotation.Path);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
}

TEST_F(CurvePairJson, AbsentKeyLeavesPairSilently)
{
    // A missing key for the whole pair is no problem to report, unlike a missing member inside a
    // pair that is there.
    Tessaly::CurveVector2Pair pair{"kept", {0.5f, 0.5f}, 1};
    Tessaly::GetCurveVector2PairFromJSON(pair, "CxCyCurvePair", json::parse(R"({"Other": {}})"));
    EXPECT_EQ(pair.Path, "kept");
    EXPECT_EQ(pair.DefaultValue.x, 0.5f);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
}

// The two readers treat an absent DefaultValue differently. The float reader reports it and keeps
// 0.5; the vector reader reports nothing and leaves both components at 0, so a caller cannot count
// on the old vector surviving.
TEST_F(CurvePairJson, MissingConstantKeepsFloatButResetsVector)
{
    const json lens = json::parse(R"({"P": {"PairType": 0, "Path": ""}})");
    Tessaly::CurveFloatPair single{"", 0.5f, 0};
    Tessaly::CurveVector2Pair vector{"", {0.5f, 0.5f}, 0};
    Tessaly::GetCurveFloatPairFromJSON(single, "P", lens);
    // Drained between the two reads, so that the empty list after the second belongs to the vector
    // reader alone.
    EXPECT_EQ(TessalyTest::DrainReadProblems(), (ReadProblems{{Missing, "DefaultValue"}}));
    Tessaly::GetCurveVector2PairFromJSON(vector, "P", lens);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
    EXPECT_EQ(single.DefaultValue, 0.5f);
    EXPECT_EQ(vector.DefaultValue.x, 0.0f);
    EXPECT_EQ(vector.DefaultValue.y, 0.0f);
}

TEST_F(CurvePairJson, QuaternionConstantStartsFromIdentity)
{
    // W is 0 before the read, so the 1 found afterwards must come from the identity the reader
    // starts from, not from the pair's old constant.
    Tessaly::CurveQuatPair pair{"", Tessaly::Quaternion(0.0f, 0.0f, 0.0f, 0.0f), 0};
    Tessaly::GetCurveQuatPairFromJSON(pair, "Q",
                                      json::parse(R"({"Q": {"DefaultValue": {"X": 0.5}, "PairType": 0, "Path": ""}})"));
    EXPECT_EQ(pair.DefaultValue.x, 0.5f);
    EXPECT_EQ(pair.DefaultValue.y, 0.0f);
    EXPECT_EQ(pair.DefaultValue.z, 0.0f);
    EXPECT_EQ(pair.DefaultValue.w, 1.0f);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), (ReadProblems{{Missing, "W"}, {Missing, "Y"}, {Missing, "Z"}}));
}

TEST_F(CurvePairJson, PairTypeKeepsLowByte)
{
    // 257 is 0x101 and its low byte is 1, 1.9 loses its fraction, and true counts as 1. None of
    // the three is reported as a problem.
    for (const json& type : {json(257), json(1.9), json(true)})
    {
        Tessaly::CurveFloatPair pair;
        Tessaly::GetCurveFloatPairFromJSON(pair, "P",
                                           json{{"P", {{"DefaultValue", 0}, {"PairType", type}, {"Path", ""}}}});
        EXPECT_EQ(pair.PairType, 1) << type.dump();
    }
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
}

TEST_F(CurvePairJson, UnusableMembersKeepTheirFields)
{
    Tessaly::CurveFloatPair pair{"kept", 0.5f, 1};
    // The number 7 is not converted to text, so Path stays and is reported, while the integer 2 is
    // accepted for the float constant.
    Tessaly::GetCurveFloatPairFromJSON(pair, "P",
                                       json::parse(R"({"P": {"DefaultValue": 2, "PairType": 0, "Path": 7}})"));
    EXPECT_EQ(pair.Path, "kept");
    EXPECT_EQ(pair.DefaultValue, 2.0f);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), (ReadProblems{{Unconvertible, "Path"}}));

    Tessaly::CurveVector2Pair vector{"kept", {0.5f, 0.5f}, 1};
    // An array has no named members, so path and type are kept and reported as missing. The
    // constant is reset to zero without a report, just as when DefaultValue is absent from an
    // object.
    Tessaly::GetCurveVector2PairFromJSON(vector, "P", json::parse(R"({"P": [1, 2]})"));
    EXPECT_EQ(vector.Path, "kept");
    EXPECT_EQ(vector.PairType, 1);
    EXPECT_EQ(vector.DefaultValue.x, 0.0f);
    EXPECT_EQ(TessalyTest::DrainReadProblems(), (ReadProblems{{Missing, "PairType"}, {Missing, "Path"}}));
}

using CurvePairJsonAssetIdentifier = TessalyTest::ReadTest;

TEST_F(CurvePairJsonAssetIdentifier, PathIsOptionalIdIsNot)
{
    struct Case
    {
        const char* text;
        Tessaly::AssetIdentifier expected;
        ReadProblems problems;
    };
    // An absent path is silent, but a null one is reported as missing; both keep the old path. An
    // absent ID and an ID given as text both keep 9 and are reported, and the path beside an
    // absent ID is still read.
    const Case cases[] = {
        {R"({"ID": 3})", {3, "old"}, {}},
        {R"({"AssetIdentifierPath": "/Game/Lens"})", {9, "/Game/Lens"}, {{Missing, "ID"}}},
        {R"({"ID": "3", "AssetIdentifierPath": null})",
         {9, "old"},
         {{Unconvertible, "ID"}, {Missing, "AssetIdentifierPath"}}},
    };
    for (const Case& c : cases)
    {
        Tessaly::AssetIdentifier identifier{9, "old"};
        Tessaly::GetAssetIdentiferFromJSON(identifier, json::parse(c.text));
        EXPECT_EQ(identifier, c.expected) << c.text;
        EXPECT_EQ(TessalyTest::DrainReadProblems(), c.problems) << c.text;
    }
}

TEST_F(CurvePairJsonAssetIdentifier, LargestIdRoundTripsUnsigned)
{
    // The identifier's members go straight into the holder beside Name, not under a key of their
    // own, so the reader below is given the whole document.
    json holder = {{"Name", "Lens"}};
    Tessaly::AssetIdentifierToJSON(holder, {4294967295u, "/Game/Lens"});
    const std::string text = Tessaly::DumpDocument(holder);
    // 4294967295 is the largest 32-bit unsigned value; passing through a signed 32-bit integer
    // would turn it into -1.
    EXPECT_NE(text.find("\"ID\": 4294967295"), std::string::npos) << text;

    Tessaly::AssetIdentifier read;
    Tessaly::GetAssetIdentiferFromJSON(read, json::parse(text));
    EXPECT_EQ(read, (Tessaly::AssetIdentifier{4294967295u, "/Game/Lens"}));
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
}

}
