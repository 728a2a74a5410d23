#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/String.h"

namespace
{

std::string Bytes(const String& s)
{
    return std::string(s.c_str(), s.len());
}

bool ThrowsIntOne(void (*action)())
{
    try
    {
        action();
    }
    catch (int code)
    {
        return code == 1;
    }
    return false;
}

}

TEST(StringConstruction, NullTextGivesEmptyString)
{
    const String plain(static_cast<const char*>(nullptr));
    const String limited(nullptr, 5);
    for (const String* s : {&plain, &limited})
    {
        EXPECT_EQ(s->len(), 0u);
        ASSERT_NE(s->c_str(), nullptr);
        EXPECT_EQ(s->c_str()[0], '\0');
    }
}

TEST(StringConstruction, LimitStopsAtLimitOrNul)
{
    struct Case { const char* text; uint32_t limit; const char* expected; };
    for (const Case& c : std::vector<Case>{{"abcdef", 3, "abc"}, {"ab", 10, "ab"}, {"ab", 0, ""}})
    {
        const String s(c.text, c.limit);
        EXPECT_EQ(Bytes(s), c.expected) << c.text << " limit " << c.limit;
    }
}

TEST(StringConstruction, LimitNeverReadsPastIt)
{
    const char unterminated[3] = {'x', 'y', 'z'};
    EXPECT_EQ(Bytes(String(unterminated, 3)), "xyz");
}

TEST(StringConstruction, NulCharacterKeepsLengthOneThroughCopies)
{
    const String nul('\0');
    EXPECT_EQ(nul.len(), 1u);
    EXPECT_STREQ(nul.c_str(), "");
    String copy(nul);
    String assigned;
    assigned = nul;
    EXPECT_EQ(copy.len(), 1u);
    EXPECT_EQ(assigned.len(), 1u);
    EXPECT_TRUE(copy == nul);
    EXPECT_FALSE(nul == "");
}

TEST(StringCopy, IsDeepAndSelfAssignmentIsHarmless)
{
    String original("Lens");
    String copy(original);
    original[0] = 'X';
    EXPECT_EQ(Bytes(copy), "Lens");
    EXPECT_NE(copy.c_str(), original.c_str());

    String& self = copy;
    copy = self;
    EXPECT_EQ(Bytes(copy), "Lens");
}

// Assignment reuses the array of a string of the same length and empty strings share one: each
// string still holds its own bytes afterwards.
TEST(StringCopy, AssignmentKeepsEachStringsOwnBytes)
{
    String target("Arri");
    String source("Sony");
    target = source;
    source[0] = 'X';
    EXPECT_EQ(Bytes(target), "Sony");
    EXPECT_NE(target.c_str(), source.c_str());

    String empty;
    String other("");
    String cleared("Lens");
    cleared = empty;
    EXPECT_EQ(cleared.len(), 0u);
    EXPECT_STREQ(cleared.c_str(), "");
    cleared += String("Red");
    EXPECT_EQ(Bytes(cleared), "Red");
    EXPECT_STREQ(empty.c_str(), "");
    EXPECT_STREQ(other.c_str(), "");
    EXPECT_TRUE(ThrowsIntOne([] { String s; s.upcase(0, 0); }));
    EXPECT_STREQ(String().c_str(), "");
    other = String("Zeiss");
    EXPECT_EQ(Bytes(other), "Zeiss");
    EXPECT_EQ(Bytes(String(other) + ""), "Zeiss");
}

TEST(StringAppend, AppendingToItselfDoublesIt)
{
    String s("ab");
    s += s;
    EXPECT_EQ(Bytes(s), "abab");
    EXPECT_EQ(Bytes(String("Cam") + "era" + String("01")), "Camera01");
    EXPECT_EQ(Bytes(String("x") + static_cast<const char*>(nullptr)), "x");
}

TEST(StringAccess, IndexOutOfRangeThrowsIntOne)
{
    EXPECT_TRUE(ThrowsIntOne([] { const String s("abc"); (void)s[3]; }));
    EXPECT_TRUE(ThrowsIntOne([] { String s; s[0] = 'a'; }));
    const String s("abc");
    EXPECT_EQ(s[2], 'c');
}

TEST(StringSearch, IndexFindsFirstOccurrence)
{
    EXPECT_EQ(String().index('x'), -1);
    EXPECT_EQ(String("abc").index('x'), -1);
    EXPECT_EQ(String("abcb").index('b'), 1);
}

