/*
 * Pins the JSON text exchanged with the signalling server: what BuildDescriptionMessage writes,
 * byte for byte, and which texts ParseSignallingMessage accepts or refuses.
 */
#include <gtest/gtest.h>

#include "SignallingMessage.h"

namespace Tessaly::WebRTC::Tests
{

TEST(SignallingMessage, DescriptionIsCompactWithKeysInOrder)
{
    // In the raw string \r\n is four characters, so the line breaks in the SDP must come out as
    // JSON escapes.
    EXPECT_EQ(BuildDescriptionMessage("7", "v=0\r\no=- 1 2 IN IP4 127.0.0.1\r\n", "offer"),
              R"({"id":"7","sdp":"v=0\r\no=- 1 2 IN IP4 127.0.0.1\r\n","type":"offer"})");
}

TEST(SignallingMessage, ReadsIdTypeAndSdpWhenTheyAreStrings)
{
    const auto answer = ParseSignallingMessage(R"({"sdp":"v=0","type":"answer","id":"3","extra":[1]})");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Id, "3");
    EXPECT_EQ(answer->Type, "answer");
    EXPECT_EQ(answer->Sdp, "v=0");

    // A wrongly typed sdp doesn't refuse the message; it just leaves Sdp empty for the caller to
    // test.
    const auto answerWithNumericSdp = ParseSignallingMessage(R"({"type":"answer","id":"3","sdp":12})");
    ASSERT_TRUE(answerWithNumericSdp);
    EXPECT_FALSE(answerWithNumericSdp->Sdp);
}

TEST(SignallingMessage, RefusesTextWithoutStringIdAndType)
{
    for (const char* text : {"", "{", "null", "[]", R"("id")", R"({"id":"1"})", R"({"type":"request"})", R"({"id":1,"type":"request"})",
                             R"({"id":"1","type":["request"]})", "{\"id\":\"1\",\"type\":\"request\"} trailing"})
        EXPECT_FALSE(ParseSignallingMessage(text)) << text;
}

}
