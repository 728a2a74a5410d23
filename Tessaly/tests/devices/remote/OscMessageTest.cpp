/*
 * Feeds raw bytes to the OSC parser and checks what it reads, refuses and prints. Parse fails if
 * the address or the type tags are not terminated, while damage further on shows only when an
 * argument is read or printed, as 0, an empty text or an empty blob. Arguments come one at a time
 * from NextArgument, which moves a cursor inside the message, so the order of the calls matters.
 * The last test walks the messages packed into a bundle.
 */
#include <gtest/gtest.h>

#include "devices/remote/OscBytes.h"
#include "devices/remote/OscMessage.h"

using namespace Tessaly;
using namespace TessalyTest;

namespace
{

std::optional<OscMessage> Parse(const std::vector<uint8_t>& bytes)
{
    // The span does not own its bytes, so the tests that go on reading a message keep the vector
    // in a local variable.
    return OscMessage::Parse(std::span<const uint8_t>(bytes.data(), bytes.size()));
}

TEST(OscMessage, ReadsEachArgumentByItsTypeTag)
{
    using Kind = OscTaggedArgument::Kind;
    // Eight tags but only six values, because T and F have no bytes. The m comes last since the
    // cursor cannot get past it.
    const std::vector<uint8_t> bytes =
        OscBytes("/x", "ihfdsTFm", {int32_t{-7}, int64_t{1} << 40, 2.5f, -0.125, std::string("Dolly"), int32_t{1}});
    std::optional<OscMessage> message = Parse(bytes);
    ASSERT_TRUE(message);
    struct Expected
    {
        Kind Is;
        // For T and F this is 1 and 0, and for text and unread tags it is 0. The numbers are all
        // exact in binary, so they can be compared without a tolerance.
        double Number;
        std::string_view Text;
    };
    const std::vector<Expected> expected = {
        {Kind::Number, -7, ""},     {Kind::Number, 1099511627776.0, ""}, {Kind::Number, 2.5, ""},
        {Kind::Number, -0.125, ""}, {Kind::Text, 0, "Dolly"},            {Kind::Truth, 1, ""},
        {Kind::Truth, 0, ""},       {Kind::Other, 0, ""},
    };
    for (size_t index = 0; index < expected.size(); ++index)
    {
        const OscTaggedArgument argument = message->NextArgument();
        EXPECT_EQ(argument.Tag, message->TypeTags()[index]) << index;
        EXPECT_EQ(argument.Is, expected[index].Is) << index;
        EXPECT_EQ(argument.Number, expected[index].Number) << index;
        EXPECT_EQ(argument.Text, expected[index].Text) << index;
    }
    EXPECT_EQ(message->NextArgument().Tag, 'm') << "the cursor stays on a tag it does not read";
    EXPECT_EQ(message->TypeTags(), "ihfdsTFm");

    const std::vector<uint8_t> one = OscBytes("/x", "f", {1.5f});
    std::optional<OscMessage> ended = Parse(one);
    EXPECT_EQ(ended->NextArgument().Number, 1.5);
    // Past the last tag the kind is Missing, which sets an absent argument apart from one that
    // reads as 0.
    EXPECT_EQ(ended->NextArgument().Is, Kind::Missing);
    // A tag whose bytes the message lacks reads as 0.
    const std::vector<uint8_t> tooShort = OscBytes("/x", "d", {2.5f});
    // The d tag needs eight bytes and the float supplies four.
    std::optional<OscMessage> cut = Parse(tooShort);
    EXPECT_EQ(cut->NextArgument().Number, 0.0);
}

TEST(OscMessage, RefusesUnterminatedParts)
{
    const std::vector<std::vector<uint8_t>> refused = {
        {'/', 'a', 'b', 'c'},                          // address without its zero
        {'/', 'a', 0, 0},                              // no type tags
        {'/', 'a', 0, 0, ',', 'f', 'f', 'f'},          // type tags without their zero
        {},
    };
    for (const std::vector<uint8_t>& bytes : refused)
        EXPECT_FALSE(Parse(bytes)) << bytes.size() << " bytes";
}

TEST(OscMessage, NeverReadsAStringPastTheMessage)
{
    std::vector<uint8_t> bytes = OscBytes("/vantor_setshotname", "s");
    // The four letters fill the message to its last byte with no zero after them, so a reader
    // looking for the end of the string would run past the buffer.
    bytes.insert(bytes.end(), {'N', 'a', 'm', 'e'});
    std::optional<OscMessage> message = Parse(bytes);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->NextArgument().Text, "") << "an unterminated string reads as empty";
}

TEST(OscMessage, PrintsEveryTypeTag)
{
    std::vector<uint8_t> bytes = OscBytes("/x", "ifsTFNIqm", {int32_t{3}, 1.5f, std::string("hi"), int32_t{0x01020304}});
    // An unknown tag such as q is named and passed over, so the m after it still prints its four
    // bytes.
    EXPECT_EQ(Parse(bytes)->PrintedForm(),
              "[" + std::to_string(bytes.size()) +
                  " bytes] /x ifsTFNIqm 3 1.5 hi true false nil inf Unknown format: 'q' 0x01020304");
}

TEST(OscMessage, PrintsABlobThatRunsPastTheMessageAsEmpty)
{
    // Address, tags and byte count take four bytes each, and the two data bytes are padded to
    // four, which makes 16. Only the two counted bytes are printed.
    const std::vector<uint8_t> whole = OscBytes("/b", "b", {int32_t{2}, int32_t{static_cast<int32_t>(0xABCD0000)}});
    EXPECT_EQ(Parse(whole)->PrintedForm(), "[16 bytes] /b b [2]ABCD");
    // Claims 400 bytes where none follow, so the length prints as 0 and not as the claimed number.
    const std::vector<uint8_t> cut = OscBytes("/b", "b", {int32_t{400}});
    EXPECT_EQ(Parse(cut)->PrintedForm(), "[12 bytes] /b b [0]");
}

TEST(OscMessage, WalksTheElementsOfABundle)
{
    std::vector<uint8_t> bundle = OscBundle({OscBytes("/one", "i", {int32_t{1}}), OscBytes("/two", "")});
    ASSERT_TRUE(IsOscBundle(bundle));
    std::vector<std::string> seen;
    ForEachBundleMessage(bundle, [&](OscMessage& message) { seen.emplace_back(message.Address()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"/one", "/two"}));

    // An element whose size runs past the datagram ends the walk.
    std::vector<uint8_t> cut = OscBundle({OscBytes("/one", ""), OscBytes("/two", "")});
    // Takes four bytes from the second element while its size field still gives the full length.
    // The first element is whole and is still visited.
    cut.resize(cut.size() - 4);
    seen.clear();
    ForEachBundleMessage(cut, [&](OscMessage& message) { seen.emplace_back(message.Address()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"/one"}));
}

}