TEST(StringSearch, StartsWith)
{
    String camera("Camera01");
    EXPECT_TRUE(camera.startswith(String("Cam")));
    EXPECT_TRUE(camera.startswith(String()));
    EXPECT_FALSE(camera.startswith(String("amera")));
    EXPECT_FALSE(String("Ca").startswith(String("Cam")));
}

TEST(StringCase, ChangesOnlyAsciiLettersInRange)
{
    String lens("Lens 35mm");
    lens.upcase(0, lens.len());
    EXPECT_EQ(Bytes(lens), "LENS 35MM");
    lens.downcase(1, 4);
    EXPECT_EQ(Bytes(lens), "Lens 35MM");
    lens.togglecase(0, lens.len());
    EXPECT_EQ(Bytes(lens), "lENS 35mm");
    String high("\xe9z");
    high.upcase(0, 2);
    EXPECT_EQ(Bytes(high), "\xe9Z");
}

TEST(StringCase, EmptyOrOversizedRangeThrowsAndKeepsString)
{
    String s("Lens");
    for (auto range : std::vector<std::pair<uint32_t, uint32_t>>{{2, 2}, {0, 5}, {3, 1}})
    {
        bool threw = false;
        try
        {
            s.upcase(range.first, range.second);
        }
        catch (int code)
        {
            threw = code == 1;
        }
        EXPECT_TRUE(threw) << range.first << ".." << range.second;
        EXPECT_EQ(Bytes(s), "Lens");
    }
}

TEST(StringSplit, CountsAreCappedByCapacity)
{
    struct Case { const char* text; uint32_t capacity; std::vector<std::string> parts; };
    const std::vector<Case> cases = {
        {"12/3/2021", 3, {"12", "3", "2021"}},
        {"12/3/2021", 2, {"12", "3"}},
        {"//a//b/", 5, {"a", "b"}},
        {"", 4, {}},
        {"a/b", 0, {}},
    };
    for (const Case& c : cases)
    {
        String parts[5];
        uint32_t count = c.capacity;
        const String text(c.text);
        text.split("/", parts, count);
        ASSERT_EQ(count, c.parts.size()) << c.text << " capacity " << c.capacity;
        for (uint32_t i = 0; i < count; ++i)
            EXPECT_EQ(Bytes(parts[i]), c.parts[i]);
        EXPECT_EQ(Bytes(text), c.text);
    }
}

TEST(StringSplit, MultipleDelimitersAndEmbeddedNul)
{
    String parts[4];
    uint32_t count = 4;
    String("a b,c").split(" ,", parts, count);
    EXPECT_EQ(count, 3u);

    String withNul("a/b");
    withNul[1] = '\0';
    count = 4;
    withNul.split("/", parts, count);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(Bytes(parts[0]), "a");
}

TEST(StringOrder, LettersIgnoreCaseExceptSameLetter)
{
    const std::vector<std::pair<const char*, const char*>> ascending = {
        {"a", "B"}, {"B", "b"}, {"apple", "Banana"}, {"abc", "abcd"}, {"", "a"}, {"\x80", "A"}, {"1", "a"},
    };
    for (const auto& [lower, higher] : ascending)
    {
        EXPECT_TRUE(String(lower) < String(higher)) << lower << " < " << higher;
        EXPECT_TRUE(String(higher) > String(lower)) << higher << " > " << lower;
        EXPECT_FALSE(String(lower) > String(higher));
    }
    for (const char* text : {"", "x", "Camera"})
        EXPECT_FALSE(String(text) > String(text));
}

TEST(StringOrder, WorksAsMapKey)
{
    std::map<String, int> actors;
    for (const char* name : {"b", "B", "a", "Banana", "apple"})
        actors[String(name)] = 1;
    std::vector<std::string> keys;
    for (const auto& entry : actors)
        keys.push_back(Bytes(entry.first));
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "apple", "B", "Banana", "b"}));
}

TEST(StringEquality, ComparesLengthAndBytes)
{
    EXPECT_TRUE(String() == static_cast<const char*>(nullptr));
    EXPECT_TRUE(String("Rating") == "Rating");
    EXPECT_FALSE(String("Rating") == "rating");
    EXPECT_FALSE(String("Rating") == "Rating ");
}
