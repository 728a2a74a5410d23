/*
 * Checks how lists of records and floats are written to JSON and walked again, and how many
 * elements of an array count as used. The list tests build a DynamicArray, write it, pass it
 * through text and collect what ForEachListElement visits. The last test sets Count by hand to
 * values the storage cannot hold.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/LinearColor.h"
#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"
#include "persistence/RecordArrayJson.h"

namespace
{

using nlohmann::json;
using Tessaly::DynamicArray;

std::vector<float> Elements(const json& list)
{
    std::vector<float> values;
    Tessaly::ForEachListElement(list, [&](const json& element) { values.push_back(element.get<float>()); });
    return values;
}

TEST(RecordArrayJson, NumberedListReadsBackInMemberNameOrder)
{
    DynamicArray<Tessaly::LinearColor> colors;
    for (int i = 0; i < 12; ++i)
        colors.Add({float(i), 0.0f, 0.0f, 1.0f});
    json list;
    Tessaly::AddNumberedMembers(list, "ChromaKeyColor_", colors, Tessaly::LinearColorToJSON);
    EXPECT_TRUE(list.contains("ChromaKeyColor_11"));

    std::vector<float> order;
    Tessaly::ForEachListElement(json::parse(Tessaly::DumpDocument(list)), [&](const json& element) {
        Tessaly::LinearColor color;
        Tessaly::LoadLinearColorFromJSN(color, element);
        order.push_back(color.R);
    });
    // Members are walked in key order as text, so ChromaKeyColor_10 and _11 come before
    // ChromaKeyColor_2.
    EXPECT_EQ(order, (std::vector<float>{0, 1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(RecordArrayJson, EmptyListsAreNullOrEmptyArray)
{
    json colors;
    Tessaly::AddNumberedMembers(colors, "DespillColor_", DynamicArray<Tessaly::LinearColor>{},
                                Tessaly::LinearColorToJSON);
    // With no elements no member is added, so the value stays the null it started as; a float list
    // becomes an array even when empty.
    EXPECT_TRUE(colors.is_null());
    EXPECT_EQ(Tessaly::DumpDocument(Tessaly::FloatListToJSON(DynamicArray<float>{})), "[]");
}

TEST(RecordArrayJson, ListElementsInTurn)
{
    DynamicArray<float> params;
    for (const float value : {0.5f, 0.1f, -2.0f})
        params.Add(value);
    EXPECT_EQ(Elements(json::parse(Tessaly::DumpDocument(Tessaly::FloatListToJSON(params)))),
              (std::vector<float>{0.5f, 0.1f, -2.0f}));
    // An object is walked by key, a before b, and a lone number counts as a list of one.
    EXPECT_EQ(Elements(json::parse(R"({"b": 2, "a": 1})")), (std::vector<float>{1, 2}));
    EXPECT_EQ(Elements(json(0.25)), (std::vector<float>{0.25f}));
}

TEST(RecordArrayJson, UsedElementsNeverPassTheStorage)
{
    struct Case
    {
        int32_t count;
        size_t used;
    };
    // A count of 300 is cut to the 256 slots, and a negative count gives none.
    for (const Case c : {Case{3, 3}, Case{256, 256}, Case{300, 256}, Case{-1, 0}})
    {
        Tessaly::FixedArray<float, 256> fixed;
        fixed.Count = c.count;
        EXPECT_EQ(Tessaly::UsedElements(fixed).size(), c.used) << c.count;
    }

    DynamicArray<float> dynamic;
    // Nothing was added yet, so there is no storage behind this count.
    dynamic.Count = 5;
    EXPECT_TRUE(Tessaly::UsedElements(dynamic).empty());
    dynamic.Add(1.0f);
    dynamic.Count = 1000;
    EXPECT_EQ(Tessaly::UsedElements(dynamic).size(), dynamic.Capacity);
}

}
