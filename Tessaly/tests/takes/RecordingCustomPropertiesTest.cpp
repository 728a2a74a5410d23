/*
 * Adds, renames, updates and deletes custom properties on single takes and checks the return
 * value, the log line and which property stands at which index. A take from NewTake has no
 * properties until Stop gives it Date at index 0 and Rating at index 1. The numbering case
 * therefore leaves the take running, while the others stop it and work on those two.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "takes/TakeSamples.h"

using namespace Tessaly;

namespace
{

std::string NameAt(const Recording& take, uint32_t index)
{
    CustomFbxProperty property;
    take.GetCustomPropertyFromIndex(index, property);
    return property.Name.c_str();
}

CustomFbxProperty Named(const char* name, uint8_t type = CustomFbxProperty::IntType, int32_t value = 0)
{
    CustomFbxProperty property;
    property.Name = name;
    property.Type = type;
    property.IntValue = value;
    return property;
}

}

TEST(RecordingCustomProperties, NewPropertiesAreNumberedAboveTheHighestNumber)
{
    auto take = TessalyTest::NewTake();
    EXPECT_EQ(take->AddCustomProperty(), 0);
    EXPECT_EQ(NameAt(*take, 0), "New Property 1");
    EXPECT_EQ(take->AddCustomProperty(), 1);
    EXPECT_EQ(NameAt(*take, 1), "New Property 2");
    // After these two renames the names are \"New Property 2b\" and \"New Property 7\", so the
    // next number is 7 + 1 = 8, not the count plus one.
    ASSERT_TRUE(take->RenameCustomProperty(Named("New Property 2"), "New Property 7"));
    ASSERT_TRUE(take->RenameCustomProperty(Named("New Property 1"), "New Property 2b"));
    take->AddCustomProperty();
    EXPECT_EQ(NameAt(*take, 2), "New Property 8");
    ASSERT_TRUE(take->RenameCustomProperty(Named("New Property 7"), "Other"));
    ASSERT_TRUE(take->RenameCustomProperty(Named("New Property 8"), "More"));
    // What is left is \"New Property 2b\", \"Other\" and \"More\". The number must be the whole
    // rest of the name, so 2b does not count and numbering starts at 1 again.
    take->AddCustomProperty();
    EXPECT_EQ(NameAt(*take, 3), "New Property 1");
}

TEST(RecordingCustomProperties, DeleteChecksTypeAndValue)
{
    auto take = TessalyTest::NewTake();
    take->Stop(0);
    take->CustomProperties[1].IntValue = 4;
    // A third property shows that deleting Rating closes the gap: it moves from index 2 to index
    // 1.
    take->AddCustomProperty();
    struct Case
    {
        CustomFbxProperty Property;
        const char* Line;
    };
    // Each entry differs from the stored Rating with value 4 in one respect: the case of its name,
    // its type, or its value.
    const Case refused[] = {
        {Named("rating"), "Trying to delete custom property that does not exist!"},
        {Named("Rating", CustomFbxProperty::FloatType), "Trying to delete custom property with incorrect type!"},
        {Named("Rating", CustomFbxProperty::IntType, 3), "Trying to delete custom property with wrong value!"},
    };
    for (const Case& c : refused)
    {
        TessalyTest::DrainLog();
        EXPECT_FALSE(take->DeleteCustomProperty(c.Property));
        EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), c.Line, Level::Error)) << c.Line;
        EXPECT_EQ(take->GetCustomPropertyCount(), 3u);
    }
    EXPECT_TRUE(take->DeleteCustomProperty(Named("Rating", CustomFbxProperty::IntType, 4)));
    EXPECT_EQ(NameAt(*take, 1), "New Property 1");
}

TEST(RecordingCustomProperties, RenameRefusesTakenNamesAndAcceptsItsOwn)
{
    auto take = TessalyTest::NewTake();
    take->Stop(0);
    // No property called Nothing exists, yet this succeeds: a rename to the same name is accepted
    // without one.
    EXPECT_TRUE(take->RenameCustomProperty(Named("Nothing"), "Nothing"));
    TessalyTest::DrainLog();
    EXPECT_FALSE(take->RenameCustomProperty(Named("Date"), "Rating"));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Trying to rename property to a name that already exists!", Level::Error));
    EXPECT_FALSE(take->RenameCustomProperty(Named("Missing"), "Found"));
    EXPECT_EQ(NameAt(*take, 0), "Date");
    EXPECT_EQ(NameAt(*take, 1), "Rating");
}

TEST(RecordingCustomProperties, UpdateSaysWhetherAnythingChanged)
{
    auto take = TessalyTest::NewTake();
    take->Stop(0);
    CustomFbxProperty rating = take->CustomProperties[1];
    // Starts as true so that the false expected below must have been written by the call.
    bool changed = true;
    EXPECT_TRUE(take->UpdateCustomPropertyValue(rating, changed));
    EXPECT_FALSE(changed);
    rating.IntValue = 5;
    EXPECT_TRUE(take->UpdateCustomPropertyValue(rating, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(take->CustomProperties[1].IntValue, 5);
    // The return value tells whether the property was found, apart from whether it changed. Names
    // are compared with their case.
    EXPECT_FALSE(take->UpdateCustomPropertyValue(Named("rating"), changed));
    CustomFbxProperty out;
    TessalyTest::DrainLog();
    // The take holds two properties, so index 2 is the first one out of range.
    EXPECT_FALSE(take->GetCustomPropertyFromIndex(2, out));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Trying to access custom property with invalid index for recording ID 0",
                                     Level::Error));
}
