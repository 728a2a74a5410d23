/*
 * Checks two array templates and the functions that cut text to a field of fixed size. The fixed
 * array has its slots inside itself and a signed count that anyone can write, so its tests feed it
 * counts out of range. The dynamic array owns heap storage, so its tests look at pointer, capacity
 * and growth. Most of those fill element i with the text of i and check that rule again
 * afterwards, which shows lost, moved or shared elements.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Tessaly/Containers.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/String.h"
#include "takes/codecs/ErrorText.h"

namespace
{

using Tessaly::DynamicArray;
using Tessaly::FixedArray;

DynamicArray<String> NumberedStrings(int count)
{
    DynamicArray<String> array;
    for (int i = 0; i < count; ++i)
        array.Add(String(std::to_string(i).c_str()));
    return array;
}

void ExpectNumbered(const DynamicArray<String>& array, uint32_t count)
{
    // The count is asserted before the loop, so a short array is not read past its end. The ASSERT
    // leaves only this helper, not the test that called it.
    ASSERT_EQ(array.Count, count);
    for (uint32_t i = 0; i < count; ++i)
        EXPECT_EQ(array.Data[i], String(std::to_string(i).c_str())) << "element " << i;
}

}

TEST(ContainersFixedArray, RefusesAddWhenFull)
{
    FixedArray<uint32_t, 16> ids;
    for (uint32_t i = 0; i < 16; ++i)
        ASSERT_TRUE(ids.Add(100 + i));

    // The slots hold 100 to 115. The refused 999 must change neither the count nor the last slot.
    EXPECT_FALSE(ids.Add(999));
    EXPECT_EQ(ids.Count, 16);
    EXPECT_EQ(ids.Items[15], 115u);
}

TEST(ContainersFixedArray, RefusesAddWithCorruptCount)
{
    FixedArray<uint32_t, 16> ids;
    // A negative count would place the new item before the first slot. Add refuses, and leaves the
    // count as it found it without repairing it.
    ids.Count = -1;
    EXPECT_FALSE(ids.Add(1));
    EXPECT_EQ(ids.Count, -1);
}

TEST(ContainersFixedArray, CopyAssignmentKeepsCountWithinSlots)
{
    struct Case
    {
        int32_t sourceCount;
        int32_t copiedCount;
    };
    // Counts above the 16 slots come out as 16 and negative ones as 0; those in range are kept.
    const Case cases[] = {{0, 0}, {3, 3}, {16, 16}, {17, 16}, {1000, 16}, {-4, 0}};
    for (const Case& c : cases)
    {
        FixedArray<String, 16> source;
        // All slots are filled whatever the count says, so a copy that went past the count would
        // show. With a source count of 3, target slots 3 to 15 must still be empty strings.
        for (int32_t i = 0; i < 16; ++i)
            source.Items[i] = String(std::to_string(i).c_str());
        source.Count = c.sourceCount;

        FixedArray<String, 16> target;
        target = source;

        EXPECT_EQ(target.Count, c.copiedCount) << "source count " << c.sourceCount;
        for (int32_t i = 0; i < 16; ++i)
            EXPECT_EQ(target.Items[i], i < c.copiedCount ? source.Items[i] : String()) << "slot " << i;
    }
}

// Unlike assignment, copy construction does not bring the count into range: 9 stays 9 in an array
// of 4 slots. Code that is handed such a copy cannot take the count as a bound.
TEST(ContainersFixedArray, CopyConstructionTakesCountAsItIs)
{
    FixedArray<float, 4> source;
    source.Count = 9;
    const FixedArray<float, 4> copy(source);
    EXPECT_EQ(copy.Count, 9);
}

TEST(ContainersDynamicArray, FirstAddAllocatesGrowthStepOfDefaults)
{
    DynamicArray<Tessaly::SceneInfo> scenes;
    EXPECT_EQ(scenes.Data, nullptr);

    // One Add reserves 32 slots and gives the unused ones their default values, which is why slot
    // 31 can be read although Count is 1.
    scenes.Add(Tessaly::SceneInfo{"Main", 7});

    EXPECT_EQ(scenes.Capacity, 32u);
    EXPECT_EQ(scenes.Count, 1u);
    EXPECT_EQ(scenes.Data[0].SceneName, "Main");
    EXPECT_EQ(scenes.Data[0].SceneID, 7u);
    EXPECT_EQ(scenes.Data[31].SceneName, "UNKNOWN");
    EXPECT_EQ(scenes.Data[31].SceneID, 0u);
}

TEST(ContainersDynamicArray, DoublesWhenFullAndKeepsElements)
{
    DynamicArray<String> array = NumberedStrings(32);
    EXPECT_EQ(array.Capacity, 32u);

    // The 33rd element no longer fits, so the storage is replaced and the 32 earlier elements must
    // arrive in the new block in order.
    array.Add(String("32"));

    EXPECT_EQ(array.Capacity, 64u);
    ExpectNumbered(array, 33);
}

TEST(ContainersDynamicArray, AddsOwnElementWhileGrowing)
{
    DynamicArray<String> array = NumberedStrings(32);
    // The argument refers into the very storage that growing replaces. Add has to take the value
    // before the old block goes away, or it would read freed memory.
    array.Add(array.Data[0]);
    ASSERT_EQ(array.Count, 33u);
    EXPECT_EQ(array.Data[32], String("0"));
}

TEST(ContainersDynamicArray, CopiesAreDeepAndIndependent)
{
    const DynamicArray<String> source = NumberedStrings(40);

    DynamicArray<String> constructed(source);
    DynamicArray<String> assigned = NumberedStrings(3);
    // The target already owns three elements, which the assignment must replace and not add to.
    assigned = source;

    for (DynamicArray<String>* copy : {&constructed, &assigned})
    {
        // 40 elements need a capacity of 64, and the copies take over that 64, not just the 40 in
        // use. Different text pointers show that the strings were copied too, not only the array
        // around them.
        EXPECT_EQ(copy->Capacity, source.Capacity);
        EXPECT_NE(copy->Data, source.Data);
        EXPECT_NE(copy->Data[0].c_str(), source.Data[0].c_str());
        copy->Data[0] = String("changed");
        copy->Add(String("extra"));
    }
    ExpectNumbered(source, 40);
}

TEST(ContainersDynamicArray, AssigningEmptyLeavesNoStorage)
{
    DynamicArray<String> target = NumberedStrings(5);
    // The old block is given up entirely: a null pointer and capacity 0, not just a count of 0.
    target = DynamicArray<String>();
    EXPECT_EQ(target.Data, nullptr);
    EXPECT_EQ(target.Capacity, 0u);
    EXPECT_EQ(target.Count, 0u);
}

TEST(ContainersDynamicArray, SelfAssignmentChangesNothing)
{
    DynamicArray<String> array = NumberedStrings(5);
    const String* data = array.Data;
    DynamicArray<String>& alias = array;
    // Assigning through a reference is still self-assignment. Freeing the old storage before
    // copying would destroy the source, so the unchanged pointer shows that nothing was released.
    array = alias;
    EXPECT_EQ(array.Data, data);
    ExpectNumbered(array, 5);
}

TEST(ContainersDynamicArray, CopyConstructionUsesDefaultGrowthStep)
{
    DynamicArray<float> source;
    source.GrowthStep = 4;
    source.Add(1.0f);

    const DynamicArray<float> copy(source);

    // The capacity of 4 is copied but the growth step is not, so the copy goes back to the default
    // of 32.
    EXPECT_EQ(copy.GrowthStep, 32);
    EXPECT_EQ(copy.Capacity, 4u);
    EXPECT_EQ(copy.Data[0], 1.0f);
}

TEST(ContainersCopyText256, CutsAt255AndZeroesTheRest)
{
    // The lengths surround the limit: 255 characters just fit beside the terminator, while 256 and
    // 300 are cut to 255.
    for (const size_t length : {size_t{0}, size_t{11}, size_t{255}, size_t{256}, size_t{300}})
    {
        const std::string text(length, 'x');
        char field[256];
        // The filler makes each byte that the function leaves untouched visible as something other
        // than zero.
        std::memset(field, '?', sizeof(field));

        Tessaly::CopyText256(field, text.c_str());

        const size_t kept = length < 255 ? length : 255;
        EXPECT_EQ(std::string(field), text.substr(0, kept)) << "length " << length;
        for (size_t i = kept; i < sizeof(field); ++i)
            ASSERT_EQ(field[i], '\0') << "length " << length << ", byte " << i;
    }
}

TEST(ContainersCopyText256, ALongUtf8TextIsCutBeforeTheCharacterThatDoesNotFit)
{
    struct Case
    {
        const char* Character;
        size_t Kept;
    };
    // 254 ASCII bytes, then a character of two, three or four bytes; one byte fits in the field.
    const Case cases[] = {{"\xC3\xA9", 254}, {"\xE6\x97\xA5", 254}, {"\xF0\x9F\x8E\xAC", 254}, {"x", 255}};
    // With 254 bytes used, one more could be stored. The first byte of a longer character would
    // fit there but be invalid UTF-8 alone, so the text stops at 254, while a plain "x" makes it
    // 255.
    for (const Case& each : cases)
    {
        const std::string text = std::string(254, 'a') + each.Character + "tail";
        char field[256];
        std::memset(field, '?', sizeof(field));

        Tessaly::CopyText256(field, text.c_str());

        EXPECT_EQ(std::string(field), text.substr(0, each.Kept)) << each.Character;
        for (size_t i = each.Kept; i < sizeof(field); ++i)
            ASSERT_EQ(field[i], '\0') << each.Character << ", byte " << i;
    }
    // A character that ends at the 255th byte stays whole.
    const std::string fits = std::string(253, 'a') + "\xC3\xA9" + "tail";
    char field[256];
    Tessaly::CopyText256(field, fits.c_str());
    EXPECT_EQ(std::string(field), fits.substr(0, 255));
}

// The codecs' reasons (a path in OpenCV's words, say) fill a field of another size the same way.
TEST(CodecsErrorText, ALongReasonIsCutBeforeTheUtf8CharacterThatDoesNotFit)
{
    TessalyCodecsError error;
    // The last byte of the field is for the terminator.
    const size_t room = sizeof(error.Text) - 1;
    // The words up to "/tmp/" are 20 bytes, so with room - 21 letters the text reaches room - 1.
    // One byte is left for a character of three, and the cut falls before it.
    const std::string reason = "could not open /tmp/" + std::string(room - 21, 'a') + "\xE6\x97\xA5.mp4";
    TessalyCodecs::SetErrorText(&error, reason.c_str());
    EXPECT_EQ(std::string(error.Text), reason.substr(0, room - 1));

    TessalyCodecs::SetErrorText(&error, "short");
    EXPECT_STREQ(error.Text, "short");
    // With no error record to fill, the call must simply return.
    TessalyCodecs::SetErrorText(nullptr, "ignored");
}

TEST(ContainersCopyText256, NullSourceGivesEmptyText)
{
    char field[256];
    std::memset(field, '?', sizeof(field));
    // A null source is treated as an empty text, and the whole field is still zeroed.
    Tessaly::CopyText256(field, nullptr);
    for (const char byte : field)
        ASSERT_EQ(byte, '\0');
}
